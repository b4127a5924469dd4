// Typed points of `buscar datos`: the shape of each point is checked here,
// its values are left to the search.

#include "session/PuntosBusqueda.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "session/ValorCelda.h"
#include "tests/support/CCarpetaTemporal.h"
#include "tests/support/ValorOperacion.h"

namespace {

// A file named after the running test, in this run's scratch folder.
std::string Fichero(const std::string& contenido) {
    // Static, so that the calls in one process share a single folder; a second call within the
    // same test would overwrite the first file.
    static const CCarpetaTemporal carpeta("puntos");
    const auto* prueba = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto ruta = carpeta / (std::string(prueba->name()) + ".txt");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(ruta) << contenido;
    return ruta;
}

TEST(ValorCelda, PlainDigitsWithoutALeadingZeroAreValuesAnythingElseIsMinusOne) {
    // Signs, spaces and exponents all give -1, as does a leading zero, although "0" itself is a
    // value. Nine digits still fit an int; the twenty-digit number must give -1 rather than wrap
    // round to some other value.
    const struct {
        const char* texto;
        int valor;
    } casos[] = {{"0", 0},
                 {"7", 7},
                 {"100", 100},
                 {"50001", 50001},
                 {"07", -1},
                 {"00", -1},
                 {"-3", -1},
                 {"", -1},
                 {" 5", -1},
                 {"5 ", -1},
                 {"1e2", -1},
                 {"999999999", 999999999},
                 {"99999999999999999999", -1}};
    for (const auto& caso : casos) EXPECT_EQ(ValorCelda(caso.texto), caso.valor) << caso.texto;
    // Any text other than "+" counts as minus, as "x" shows, except the empty one: -1 keeps a
    // missing sign apart from a negative one.
    EXPECT_EQ(CodigoSigno("+"), 0);
    EXPECT_EQ(CodigoSigno("-"), 1);
    EXPECT_EQ(CodigoSigno("x"), 1);
    EXPECT_EQ(CodigoSigno(""), -1);
}

TEST(ConsultaDeFilas, TheLastRowsOrderGivesTheCountAndMissingRowsAreEmpty) {
    // The last order, 3, gives three points, but the rows fill them by position: the row numbered
    // 3 lands in index 1 and index 2 stays empty. Its "abc" and "045" both become -1, while its
    // sign is still read as 1.
    const auto puntos = ConsultaDeFilas({{"1", "40", "+", "30"}, {"3", "abc", "-", "045"}});
    ASSERT_EQ(puntos.size(), 3u);
    EXPECT_EQ(puntos[0].curvatura, 40);
    EXPECT_EQ(puntos[0].signo, 0);
    EXPECT_EQ(puntos[0].distancia, 30);
    EXPECT_EQ(puntos[1].curvatura, -1);
    EXPECT_EQ(puntos[1].signo, 1);
    EXPECT_EQ(puntos[1].distancia, -1);
    EXPECT_EQ(puntos[2].signo, -1);
    EXPECT_TRUE(ConsultaDeFilas({}).empty());
}

// The refusal of a read that must fail; its cause is the one given.
FalloOperacion Rechazo(std::variant<std::vector<FilaPunto>, FalloOperacion> leidas,
                       CausaFallo causa) {
    const auto* fallo = std::get_if<FalloOperacion>(&leidas);
    if (!fallo) {
        // The ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded here and an empty refusal lets the caller go on.
        ADD_FAILURE() << "read " << std::get<std::vector<FilaPunto>>(leidas).size() << " points";
        return {};
    }
    EXPECT_EQ(fallo->causa, causa) << fallo->mensaje.texto;
    // Returned by value, since the variant it points into is a parameter that ends with this call.
    return *fallo;
}

TEST(LeerPuntos, NumbersThePointsInOrderAndKeepsTheTexts) {
    // Spaces around each value are dropped, and 101 is kept although it is above the range for an
    // ordinary search.
    const auto filas = Valor(LeerPuntos({"40,+,30", " 25 , - , 45 ", "05,+,101"}));
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].orden, "1");
    EXPECT_EQ(filas[0].curvatura, "40");
    EXPECT_EQ(filas[0].signo, "+");
    EXPECT_EQ(filas[0].distancia, "30");
    EXPECT_EQ(filas[1].orden, "2");
    EXPECT_EQ(filas[1].signo, "-");
    EXPECT_EQ(filas[1].distancia, "45");
    // The grid gets plain digits; ranges are ComprobarPuntos's.
    EXPECT_EQ(filas[2].curvatura, "5");
    EXPECT_EQ(filas[2].distancia, "101");
}

TEST(LeerPuntos, LeadingZerosAndPlusAreNumbersAsTyped) {
    // ValorCelda gives -1 for "07", so a typed "007" has to become "7" here, before it reaches the
    // grid. What is not a plain number, such as "1e2", passes through unchanged so that a later
    // error can quote it as typed.
    const auto filas = Valor(LeerPuntos({"+05,+,007", "0,-,+0", "x,+,1e2"}));
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].curvatura, "5");
    EXPECT_EQ(filas[0].distancia, "7");
    EXPECT_EQ(filas[1].curvatura, "0");
    EXPECT_EQ(filas[1].distancia, "0");
    EXPECT_EQ(filas[2].curvatura, "x");  // no number: left for ComprobarPuntos to name
    EXPECT_EQ(filas[2].distancia, "1e2");
}

TEST(ComprobarPuntos, NamesThePointTheValueAndTheRange) {
    // The flag patron raises the upper limit of the distance from 100 to 50000: the same row with
    // distance 101 is refused without it and accepted with it, and 50001 is refused even then.
    const struct {
        FilaPunto fila;
        bool patron;
        const char* error;  // nullptr: in range
    } casos[] = {
        {{"1", "100", "+", "100"}, false, nullptr},
        {{"2", "101", "+", "30"},
         false,
         "Punto 2: la curvatura «101» no es válida: se espera un número entero de 0 a 100."},
        {{"3", "40", "-", "101"},
         false,
         "Punto 3: la distancia «101» no es válida: se espera un número entero de 0 a 100."},
        {{"3", "40", "-", "101"}, true, nullptr},
        {{"4", "40", "-", "50001"},
         true,
         "Punto 4: la distancia «50001» no es válida: se espera un número entero de 0 a 50000."},
        {{"5", "x", "+", "30"},
         false,
         "Punto 5: la curvatura «x» no es válida: se espera un número entero de 0 a 100."},
    };
    for (const auto& caso : casos) {
        // A valid row goes first, so the check has to carry on past it. The error takes its number
        // from the row's own order and not from its position: the second row here can be "Punto
        // 5".
        const auto fallo = ComprobarPuntos({{"1", "0", "+", "0"}, caso.fila}, caso.patron);
        EXPECT_EQ(!fallo, caso.error == nullptr)
            << caso.fila.curvatura << "," << caso.fila.distancia;
        // A mismatch was already reported above; this guard avoids reading a missing error or
        // comparing with a null text.
        if (fallo && caso.error) {
            EXPECT_EQ(fallo->mensaje.texto, caso.error);
            EXPECT_EQ(fallo->causa, CausaFallo::Valor);
        }
    }
}

TEST(LeerPuntos, RefusesMalformedPointsNamingThem) {
    // Empty values between commas still count: "40,+," has three values and lacks its distance,
    // whereas "40,+" has two. With semicolons the whole text is a single value.
    const struct {
        const char* texto;
        const char* motivo;
    } casos[] = {
        {"40,+", "tres valores"},        {"40,+,30,7", "tres valores"}, {"", "tres valores"},
        {",+,30", "falta la curvatura"}, {"40,x,30", "el signo"},       {"40,,30", "el signo"},
        {"40,+,", "falta la distancia"}, {"40;+;30", "tres valores"},
    };
    for (const auto& caso : casos) {
        // The good first point checks that the error quotes the text of the bad one, and not
        // simply the first.
        const std::string error =
            Rechazo(LeerPuntos({"10,+,20", caso.texto}), CausaFallo::Valor).mensaje.texto;
        EXPECT_NE(error.find(caso.motivo), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("\"") + caso.texto + "\""), std::string::npos) << error;
    }
}

TEST(LeerFicheroPuntos, OnePointPerLineSkippingBlankAndCommentLines) {
    const auto ruta = Fichero("# curvatura,signo,distancia\n40,+,30\n\n  \n25,-,45\r\n");
    const auto filas = Valor(LeerFicheroPuntos(ruta));
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[1].orden, "2");
    EXPECT_EQ(filas[1].distancia, "45");
    std::filesystem::remove(ruta);
}

TEST(LeerFicheroPuntos, ErrorNamesFileAndLine) {
    const auto ruta = Fichero("40,+,30\n\n25,*,45\n");
    const auto error = Rechazo(LeerFicheroPuntos(ruta), CausaFallo::Valor).mensaje.texto;
    EXPECT_NE(error.find(ruta + ":3:"), std::string::npos) << error;
    std::filesystem::remove(ruta);
}

TEST(LeerFicheroPuntos, MissingFileIsAnError) {
    // A file that cannot be read has the cause Rechazada, unlike a malformed point inside a
    // readable one, which has Valor.
    const auto error =
        Rechazo(LeerFicheroPuntos("/no/existe/puntos.txt"), CausaFallo::Rechazada).mensaje.texto;
    EXPECT_NE(error.find("/no/existe/puntos.txt"), std::string::npos);
}

// A device or a FIFO is refused without reading; the helper writer lets a read that did
// wait go on, so that the test fails instead of hanging.
TEST(LeerFicheroPuntos, RefusesWhatIsNoRegularFileWithoutWaiting) {
    const CCarpetaTemporal carpeta("puntos-fifo");
    const std::filesystem::path fifo = carpeta / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until someone opens it for reading, hence the separate
    // thread; closing it at once gives a waiting reader an end of file.
    std::thread escritor([&] { ::close(::open(fifo.c_str(), O_WRONLY)); });
    for (const std::string& ruta : {fifo.string(), std::string("/dev/null")}) {
        const auto error = Rechazo(LeerFicheroPuntos(ruta), CausaFallo::Rechazada).mensaje.texto;
        EXPECT_NE(error.find(ruta), std::string::npos) << error;
    }
    // If the FIFO was refused without being opened, the writer is still blocked in its open. This
    // non-blocking open returns at once and releases it; without it the join would hang, and the
    // descriptor has to stay open until the thread has ended.
    const int lector = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    escritor.join();
    ::close(lector);
}

TEST(LeerFicheroPuntos, RefusesAFileAboveTheBound) {
    std::string contenido = "40,+,30\n25,-,45\n";
    // The excess is one long comment line, which would be skipped in a smaller file. Both points
    // are valid, so the size is the one reason left to refuse it.
    const auto ruta = Fichero(contenido + "#" + std::string(kMaximoFicheroPuntos, 'x') + "\n");
    const auto error = Rechazo(LeerFicheroPuntos(ruta), CausaFallo::Rechazada).mensaje.texto;
    EXPECT_NE(error.find("demasiado grande"), std::string::npos) << error;
    std::filesystem::remove(ruta);
}

}  // namespace

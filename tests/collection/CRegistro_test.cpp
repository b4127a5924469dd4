/*
 * Checks how a picture becomes rows of Imagen and Punto, and what is left behind when it is
 * refused. The tests draw small squares on disk, register them and read back the rows, the view
 * files and the result's state, code and message. Most go through the fixture's Registrar, which
 * builds a CRegistro from opciones_ at each call, so a test that needs views must replace
 * opciones_ first. The tests of the memory budget and of the long batch build their own CRegistro,
 * to pass a limit or to call Escribir without any analysis.
 */
#include "collection/CRegistro.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "EntornoColeccion.h"
#include "analysis/CAnalisis.h"
#include "analysis/MemoriaAnalisis.h"
#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "collection/MensajesColeccion.h"
#include "db/ODynaset.h"
#include "tests/support/ValorOperacion.h"

namespace {

namespace fs = std::filesystem;

TEST(SigmaDeAnalisisTest, DosDecimalesEnPrecisionSimple) {
    // The results are compared exactly with float literals, so rounding in double without
    // narrowing to float would fail here.
    EXPECT_EQ(SigmaDeAnalisis(2.456), 2.46f);
    EXPECT_EQ(SigmaDeAnalisis(3), 3.0f);
    EXPECT_EQ(SigmaDeAnalisis(0.125), 0.12f);  // the shown text, an exact half going to even
}

// Gives each test a collection with two empty groups, G and H, and an empty views folder of its
// own.
class RegistroTest : public ColeccionTest {
protected:
    void SetUp() override {
        ColeccionTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it must
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        vistas_ = Carpeta() / "vistas";
        fs::create_directories(vistas_);
        // These options write no views; tests that look at view files set them again with true.
        opciones_ = OpcionesPrueba(vistas_, false);
        for (const char* g : {"G", "H"}) ASSERT_FALSE(AnadirGrupo(Bd(), g, "3").has_value());
    }

    // Each call makes a new CRegistro, so nothing held in memory by an earlier one can explain a
    // refused duplicate or the next point number.
    ResultadoRegistro Registrar(const std::string& ruta, const std::string& grupo = "G") {
        CRegistro registro(Bd(), opciones_, grupo);
        EXPECT_FALSE(registro.FalloGrupo().has_value());
        return registro.Registrar(ruta);
    }

    // Counts the whole table, whatever the group, so a row written under the wrong group is
    // noticed too.
    int Imagenes() { return Contar("Imagen"); }
    int Puntos() { return Contar("Punto"); }
    // Returns bare names in a set, because a directory is listed in no fixed order.
    std::set<std::string> FicherosDeVistas() {
        std::set<std::string> nombres;
        for (const auto& e : fs::directory_iterator(vistas_)) nombres.insert(e.path().filename());
        return nombres;
    }

    std::string vistas_;
    COpciones opciones_;
};

// A 20 x 20 square traced from a corner: 76 samples, a point at each corner.
TEST_P(RegistroTest, FilasDeUnCuadradoConocido) {
    const auto ruta = Carpeta() / "cuadrado.bmp";
    DibujarCuadrado(ruta);
    const auto resultado = Registrar(ruta);
    ASSERT_EQ(resultado.estado, EstadoRegistro::Registrada) << resultado.mensaje.texto;
    EXPECT_EQ(resultado.mensaje.texto, kMsgImagenAnadida);
    EXPECT_EQ(resultado.mensaje.icono, IconoMensaje::Informacion);

    ODynaset imagen;
    ASSERT_EQ(imagen.Open(Bd(), "SELECT * FROM Imagen"), 0);
    std::string nombre, grupo;
    // The penalty starts at -1 so that the expected 0 can only come from the row.
    int numPuntos = 0, longitud = 0, penalizacion = -1;
    imagen.GetFieldValue("Nombre", &nombre);
    imagen.GetFieldValue("NumPuntos", &numPuntos);
    imagen.GetFieldValue("Longitud", &longitud);
    imagen.GetFieldValue("Penalizacion", &penalizacion);
    imagen.GetFieldValue("GrNombre", &grupo);
    EXPECT_EQ(nombre, ruta);
    EXPECT_EQ(numPuntos, 4);
    // Each side of 20 pixels has 19 steps from corner to corner, and 4 x 19 = 76.
    EXPECT_EQ(longitud, 76);
    EXPECT_EQ(penalizacion, 0);
    EXPECT_EQ(grupo, "G");

    const auto puntos = Valor(PuntosDeImagen(Bd(), ruta));
    ASSERT_EQ(puntos.size(), 4u);
    // A set leaves the test free of which corner the trace starts from and which way it goes.
    std::set<std::pair<int, int>> esquinas;
    for (std::size_t i = 0; i < puntos.size(); ++i) {
        const auto& p = puntos[i];
        EXPECT_EQ(p.idPunto, static_cast<int>(i) + 1);  // an empty table numbers from 1
        EXPECT_EQ(p.orden, static_cast<int>(i) + 1);
        EXPECT_EQ(p.signo, 0);
        EXPECT_EQ(p.curvatura, 12);
        EXPECT_EQ(p.distanciaReal, 19);
        // The distance as a percentage of the outline: 19 of 76 is 25.
        EXPECT_EQ(p.distancia, 25);
        esquinas.insert({p.pixelx, p.pixely});
    }
    // The square starts at 10 and is 20 pixels wide, so its last pixel is at 10 + 20 - 1 = 29.
    EXPECT_EQ(esquinas, (std::set<std::pair<int, int>>{{10, 10}, {29, 10}, {10, 29}, {29, 29}}));
}

// Points are numbered from the largest IdPunto stored, in Orden order.
TEST_P(RegistroTest, NumeraDesdeElMaximoGuardado) {
    // The planted point belongs to a path with no row in Imagen, yet its number counts: the next
    // point must be 101.
    ASSERT_EQ(Bd().ExecuteSQL("INSERT INTO Punto VALUES (100, 0, 1, 1, 1, 1, 0, 0, '/otra')"), 0);
    const auto a = Carpeta() / "a.bmp", b = Carpeta() / "b.bmp";
    DibujarCuadrado(a);
    DibujarCuadrado(b, 50, 5, 12, 30);
    ASSERT_EQ(Registrar(a).estado, EstadoRegistro::Registrada);
    ASSERT_EQ(Registrar(b, "H").estado, EstadoRegistro::Registrada);
    int siguiente = 101;
    for (const auto& ruta : {a, b}) {
        const auto puntos = Valor(PuntosDeImagen(Bd(), ruta));
        ASSERT_FALSE(puntos.empty());
        for (const auto& p : puntos) {
            EXPECT_EQ(p.idPunto, siguiente++);
            // The difference stays constant within an image. The first square has points 101 to
            // 104 with Orden 1 to 4, so it is 100; for the second it is 104.
            EXPECT_EQ(p.idPunto - p.orden, puntos.front().idPunto - 1);
        }
    }
}

TEST_P(RegistroTest, RechazaLaMismaRutaEnCualquierGrupo) {
    const auto ruta = Carpeta() / "pez.bmp";
    DibujarCuadrado(ruta);
    ASSERT_EQ(Registrar(ruta).estado, EstadoRegistro::Registrada);
    // G already holds the path and H does not; both must refuse it, as a path is unique in the
    // whole collection.
    for (const char* grupo : {"G", "H"}) {
        const auto resultado = Registrar(ruta, grupo);
        EXPECT_EQ(resultado.estado, EstadoRegistro::Duplicada);
        EXPECT_EQ(resultado.mensaje.texto, kMsgImagenDuplicada);
    }
    EXPECT_EQ(Imagenes(), 1);
    EXPECT_EQ(Puntos(), 4);
    EXPECT_EQ(Valor(ImagenesDeGrupo(Bd(), "H")).size(), 0u);
}

// Files that cannot be analysed leave no rows and no views, and say why.
TEST_P(RegistroTest, FallosDeAnalisisNoDejanNada) {
    // Views are turned on so that the empty folder checked at the end means something; without
    // them it would be empty anyway.
    opciones_ = OpcionesPrueba(vistas_, true);
    const auto degradado = Carpeta() / "degradado.bmp";
    DibujarDegradado(degradado);
    const auto texto = Carpeta() / "texto.bmp";
    std::ofstream(texto) << "esto no es un bmp";
    // A gradient, a text file named .bmp and a path never created each fail with their own code.
    const std::pair<std::string, int> casos[] = {
        {degradado, 5}, {texto, 2}, {Carpeta() / "desaparecido.bmp", 1}};
    for (const auto& [ruta, codigo] : casos) {
        const auto resultado = Registrar(ruta);
        EXPECT_EQ(resultado.estado, EstadoRegistro::FalloAnalisis) << ruta;
        EXPECT_EQ(resultado.codigo, codigo) << ruta;
        EXPECT_EQ(resultado.mensaje.texto, MensajeAnalisis(codigo));
        EXPECT_EQ(resultado.mensaje.icono, IconoMensaje::Stop);
    }
    EXPECT_EQ(Imagenes(), 0);
    EXPECT_EQ(Puntos(), 0);
    EXPECT_TRUE(FicherosDeVistas().empty());
}

TEST_P(RegistroTest, MismoNombreEnDosCarpetasCompartenVistas) {
    opciones_ = OpcionesPrueba(vistas_, true);
    fs::create_directories(Carpeta() / "uno");
    fs::create_directories(Carpeta() / "dos");
    const auto uno = Carpeta() / "uno/pez.bmp", dos = Carpeta() / "dos/pez.bmp";
    DibujarCuadrado(uno);
    DibujarCuadrado(dos, 60, 20, 15, 25);
    ASSERT_EQ(Registrar(uno).estado, EstadoRegistro::Registrada);
    ASSERT_EQ(Registrar(dos).estado, EstadoRegistro::Registrada);
    EXPECT_EQ(Valor(ImagenesDeGrupo(Bd(), "G")).size(), 2u);
    // View names come from the file name without its folder, so two images give four files and not
    // eight.
    const std::set<std::string> vistas = {"pezv2.bmp", "pezv3.bmp", "pezv4.bmp", "pezv5.bmp"};
    EXPECT_EQ(FicherosDeVistas(), vistas);

    // Deleting one image takes the shared views with it, but the other image keeps its row and its
    // points.
    EXPECT_FALSE(EliminarImagen(Bd(), vistas_, uno).has_value());
    EXPECT_TRUE(FicherosDeVistas().empty());
    EXPECT_EQ(Valor(PuntosDeImagen(Bd(), dos)).size(), 4u);
    EXPECT_EQ(Imagenes(), 1);
}

// A picture whose working memory alone exceeds the budget is refused with code 10 and
// its message, before it is loaded; within the budget the same picture registers.
TEST_P(RegistroTest, UnaImagenMayorQueElPresupuestoSeRechaza) {
    const auto ruta = Carpeta() / "cuadrado.bmp";
    DibujarCuadrado(ruta);
    const std::int64_t necesaria = MemoriaAnalisis(ruta).value();
    // One byte less than the analysis needs is refused, and the exact amount is accepted below:
    // the limit is inclusive.
    CRegistro escaso(Bd(), opciones_, "G", necesaria - 1);
    const auto rechazo = escaso.Registrar(ruta);
    EXPECT_EQ(rechazo.estado, EstadoRegistro::FalloAnalisis);
    EXPECT_EQ(rechazo.codigo, kSinMemoria);
    EXPECT_EQ(rechazo.mensaje.texto, MensajeAnalisis(kSinMemoria));
    EXPECT_EQ(Imagenes(), 0);
    CRegistro justo(Bd(), opciones_, "G", necesaria);
    EXPECT_EQ(justo.Registrar(ruta).estado, EstadoRegistro::Registrada);
}

// A view that cannot be written names its folder's cause after the code's
// text, which alone points at the settings.
TEST_P(RegistroTest, UnaVistaQueNoSeEscribeDiceLaCausaDeSuCarpeta) {
    const auto ruta = Carpeta() / "cuadrado.bmp";
    DibujarCuadrado(ruta);
    // A regular file stands where the views folder should be, a different cause from a path that
    // does not exist.
    const auto fichero = Carpeta() / "fichero";
    std::ofstream(fichero) << "no es una carpeta";
    const struct {
        std::string carpeta;
        std::string motivo;
    } casos[] = {{Carpeta() / "no-existe", "No existe la carpeta de vistas"},
                 {fichero, "no es una carpeta"}};
    for (const auto& c : casos) {
        opciones_ = OpcionesPrueba(c.carpeta, true);
        const auto resultado = Registrar(ruta);
        EXPECT_EQ(resultado.estado, EstadoRegistro::FalloAnalisis) << c.carpeta;
        EXPECT_EQ(resultado.codigo, kVistaNoEscrita) << c.carpeta;
        // The code's own text must come first; the folder's cause is looked for anywhere in the
        // message.
        EXPECT_EQ(resultado.mensaje.texto.rfind(MensajeAnalisis(kVistaNoEscrita), 0), 0u);
        EXPECT_NE(resultado.mensaje.texto.find(c.motivo), std::string::npos)
            << resultado.mensaje.texto;
    }
    EXPECT_EQ(Imagenes(), 0);
}

// A long batch folds SQLite's log back every few dozen images. Folded every
// 256, 1,500 images left a log of 14 MB beside a database of 2.6 MB, and a
// small disk filled with log rather than images.
TEST_P(RegistroTest, UnLoteLargoNoHaceCrecerElDiarioDeSqlite) {
    if (GetParam() != "sqlite") GTEST_SKIP() << "el diario es de SQLite";
    CRegistro registro(Bd(), opciones_, "G");
    // Escribir takes a finished description, so 1,500 images need no files on disk. numPuntos must
    // agree with the size of puntos.
    DescripcionImagen d;
    d.numPuntos = 12;
    d.longitud = 600;
    d.puntos.resize(12, PuntoCaracteristico{0, 0, 0, 20, 0, 50, 8, 10, 10});
    // The number in the name keeps each path distinct; a repeated one would be refused as a
    // duplicate.
    for (int i = 0; i < 1500; ++i)
        ASSERT_EQ(registro.Escribir(Carpeta() / ("imagen_" + std::to_string(i) + ".bmp"), d).estado,
                  EstadoRegistro::Registrada);
    // Measured while the connection is open, since SQLite normally removes the log when the last
    // one closes. Folding the log back usually reuses the file without shrinking it, so its size
    // tells how far it grew.
    const auto diario = fs::file_size(base_->Nombre() + "-wal");
    const auto base = fs::file_size(base_->Nombre());
    // 3u << 20 is 3,145,728 bytes, well under the 14 MB quoted above.
    EXPECT_LT(diario, 3u << 20) << "base de datos: " << base;
}

TRAZALIA_EN_CADA_BACKEND(RegistroTest);

}  // namespace

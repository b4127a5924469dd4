// Searches that share nothing: eight `buscar` processes at once on one
// collection each print the list a quiet run prints, and a collection that
// may not be written (a read-only SQLite file, a read-only PostgreSQL
// session) is searched all the same, on each backend.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "EjecutarOrden.h"
#include "cli/EstadosSalida.h"
#include "tests/db/support/ConexionTest.h"
#include "tests/support/CCarpetaTemporal.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPuntos =
    "--punto 50,+,20 --punto 30,-,30 --punto 70,+,10 --punto 20,-,40 --punto 60,+,0";

class BusquedasSimultaneasTest : public ConexionTest {
protected:
    // 400 images of 3 to 8 points, in two groups.
    void SetUp() override {
        ConexionTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Grupo VALUES ('g', 2)"), 0);
        ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Grupo VALUES ('h', 2)"), 0);
        std::mt19937 azar(5);
        std::uniform_int_distribution<int> tamano(3, 8), nivel(0, 10), signo(0, 1);
        int id = 1;
        for (int i = 0; i < 400; ++i) {
            const std::string nombre = "/c/" + std::to_string(i) + ".bmp";
            const int n = tamano(azar);
            ASSERT_EQ(
                db_.ExecuteSQL("INSERT INTO Imagen VALUES ('" + nombre + "', " + std::to_string(n) +
                               ", 100, 0, '" + (i % 3 ? "g" : "h") + "')"),
                0);
            std::string filas;
            for (int k = 1; k <= n; ++k, ++id)
                filas += (k > 1 ? ", (" : "(") + std::to_string(id) + ", " +
                         std::to_string(signo(azar)) + ", 20, " + std::to_string(nivel(azar) * 10) +
                         ", " + std::to_string(nivel(azar) * 10) + ", " + std::to_string(k) +
                         ", 0, 0, '" + nombre + "')";
            ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Punto VALUES " + filas), 0) << db_.GetErrorText();
        }
        setenv("TRAZALIA_DB_PASSWORD", base_->Contrasena().c_str(), 1);
    }

    // The collection goes through the environment: a libpq keyword string holds quotes.
    static std::string Orden(const std::string& nombre, const std::string& extra) {
        setenv("TRAZALIA_DB_NAME", nombre.c_str(), 1);
        return std::string(TRAZALIA_CLI) + " buscar datos --todos " + kPuntos + " --primeros 500 " +
               extra + " </dev/null";
    }

    prueba::Salida Buscar(const std::string& nombre, const std::string& extra = "") {
        fs::create_directories(err_);
        return prueba::EjecutarOrden(Orden(nombre, extra), err_ / "err.txt");
    }

    CCarpetaTemporal temporal_{"simultaneas"};
    const fs::path err_ = temporal_.Ruta();
};

TEST_P(BusquedasSimultaneasTest, OchoBusquedasALaVezDanCadaUnaLaListaDeUnaBusquedaTranquila) {
    for (const std::string extra : {"", "--rotacion", "--patron"}) {
        const prueba::Salida tranquila = Buscar(base_->Nombre(), extra);
        ASSERT_EQ(tranquila.estado, kSalidaBien) << tranquila.err;
        ASSERT_GT(std::count(tranquila.out.begin(), tranquila.out.end(), '\n'), 50);
        std::vector<std::FILE*> tubos;
        for (int i = 0; i < 8; ++i)
            tubos.push_back(::popen((Orden(base_->Nombre(), extra) + " 2>/dev/null").c_str(), "r"));
        for (std::FILE* tubo : tubos) {
            ASSERT_NE(tubo, nullptr);
            std::string salida;
            char bloque[4096];
            for (std::size_t n; (n = std::fread(bloque, 1, sizeof bloque, tubo)) > 0;)
                salida.append(bloque, n);
            EXPECT_EQ(::pclose(tubo), 0) << extra;
            EXPECT_EQ(salida, tranquila.out) << extra;
        }
    }
}

// Nobody may write: the search writes no Resultado and still lists.
TEST_P(BusquedasSimultaneasTest, UnaColeccionQueNoSePuedeEscribirSeBuscaIgual) {
    const prueba::Salida escribible = Buscar(base_->Nombre());
    ASSERT_EQ(escribible.estado, kSalidaBien) << escribible.err;
    std::string nombre = base_->Nombre();
    std::string prefijo;
    if (GetParam() == "postgresql") {
        const std::size_t opciones = nombre.find("options='");
        ASSERT_NE(opciones, std::string::npos);
        nombre.insert(opciones + 9, "-c default_transaction_read_only=on ");
    } else {
        db_.Close();
        ASSERT_EQ(::chmod(nombre.c_str(), 0444), 0);
        // Root writes whatever the mode says: the search runs as nobody.
        if (::geteuid() == 0) {
            // The folder stays writable: a WAL reader makes its shared-memory file.
            ::chmod(fs::path(nombre).parent_path().c_str(), 0777);
            prefijo = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        }
    }
    fs::create_directories(err_);
    ::chmod(err_.c_str(), 0777);
    const prueba::Salida soloLectura =
        prueba::EjecutarOrden(prefijo + Orden(nombre, ""), err_ / "err.txt");
    EXPECT_EQ(soloLectura.estado, kSalidaBien) << soloLectura.err;
    EXPECT_EQ(soloLectura.out, escribible.out);
}

TRAZALIA_EN_CADA_BACKEND(BusquedasSimultaneasTest);

}  // namespace

// trazalia-cli fsql --ejecutar on each backend: Ctrl-C or SIGTERM during a
// slow query ends the command with status 130, and no server process keeps
// running the query after it.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/EstadosSalida.h"
#include "tests/db/support/ConexionTest.h"
#include "tests/support/CCarpetaTemporal.h"

namespace {

namespace fs = std::filesystem;

// Six copies of 40 rows: billions of combinations, minutes of work. The
// constant marks the query among the server's activity; each test has its
// own, as the tests may run at once on one server.
std::string ConsultaLenta(int marca) {
    return "SELECT A.Orden AS O FROM PuntoM A, PuntoM B, PuntoM C, PuntoM D, PuntoM E, PuntoM F "
           "WHERE A.Orden + B.Orden + C.Orden + D.Orden + E.Orden + F.Orden < 0 AND A.Signo <> " +
           std::to_string(marca);
}
constexpr int kMarca = 987654;
constexpr int kMarcaCongelada = 987655;

class ComandoFsqlTest : public ConexionTest {
protected:
    void SetUp() override {
        ConexionTest::SetUp();
        if (IsSkipped()) return;
        for (int k = 1; k <= 40; ++k)
            ASSERT_EQ(
                db_.ExecuteSQL("INSERT INTO PuntoM VALUES (" + std::to_string(k) + ", 1, 1, 1)"),
                0);
    }

    pid_t Lanzar(int marca = kMarca) {
        fs::remove(salida_);
        setenv("TRAZALIA_DB_NAME", base_->Nombre().c_str(), 1);
        setenv("TRAZALIA_DB_PASSWORD", base_->Contrasena().c_str(), 1);
        const pid_t hijo = fork();
        if (hijo == 0) {
            const std::string orden = std::string("exec " TRAZALIA_CLI " fsql --ejecutar \"") +
                                      ConsultaLenta(marca) + "\" >'" + salida_.string() +
                                      "' 2>/dev/null </dev/null";
            execl("/bin/sh", "sh", "-c", orden.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return hijo;
    }

    // The translation is printed just before the query runs.
    bool Traducida() const {
        std::stringstream texto;
        texto << std::ifstream(salida_).rdbuf();
        return texto.str().find(std::to_string(kMarca)) != std::string::npos;
    }

    // Server processes other than this test's that run the query.
    int EnElServidor(int marca = kMarca) {
        if (GetParam() != "postgresql") return 0;
        return Entero("SELECT COUNT(*) AS n FROM pg_stat_activity WHERE state = 'active' AND " +
                          Ejecutando(marca),
                      "n");
    }
    static std::string Ejecutando(int marca) {
        return "query LIKE '%" + std::to_string(marca) + "%' AND pid <> pg_backend_pid()";
    }

    CCarpetaTemporal temporal_{"fsql"};
    const fs::path salida_ = temporal_ / "salida.txt";
};

TEST_P(ComandoFsqlTest, ASignalCancelsTheQueryOnTheServer) {
    for (int senal : {SIGINT, SIGTERM}) {
        const pid_t hijo = Lanzar();
        ASSERT_GT(hijo, 0);
        // Bounded waits that check an outcome, so a broken command fails the test.
        for (int i = 0; i < 3000 && !Traducida(); ++i) usleep(10'000);
        for (int i = 0; i < 3000 && GetParam() == "postgresql" && EnElServidor() == 0; ++i)
            usleep(10'000);
        kill(hijo, senal);
        int estado = 0;
        ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
        ASSERT_TRUE(WIFEXITED(estado)) << senal;
        EXPECT_EQ(WEXITSTATUS(estado), kSalidaCancelada) << senal;
        for (int i = 0; i < 1000 && EnElServidor() > 0; ++i) usleep(10'000);
        EXPECT_EQ(EnElServidor(), 0) << senal;
    }
}

// A server process that stops answering (frozen mid-query) does not hold the
// command: Ctrl-C still ends it, with status 130, once the cancel has waited
// its few seconds. The bound below only turns a hang into a failure.
TEST_P(ComandoFsqlTest, CtrlCTerminaAunqueElServidorNoResponda) {
    if (GetParam() != "postgresql") GTEST_SKIP() << "un servidor que se congela";
    const pid_t hijo = Lanzar(kMarcaCongelada);
    ASSERT_GT(hijo, 0);
    for (int i = 0; i < 3000 && EnElServidor(kMarcaCongelada) == 0; ++i) usleep(10'000);
    const int servidor = Entero(
        "SELECT MIN(pid) AS p FROM pg_stat_activity WHERE state = "
        "'active' AND " +
            Ejecutando(kMarcaCongelada),
        "p");
    ASSERT_GT(servidor, 0);
    ASSERT_EQ(kill(servidor, SIGSTOP), 0);
    kill(hijo, SIGINT);
    int estado = 0;
    pid_t fin = 0;
    for (int i = 0; i < 600 && (fin = waitpid(hijo, &estado, WNOHANG)) == 0; ++i) usleep(50'000);
    kill(servidor, SIGCONT);
    if (fin == 0) {
        kill(hijo, SIGKILL);
        waitpid(hijo, &estado, 0);
        FAIL() << "la orden sigue esperando al servidor congelado";
    }
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), kSalidaCancelada);
    Entero("SELECT COUNT(pg_terminate_backend(pid)) AS n FROM pg_stat_activity WHERE " +
               Ejecutando(kMarcaCongelada),
           "n");
}

TRAZALIA_EN_CADA_BACKEND(ComandoFsqlTest);

}  // namespace

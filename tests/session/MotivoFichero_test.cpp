// Why a file named by the user cannot be read, for each common reason.

#include "session/MotivoFichero.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/CCarpetaTemporal.h"

namespace {

namespace fs = std::filesystem;

// Puts MotivoFicheroIlegible in front of real paths inside a temporary folder. Each test starts
// from one readable file, puntos.txt, and expects a reason for the paths that cannot be read and
// an empty optional for that file while its permissions are intact.
class MotivoFicheroTest : public testing::Test {
protected:
    void SetUp() override { std::ofstream(Ruta("puntos.txt")) << "40,+,30\n"; }

    std::string Ruta(const std::string& nombre) const { return carpeta_ / nombre; }

    CCarpetaTemporal carpeta_{"motivo"};
};

TEST_F(MotivoFicheroTest, CadaCausaConSuTexto) {
    // The second path treats puntos.txt as a folder, which the system reports as "not a directory"
    // rather than "no such file"; both must give the same text.
    const struct {
        std::string ruta;
        const char* motivo;
    } casos[] = {
        {Ruta("no-hay.txt"), "No existe el fichero"},
        {Ruta("puntos.txt/dentro"), "No existe el fichero"},
        {carpeta_.Ruta().string(), "es una carpeta"},
    };
    for (const auto& caso : casos) {
        const auto motivo = MotivoFicheroIlegible(caso.ruta);
        ASSERT_TRUE(motivo.has_value()) << caso.ruta;
        EXPECT_NE(motivo->find(caso.motivo), std::string::npos) << *motivo;
        EXPECT_NE(motivo->find(caso.ruta), std::string::npos) << *motivo;
    }
    EXPECT_FALSE(MotivoFicheroIlegible(Ruta("puntos.txt")).has_value());
}

TEST_F(MotivoFicheroTest, SinPermisoDeLectura) {
    // Permission bits do not stop root from reading, so the chmod below would have no effect on
    // the result.
    if (geteuid() == 0) GTEST_SKIP() << "root lee cualquier fichero";
    fs::permissions(Ruta("puntos.txt"), fs::perms::none);
    const auto motivo = MotivoFicheroIlegible(Ruta("puntos.txt"));
    ASSERT_TRUE(motivo.has_value());
    EXPECT_NE(motivo->find("No hay permiso para leer"), std::string::npos) << *motivo;
}

}  // namespace

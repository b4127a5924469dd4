/*
 * Checks that AbrirFicheroNormal opens a regular file and returns null for a missing path, a
 * directory, a FIFO and a device.
 */
#include "analysis/FicheroNormal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/CCarpetaTemporal.h"

namespace fs = std::filesystem;

namespace {

// A FIFO without writer is refused at once: opening it for reading does not wait.
TEST(AbrirFicheroNormal, SoloFicherosNormales) {
    const CCarpetaTemporal carpeta("fichero-normal");
    const fs::path& dir = carpeta.Ruta();
    std::ofstream(dir / "normal.bmp") << "BM";
    // Without this assertion a failed mkfifo would leave a missing path, and the FIFO case would
    // pass for the wrong reason.
    ASSERT_EQ(::mkfifo((dir / "fifo.bmp").c_str(), 0600), 0);
    const struct {
        fs::path ruta;
        bool abre;
    } casos[] = {{dir / "normal.bmp", true},
                 {dir / "no-existe.bmp", false},
                 {dir, false},
                 {dir / "fifo.bmp", false},
                 {"/dev/null", false}};
    for (const auto& caso : casos) {
        std::FILE* f = AbrirFicheroNormal(caso.ruta.string());
        EXPECT_EQ(f != nullptr, caso.abre) << caso.ruta;
        // The caller owns the returned stream and closes it.
        if (f) std::fclose(f);
    }
}

}  // namespace

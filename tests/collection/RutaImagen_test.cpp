#include "collection/RutaImagen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(EliminarVistasTest, BorraLasCuatroVistasYSeSaltaLasQueFaltan) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("trazalia_vistas_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (const char* f : {"pezv2.bmp", "pezv4.bmp", "pezv5.bmp", "pez.bmp", "pezv6.bmp"})
        std::ofstream(dir / f) << "x";
    EliminarVistas(dir.string(), "pez.bmp");
    EXPECT_FALSE(std::filesystem::exists(dir / "pezv2.bmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pezv4.bmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pezv5.bmp"));
    EXPECT_TRUE(std::filesystem::exists(dir / "pez.bmp"));
    EXPECT_TRUE(std::filesystem::exists(dir / "pezv6.bmp"));
    // The base name loses four characters whatever the extension's length.
    std::ofstream(dir / "hoja.v3.bmp") << "x";
    EliminarVistas(dir.string(), "hoja.jpeg");
    EXPECT_FALSE(std::filesystem::exists(dir / "hoja.v3.bmp"));
    std::filesystem::remove_all(dir);
}

}  // namespace

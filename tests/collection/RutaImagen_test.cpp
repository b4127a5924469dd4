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

// A symlink or a folder with a view's name is not a view: neither it nor what a link
// points to is removed.
TEST(EliminarVistasTest, SoloBorraFicherosNormalesYNuncaAtraviesaUnEnlace) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("trazalia_vistas_enlace_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "ajena");
    std::ofstream(dir / "ajena" / "foto.bmp") << "x";
    std::filesystem::create_symlink(dir / "ajena" / "foto.bmp", dir / "pezv2.bmp");
    std::filesystem::create_directory(dir / "pezv3.bmp");
    std::ofstream(dir / "pezv4.bmp") << "x";
    EliminarVistas(dir.string(), "pez.bmp");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "pezv2.bmp"));
    EXPECT_TRUE(std::filesystem::exists(dir / "ajena" / "foto.bmp"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "pezv3.bmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pezv4.bmp"));
    std::filesystem::remove_all(dir);
}

}  // namespace

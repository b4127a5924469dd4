#include "collection/RutaImagen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "analysis/VistasAnalisis.h"
#include "tests/support/CCarpetaTemporal.h"

namespace {

// A file with the views' mark where a BMP header keeps its reserved bytes.
void EscribirVista(const std::filesystem::path& ruta) {
    std::ofstream(ruta, std::ios::binary)
        << "BM" << std::string(4, '\0') << std::string(kMarcaVista, sizeof kMarcaVista) << "resto";
}

TEST(EliminarVistasTest, BorraLasCuatroVistasYSeSaltaLasQueFaltan) {
    const CCarpetaTemporal carpeta("vistas");
    const auto& dir = carpeta.Ruta();
    for (const char* f : {"pezv2.bmp", "pezv4.bmp", "pezv5.bmp", "pez.bmp", "pezv6.bmp"})
        EscribirVista(dir / f);
    EliminarVistas(dir.string(), "pez.bmp");
    EXPECT_FALSE(std::filesystem::exists(dir / "pezv2.bmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pezv4.bmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pezv5.bmp"));
    EXPECT_TRUE(std::filesystem::exists(dir / "pez.bmp"));
    EXPECT_TRUE(std::filesystem::exists(dir / "pezv6.bmp"));
    // The base name loses four characters whatever the extension's length.
    EscribirVista(dir / "hoja.v3.bmp");
    EliminarVistas(dir.string(), "hoja.jpeg");
    EXPECT_FALSE(std::filesystem::exists(dir / "hoja.v3.bmp"));
}

// A symlink or a folder with a view's name is not a view: neither it nor what a link
// points to is removed.
TEST(EliminarVistasTest, SoloBorraFicherosNormalesYNuncaAtraviesaUnEnlace) {
    const CCarpetaTemporal carpeta("vistas-enlace");
    const auto& dir = carpeta.Ruta();
    std::filesystem::create_directories(dir / "ajena");
    std::ofstream(dir / "ajena" / "foto.bmp") << "x";
    std::filesystem::create_symlink(dir / "ajena" / "foto.bmp", dir / "pezv2.bmp");
    std::filesystem::create_directory(dir / "pezv3.bmp");
    EscribirVista(dir / "pezv4.bmp");
    EliminarVistas(dir.string(), "pez.bmp");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "pezv2.bmp"));
    EXPECT_TRUE(std::filesystem::exists(dir / "ajena" / "foto.bmp"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "pezv3.bmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pezv4.bmp"));
}

// Only what Trazalia wrote goes: a user's own file of a view's name stays, and
// a views folder that is a symlink is never gone through.
TEST(EliminarVistasTest, SoloBorraLasVistasQueEscribioTrazalia) {
    namespace fs = std::filesystem;
    const CCarpetaTemporal carpeta("vistas-ajenas");
    const auto& dir = carpeta.Ruta();
    fs::create_directories(dir / "real");
    std::ofstream(dir / "real" / "pezv2.bmp") << "BM del usuario, sin marca";
    EscribirVista(dir / "real" / "pezv3.bmp");
    fs::create_directory_symlink(dir / "real", dir / "enlace");
    EliminarVistas((dir / "enlace").string(), "pez.bmp");
    EXPECT_TRUE(fs::exists(dir / "real" / "pezv3.bmp"));
    EliminarVistas((dir / "real").string(), "pez.bmp");
    EXPECT_TRUE(fs::exists(dir / "real" / "pezv2.bmp"));
    EXPECT_FALSE(fs::exists(dir / "real" / "pezv3.bmp"));
}

}  // namespace

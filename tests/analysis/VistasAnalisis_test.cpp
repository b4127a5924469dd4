/*
 * Writes the analysis views as 1-bit BMP files in a temporary folder and checks them from outside,
 * by file size and by reading pixels back. The fixture supplies the folder, the reader and the
 * white-pixel test that the cases share. Besides the drawn content, the cases cover how view names
 * are built, what happens to a symlink at the target name, and the code returned when a file
 * cannot be created.
 */
#include "analysis/VistasAnalisis.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "tests/support/CCarpetaTemporal.h"

namespace {

namespace fs = std::filesystem;

// Four characters are cut whatever the extension is, so "perro.jpeg" keeps its dot as "perro.". A
// name of four characters or fewer, such as "a.b", leaves nothing before the suffix.
TEST(RutaVista, BaseSinLosUltimosCuatroCaracteres) {
    EXPECT_EQ(RutaVista("/v", "perro.bmp", "v2.bmp"), "/v/perrov2.bmp");
    EXPECT_EQ(RutaVista("/v", "perro.jpeg", "v5.bmp"), "/v/perro.v5.bmp");
    EXPECT_EQ(RutaVista("/v", ".bmp", "v3.bmp"), "/v/v3.bmp");
    EXPECT_EQ(RutaVista("/v", "a.b", "v4.bmp"), "/v/v4.bmp");
}

class Vistas : public testing::Test {
protected:
    CImagen Leer(const fs::path& f) {
        CImagen imagen;
        std::FILE* fichero = std::fopen(f.c_str(), "rb");
        EXPECT_NE(fichero, nullptr);
        if (fichero) {
            EXPECT_TRUE(imagen.Leer(fichero));
            std::fclose(fichero);
        }
        return imagen;
    }
    static bool Blanco(const CImagen& imagen, int x, int y) {
        ColorPaleta c;
        // Starts at neither palette index, so a read that leaves it unset counts as not white.
        std::int32_t i = -1;
        imagen.LeerPixel(x, y, c, i);
        return i == 1;
    }

    CCarpetaTemporal temporal_{"vistas"};
    const fs::path dir_ = temporal_.Ruta();
};

TEST_F(Vistas, UmbralizadaYContornoDeCincoDeAncho) {
    // The 7 at column 4 of row 0 must come out white as well: any nonzero byte counts as object,
    // not just 255.
    const std::vector<std::uint8_t> buffer{0,   255, 0, 0, 7,  //
                                           0,   0,   0, 0, 0,  //
                                           255, 0,   0, 0, 0};
    ASSERT_EQ(VistaUmbralizada(dir_ / "u.bmp", buffer, 5, 3), 0);
    // The headers and two-colour palette take 62 bytes (14 + 40 + 8). A row of 5 pixels needs one
    // byte but is padded to 4, and there are 3 rows.
    EXPECT_EQ(fs::file_size(dir_ / "u.bmp"), 62u + 4 * 3);
    const CImagen u = Leer(dir_ / "u.bmp");
    EXPECT_TRUE(Blanco(u, 1, 0));
    EXPECT_TRUE(Blanco(u, 4, 0));
    EXPECT_TRUE(Blanco(u, 0, 2));
    EXPECT_FALSE(Blanco(u, 0, 0));

    CListaPuntos contorno(3);
    contorno.InsertarPrimero({2, 1});
    contorno.InsertarPrimero({4, 2});
    ASSERT_EQ(VistaContorno(dir_ / "c.bmp", contorno, 5, 3), 0);
    EXPECT_EQ(fs::file_size(dir_ / "c.bmp"), 62u + 4 * 3);
    const CImagen c = Leer(dir_ / "c.bmp");
    EXPECT_TRUE(Blanco(c, 2, 1));
    EXPECT_TRUE(Blanco(c, 4, 2));
    EXPECT_FALSE(Blanco(c, 1, 0));
}

TEST_F(Vistas, GraficaFilasDeLaCurvaturaYUmbrales) {
    CCurvatura curvatura;
    std::vector<double> k(76, 0.0);
    k[3] = 0.5;   // row Redondear(115.9...) = 116
    k[4] = -0.5;  // row 84; column 3 gets rows 85 .. 115
    // Plus and minus pi are the ends of the scale and reach the last and first rows, 200 and 0,
    // around the zero line at row 100.
    k[10] = 3.14159265;
    k[11] = -3.14159265;
    curvatura.Segmentar(k, 25, 10, 10);
    ASSERT_EQ(VistaGrafica(dir_ / "g.bmp", curvatura), 0);
    // A row of 76 pixels takes 10 bytes, padded to 12, so 62 + 201 * 12 = 2474.
    EXPECT_EQ(fs::file_size(dir_ / "g.bmp"), 2474u);
    const CImagen g = Leer(dir_ / "g.bmp");
    EXPECT_EQ(g.Ancho(), 76);
    EXPECT_EQ(g.Alto(), 201);
    EXPECT_TRUE(Blanco(g, 0, 100));
    // The thresholds of 10 lie 10 rows either side of row 100. Their lines are dotted: column 0 is
    // set and column 1 is not.
    EXPECT_TRUE(Blanco(g, 0, 90));
    EXPECT_TRUE(Blanco(g, 0, 110));
    EXPECT_FALSE(Blanco(g, 1, 90));
    EXPECT_TRUE(Blanco(g, 3, 116));
    EXPECT_TRUE(Blanco(g, 4, 84));
    for (int fila = 85; fila <= 115; ++fila) EXPECT_TRUE(Blanco(g, 3, fila)) << fila;
    EXPECT_TRUE(Blanco(g, 10, 200));
    EXPECT_TRUE(Blanco(g, 11, 0));
}

TEST_F(Vistas, UmbralesFueraDeLaGraficaNoSeDibujan) {
    CCurvatura curvatura;
    // Thresholds of 150 would fall on rows -50 and 250, outside 0 to 200; the view must still be
    // written.
    curvatura.Segmentar(std::vector<double>(10, 0.0), 25, 150, 150);
    EXPECT_EQ(VistaGrafica(dir_ / "g.bmp", curvatura), 0);
}

// A symlink planted at a view's name is replaced by the view; what it pointed to is not
// touched, and no temporary file stays behind.
TEST_F(Vistas, UnEnlaceConElNombreDeLaVistaNoSeSigue) {
    const fs::path ajeno = dir_ / "ajeno.txt";
    std::FILE* f = std::fopen(ajeno.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("del usuario", f);
    std::fclose(f);
    fs::create_symlink(ajeno, dir_ / "pezv3.bmp");
    ASSERT_EQ(VistaUmbralizada(dir_ / "pezv3.bmp", std::vector<std::uint8_t>(16), 4, 4), 0);
    EXPECT_FALSE(fs::is_symlink(dir_ / "pezv3.bmp"));
    EXPECT_EQ(fs::file_size(dir_ / "pezv3.bmp"), 62u + 4 * 4);
    EXPECT_EQ(fs::file_size(ajeno), 11u);
    // Just the foreign file and the view: a leftover temporary would make three.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(Vistas, FicheroQueNoSePuedeCrear) {
    CImagen imagen;
    ASSERT_TRUE(imagen.Crear(4, 4));
    // The folder "falta" does not exist, and the views must report the failure instead of creating
    // it.
    EXPECT_EQ(VistaContrastada(dir_ / "falta" / "v2.bmp", imagen), kVistaNoEscrita);
    EXPECT_EQ(VistaUmbralizada(dir_ / "falta" / "v3.bmp", std::vector<std::uint8_t>(16), 4, 4),
              kVistaNoEscrita);
}

}  // namespace

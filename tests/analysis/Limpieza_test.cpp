// The clean-up rules on black-and-white grids, checked against hand-made pictures and
// against a plain transcription of the rules run on random pictures.
#include "analysis/Limpieza.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "LimpiezaReferencia.h"

using namespace prueba;

namespace {

std::string Dibujo(const Rejilla& r) {
    std::string s;
    for (std::int32_t y = 0; y < r.alto; ++y) {
        for (std::int32_t x = 0; x < r.ancho; ++x) s += r.datos[y * r.ancho + x] == 255 ? '#' : '.';
        s += '\n';
    }
    return s;
}

Rejilla Limpiada(Rejilla r, std::int32_t k) {
    LimpiarRejilla(r.Vista(), k);
    return r;
}

struct Caso {
    const char* nombre;
    std::int32_t k;
    std::vector<std::string> antes;
    std::vector<std::string> despues;
};

class Reglas : public testing::TestWithParam<Caso> {};

TEST_P(Reglas, DanLaImagenEsperada) {
    const Caso& c = GetParam();
    EXPECT_EQ(Dibujo(Limpiada(Rejilla::De(c.antes), c.k)), Dibujo(Rejilla::De(c.despues)));
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Reglas,
    testing::Values(
        Caso{"k0_borra_solo_los_aislados",
             0,
             {"#....", "...##", "...##"},
             {".....", "...##", "...##"}},
        Caso{"k0_esquina_gana_el_pixel_N",
             0,
             {"....", ".#..", "..#.", "...."},
             {"....", ".#..", ".##.", "...."}},
        Caso{"k2_borra_una_linea_de_un_pixel",
             2,
             {"......", ".####.", "......"},
             {"......", "......", "......"}},
        Caso{"k2_conserva_las_esquinas_del_rectangulo",
             2,
             {"......", ".####.", ".####.", ".####.", "......"},
             {"......", ".####.", ".####.", ".####.", "......"}},
        Caso{"linea_horizontal_engorda_hacia_N",
             0,
             {".....", ".###.", "....."},
             {".....", ".###.", "..#.."}},
        Caso{"linea_vertical_engorda_hacia_E",
             0,
             {"...", ".#.", ".#.", ".#.", "..."},
             {"...", ".#.", ".##", ".#.", "..."}},
        Caso{"esquina_NW_gana_el_pixel_N",
             0,
             {"....", "..#.", ".#..", "...."},
             {"....", "..#.", ".##.", "...."}},
        // The vertical line grows E into a pixel whose SE neighbour is white: S is added.
        Caso{"esquina_SE_gana_el_pixel_S",
             0,
             {".....", ".#.##", ".#...", ".#...", "....."},
             {".....", ".####", ".##..", ".#...", "....."}},
        Caso{"columna_0_ve_negro_fuera", 1, {"#..", "#..", "..."}, {"...", "...", "..."}},
        Caso{"fila_de_arriba_no_engorda_fuera", 0, {"###"}, {"###"}},
        Caso{"ultima_columna_no_engorda_fuera", 0, {"#", "#", "#"}, {"#", "#", "#"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Pictures on which the plain rules never stop: a pass re-adds a pixel that a later visit
// of the same pass erases again, so the erase flag stays set on an unchanged picture.
TEST(Limpiar, TerminaDondeLasReglasNoAcabarian) {
    const Caso ciclos[] = {
        {"k2", 2, {".##.", "##.#", "##.#", "..#."}, {}},
        {"k2_otro", 2, {"..#.", "####", "##.#", ".###"}, {}},
        {"k3", 3, {".#####", "######", "###.##", "#####."}, {}},
    };
    for (const Caso& c : ciclos) {
        const Rejilla antes = Rejilla::De(c.antes);
        const Rejilla despues = Limpiada(antes, c.k);
        EXPECT_EQ(Dibujo(despues), Dibujo(Referencia(antes, c.k))) << c.nombre;
        // The plain rules would go on: another pass erases, yet the picture stays.
        Rejilla otraPasada = despues;
        EXPECT_TRUE(PasadaReferencia(otraPasada, c.k)) << c.nombre;
        EXPECT_EQ(Dibujo(otraPasada), Dibujo(despues)) << c.nombre;
    }
}

TEST(Limpiar, CoincideConLasReglasPixelAPixel) {
    std::mt19937 azar(12345);
    for (int prueba = 0; prueba < 1500; ++prueba) {
        const int lado = prueba % 2 ? 14 : 40;  // wide pictures have long all-white runs
        const int ancho = 1 + azar() % lado, alto = 1 + azar() % lado, k = azar() % 4;
        const double densidad = 0.3 + (azar() % 60) / 100.0;
        Rejilla r{ancho, alto, std::vector<std::uint8_t>(ancho * alto)};
        std::bernoulli_distribution blanco(densidad);
        for (auto& v : r.datos) v = blanco(azar) ? 255 : 0;
        ASSERT_EQ(Dibujo(Limpiada(r, k)), Dibujo(Referencia(r, k))) << "k=" << k << "\n"
                                                                    << Dibujo(r);
    }
}

TEST(Limpiar, RespetaLosBytesDeRellenoDeCadaFila) {
    const Rejilla r = Rejilla::De({"#.##", "####", "#..#"});
    std::vector<std::uint8_t> conPaso(3 * 8, 0x5A);
    for (int y = 0; y < 3; ++y) std::copy_n(&r.datos[y * 4], 4, &conPaso[y * 8]);
    LimpiarRejilla({conPaso.data(), 4, 3, 8}, 2);
    const Rejilla esperada = Referencia(r, 2);
    for (int y = 0; y < 3; ++y) {
        EXPECT_TRUE(std::equal(&conPaso[y * 8], &conPaso[y * 8 + 4], &esperada.datos[y * 4]));
        EXPECT_TRUE(std::all_of(&conPaso[y * 8 + 4], &conPaso[y * 8 + 8],
                                [](auto v) { return v == 0x5A; }));
    }
}

TEST(Limpiar, OtrosValoresCuentanComoBlancosSegunLaTabla) {
    // Grey 7 is white for this table; the rules still write 0 and 255.
    std::vector<std::uint8_t> d = {7, 0, 0, 0, 7, 7, 0, 7, 7};
    TablaBlancos blancos{};
    blancos[7] = blancos[255] = true;
    EXPECT_EQ(ContarVecinosRejilla({d.data(), 3, 3, 3}, 1, 1, blancos), 4);
    LimpiarRejilla({d.data(), 3, 3, 3}, 0, blancos);
    // (0, 0) sees white only at NE: it gains N as 255.
    EXPECT_EQ(d, (std::vector<std::uint8_t>{7, 0, 0, 255, 7, 7, 0, 7, 7}));
}

TEST(ContarVecinos, FueraDeLaImagenCuentaNegro) {
    Rejilla r = Rejilla::De({"###", "###", "###"});
    const int esperado[3][3] = {{3, 5, 3}, {5, 8, 5}, {3, 5, 3}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(ContarVecinosRejilla(r.Vista(), x, y), esperado[y][x]);
}

}  // namespace

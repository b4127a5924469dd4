#pragma once
// A tiny labelled set for the evaluation's tests, with its figures worked out
// by hand.
//
// Three classes of drawn shapes, one picture refused. At sigma 2 and 1.5
// every corner of these samples gives one point: a cross 12, an L shape 6, a
// triangle 3. With margins of 1 point no class is a candidate of another's
// search, so a query lists exactly its registered relatives.
//   cruz:      cruz_1 .. cruz_3
//   ele:       ele_1, ele_2, vacia (a blank picture, refused: no contour, code 6)
//   triangulo: triangulo_1 .. triangulo_3
// Rankings, best first (R a relative, o another; what a search does not list
// ranks below what it lists, and ties go against the query, others first):
//   a cross or a triangle: R R o o o o o o   (the refused L is an unlisted other)
//     P@5 = 2/5 = 0.4   bull's-eye = 2 in the first 2 x 3 / (3 - 1) = 1
//     AP = (1/1 + 2/2) / 2 = 1
//   ele_1 or ele_2:        R o o o o o o R   (vacia unlisted, after the six others)
//     P@5 = 1/5 = 0.2   bull's-eye = 1 in the first 6 / 2 = 0.5
//     AP = (1/1 + 2/8) / 2 = 0.625
//   vacia: refused, 0 in every measure.
// ele:             P@5 0.4/3 = 0.1333  bull's-eye 1/3 = 0.3333  MAP 1.25/3 = 0.4167
// cruz, triangulo: 0.4, 1, 1
// Total of 9:      P@5 2.8/9 = 0.3111  bull's-eye 7/9 = 0.7778  MAP 7.25/9 = 0.8056

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "collection/Muestras.h"
#include "tests/collection/EntornoColeccion.h"

namespace prueba {

struct CifrasAMano {
    int imagenes, rechazadas;
    double p5, ojo, map;
};
inline constexpr CifrasAMano kCifrasEle{3, 1, 0.4 / 3, 1.0 / 3, 1.25 / 3};
inline constexpr CifrasAMano kCifrasOtra{3, 0, 0.4, 1, 1};
inline constexpr CifrasAMano kCifrasTotal{9, 1, 2.8 / 9, 7.0 / 9, 7.25 / 9};
inline constexpr int kCodigoVacia = 6;
inline constexpr int kIndiceVacia = 5;  // after the three crosses, ele_1 and ele_2

// The set in "clases" of a folder of its own, and beside it an empty "tmp" for
// the evaluation's own folder.
class CConjuntoDibujado {
public:
    CConjuntoDibujado() {
        Dibujar("cruz", {1, 7, 13});
        Dibujar("ele", {2, 8});
        Dibujar("triangulo", {5, 11, 17});
        EXPECT_TRUE(EscribirBmpGris(Clases() + "/ele/vacia.bmp", 64, 64,
                                    std::vector<std::uint8_t>(std::size_t{64} * 64, 200)));
        std::filesystem::create_directories(Temporal());
    }
    std::string Clases() const { return carpeta_ / "clases"; }
    std::string Temporal() const { return carpeta_ / "tmp"; }
    bool TemporalVacia() const { return std::filesystem::is_empty(Temporal()); }
    const CCarpetaTemporal& Carpeta() const { return carpeta_; }

private:
    void Dibujar(const std::string& clase, const std::vector<int>& muestras) {
        const std::filesystem::path carpeta = std::filesystem::path(Clases()) / clase;
        std::filesystem::create_directories(carpeta);
        for (std::size_t i = 0; i < muestras.size(); ++i) {
            const auto fichero = carpeta / (clase + "_" + std::to_string(i + 1) + ".bmp");
            EXPECT_TRUE(
                EscribirBmpGris(fichero.string(), 128, 128, DibujarMuestra(muestras[i], 128)));
        }
    }

    CCarpetaTemporal carpeta_;
};

}  // namespace prueba

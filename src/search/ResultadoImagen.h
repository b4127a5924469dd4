#pragma once
// One slot of the candidate table: an image and its best similarity so far.

#include <string>

struct ResultadoImagen {
    static constexpr std::size_t kMaxNombre = 99;  // names are read into 100 bytes

    std::string Nombre;  // empty while no query has named the slot
    int Parecido = 0;    // percent; only ever raised
    int NumPuntos = 0;   // the image's stored point count
};

#pragma once
// A grey picture as the analysis takes it from any file format: one byte per pixel,
// 0 black to 255 white, rows top row first as a picture is seen.

#include <cstddef>
#include <cstdint>
#include <vector>

struct RasterGris {
    std::int32_t ancho = 0;
    std::int32_t alto = 0;
    std::vector<std::uint8_t> pixeles;  // alto rows of ancho bytes

    std::uint8_t* Fila(std::int32_t y) {
        return pixeles.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(ancho);
    }
    const std::uint8_t* Fila(std::int32_t y) const {
        return pixeles.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(ancho);
    }
};

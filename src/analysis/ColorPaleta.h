#pragma once

#include <cstdint>

// One palette entry as a BMP file stores it.
struct ColorPaleta {
    std::uint8_t azul = 0;
    std::uint8_t verde = 0;
    std::uint8_t rojo = 0;
    std::uint8_t reservado = 0;

    friend bool operator==(const ColorPaleta&, const ColorPaleta&) = default;
};

inline constexpr ColorPaleta kNegro{0, 0, 0, 0};
inline constexpr ColorPaleta kBlanco{255, 255, 255, 0};

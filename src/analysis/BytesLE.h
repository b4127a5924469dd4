#pragma once

#include <cstddef>
#include <cstdint>

// Little-endian fields of a BMP file, read and written byte by byte so that neither
// alignment nor the host's byte order matters.

inline std::uint16_t LeerU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t LeerU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::int32_t LeerI32(const std::uint8_t* p) { return static_cast<std::int32_t>(LeerU32(p)); }

inline void EscribirU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void EscribirU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void EscribirI32(std::uint8_t* p, std::int32_t v) {
    EscribirU32(p, static_cast<std::uint32_t>(v));
}

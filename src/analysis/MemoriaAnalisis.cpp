/*
 * Estimates memory from the first 54 bytes of a BMP, its declared size fields and the file length,
 * without reading any pixels. The path overload takes the length and header from one open handle
 * and passes both to the span overload, which does all the checking and arithmetic.
 */
#include "analysis/MemoriaAnalisis.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <limits>
#include <memory>

#include "analysis/BytesLE.h"
#include "analysis/FicheroNormal.h"

namespace {

constexpr std::size_t kCabecera = 54;
constexpr std::int64_t kBuffersPorPixel = 2;
constexpr std::int64_t kBloqueMaximo = std::numeric_limits<std::int32_t>::max();

std::int64_t BytesPaleta(std::int64_t bits) { return bits <= 8 ? 4 << bits : 16; }

}  // namespace

std::optional<std::int64_t> MemoriaAnalisis(std::span<const std::uint8_t> cabecera,
                                            std::int64_t longitudFichero) {
    if (cabecera.size() < kCabecera || cabecera[0] != 'B' || cabecera[1] != 'M')
        return std::nullopt;
    const std::int64_t ancho = LeerI32(&cabecera[18]);
    const std::int64_t alto = LeerI32(&cabecera[22]);
    const std::int64_t bits = LeerU16(&cabecera[28]);
    if (ancho <= 0 || alto == 0 || bits == 0) return std::nullopt;
    // Widening to 64 bits first lets even the lowest 32-bit height be negated. Height zero is
    // already refused, so the division below is defined, and dividing avoids a product that could
    // overflow.
    const std::int64_t filas = alto < 0 ? -alto : alto;
    // Rows are padded to four bytes: 10 pixels at 4 bits give (40 + 31) / 32 * 4 = 8.
    const std::int64_t bytesFila = (ancho * bits + 31) / 32 * 4;
    // A block over the limit is refused before it is allocated: only the file is read.
    if (bytesFila > kBloqueMaximo / filas) return longitudFichero;
    const std::int64_t bloque =
        static_cast<std::int64_t>(kCabecera) + BytesPaleta(bits) + bytesFila * filas;
    const std::int64_t buffers = bits == 8 ? kBuffersPorPixel * ancho * filas : 0;
    return longitudFichero + bloque + buffers;
}

std::optional<std::int64_t> MemoriaAnalisis(const std::string& ruta) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> fichero(AbrirFicheroNormal(ruta), std::fclose);
    if (!fichero) return std::nullopt;
    struct stat datos {};
    if (::fstat(::fileno(fichero.get()), &datos) != 0) return std::nullopt;
    std::array<std::uint8_t, kCabecera> cabecera{};
    const std::size_t leidos = std::fread(cabecera.data(), 1, cabecera.size(), fichero.get());
    // Only the bytes read are passed, so a file shorter than the header gives nullopt.
    return MemoriaAnalisis(std::span(cabecera.data(), leidos), datos.st_size);
}

/*
 * Parses a BMP's headers into a description, then either accepts the block as it stands or builds
 * a new one from that description. Describir has to run first: the copies in Reconstruir use its
 * offsets and lengths without checking them again, because each was already bounded by the file's
 * length. The caller's vector is replaced only after a rebuild has succeeded.
 */
#include "analysis/BmpCanonico.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <span>

#include "analysis/BytesLE.h"
#include "analysis/Rle.h"

namespace {

constexpr std::int64_t kCabeceraFichero = 14;
constexpr std::int64_t kCabeceraInfo = 40;
constexpr std::int64_t kInicioPaleta = kCabeceraFichero + kCabeceraInfo;
constexpr std::int64_t kBloqueMaximo = std::numeric_limits<std::int32_t>::max();
// Run-length data can describe a huge picture in a few bytes; a real picture never
// expands more than this, and the cap keeps a hostile file from claiming gigabytes.
constexpr std::int64_t kExpansionRleMaxima = 1024;

enum Compresion : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitfields = 3,
    kAlfaBitfields = 6
};

struct Descripcion {
    std::int64_t tamCabecera = 0;
    std::int32_t ancho = 0;
    std::int64_t filas = 0;
    bool descendente = false;
    std::int32_t bits = 0;
    std::uint32_t compresion = kRgb;
    std::int64_t inicioPixeles = 0;
    std::int64_t bytesPorFila = 0;
    std::int64_t entradasCompletas = 0;  // 2^bits for paletted depths, else 0
    std::int64_t entradasLeidas = 0;     // entries present in the file
    std::int64_t bytesMascaras = 0;      // bit-field masks at offset 54
    bool usadosDeclarados = false;       // colours-used neither 0 nor the full count

    std::int64_t TamPixeles() const { return bytesPorFila * filas; }
    bool EsRle() const { return compresion == kRle8 || compresion == kRle4; }
    // Where pixels start in a rebuilt block: 54 + 4 * 256 = 1078 for 8 bits, 54 + 12 = 66 for 16
    // bits with three masks. Palette and masks never add up together, since CompresionAdmitida
    // allows masks only at 16 and 32 bits.
    std::int64_t InicioPixelesCanonico() const {
        return kInicioPaleta + 4 * entradasCompletas + bytesMascaras;
    }
};

bool CompresionAdmitida(std::int32_t bits, std::uint32_t compresion) {
    switch (bits) {
        case 1:
            return compresion == kRgb;
        case 4:
            return compresion == kRgb || compresion == kRle4;
        case 8:
            return compresion == kRgb || compresion == kRle8;
        case 24:
            return compresion == kRgb;
        case 16:
        case 32:
            return compresion == kRgb || compresion == kBitfields || compresion == kAlfaBitfields;
        default:
            return false;
    }
}

std::int64_t BytesMascaras(std::uint32_t compresion) {
    if (compresion == kBitfields) return 12;
    if (compresion == kAlfaBitfields) return 16;
    return 0;
}

// The header fields, each checked against the file's length.
std::optional<Descripcion> Describir(std::span<const std::uint8_t> f) {
    const auto tam = static_cast<std::int64_t>(f.size());
    // Eighteen bytes are enough to read the header size at offset 14. The later fields are read
    // only once that size has proved that at least 54 bytes exist.
    if (tam > kBloqueMaximo || tam < kCabeceraFichero + 4) return std::nullopt;
    if (f[0] != 'B' || f[1] != 'M') return std::nullopt;
    Descripcion d;
    d.tamCabecera = LeerU32(&f[14]);
    if (d.tamCabecera < kCabeceraInfo || kCabeceraFichero + d.tamCabecera > tam)
        return std::nullopt;
    d.ancho = LeerI32(&f[18]);
    // Held in 64 bits so that negating the lowest 32-bit height does not overflow.
    const std::int64_t alto = LeerI32(&f[22]);
    if (d.ancho <= 0 || alto == 0) return std::nullopt;
    d.filas = alto < 0 ? -alto : alto;
    d.descendente = alto < 0;
    d.bits = LeerU16(&f[28]);
    d.compresion = LeerU32(&f[30]);
    if (!CompresionAdmitida(d.bits, d.compresion)) return std::nullopt;
    d.bytesMascaras = BytesMascaras(d.compresion);
    d.inicioPixeles = LeerU32(&f[10]);
    // Masks sit at offset 54, right after a 40-byte header but inside a longer one, so the later
    // of the two ends counts: 66 for a 40-byte header with three masks, 122 for a 108-byte one.
    const std::int64_t finCabeceras =
        std::max(kCabeceraFichero + d.tamCabecera, kInicioPaleta + d.bytesMascaras);
    if (d.inicioPixeles < finCabeceras || d.inicioPixeles > tam) return std::nullopt;
    if (d.bits <= 8) {
        d.entradasCompletas = std::int64_t{1} << d.bits;
        const std::int64_t usados = LeerU32(&f[46]);
        const std::int64_t declaradas =
            usados == 0 ? d.entradasCompletas : std::min(usados, d.entradasCompletas);
        // Pixel data that starts inside the palette is a layout that does not fit.
        const std::int64_t disponibles = (d.inicioPixeles - (kCabeceraFichero + d.tamCabecera)) / 4;
        if (disponibles < declaradas) return std::nullopt;
        d.entradasLeidas = declaradas;
        // A count above the full one is clamped for reading but still forces a rebuild: 300
        // colours at 8 bits reads 256 entries, and the new header carries 0.
        d.usadosDeclarados = usados != 0 && usados != d.entradasCompletas;
    }
    // Rounds up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 * 4 = 16
    // bytes.
    d.bytesPorFila = (static_cast<std::int64_t>(d.ancho) * d.bits + 31) / 32 * 4;
    // The row size is tested first so that the product in TamPixeles cannot overflow 64 bits.
    // Passing both tests also means the row count fits the 32-bit height field written later.
    if (d.bytesPorFila > kBloqueMaximo ||
        d.TamPixeles() > kBloqueMaximo - d.InicioPixelesCanonico())
        return std::nullopt;
    if (d.EsRle() ? d.TamPixeles() > kExpansionRleMaxima * tam
                  : d.inicioPixeles + d.TamPixeles() > tam)
        return std::nullopt;
    return d;
}

// Depths without a palette have both entry counts at 0 and pass that test. The pixel offset is not
// compared, so a gap before the pixels does not force a rebuild.
bool YaCanonico(const Descripcion& d) {
    return d.tamCabecera == kCabeceraInfo && !d.EsRle() && !d.descendente &&
           d.entradasLeidas == d.entradasCompletas && !d.usadosDeclarados;
}

// Expects a zeroed block: the fields not written here, among them the colours-used count, stay 0,
// which Describir reads as a full palette. A rebuilt block therefore passes YaCanonico if it is
// canonised again.
void EscribirCabeceras(const Descripcion& d, std::span<const std::uint8_t> f, std::uint8_t* b,
                       std::int64_t tamBloque) {
    b[0] = 'B';
    b[1] = 'M';
    EscribirU32(b + 2, static_cast<std::uint32_t>(tamBloque));
    EscribirU32(b + 10, static_cast<std::uint32_t>(d.InicioPixelesCanonico()));
    std::uint8_t* info = b + kCabeceraFichero;
    EscribirU32(info, kCabeceraInfo);
    EscribirI32(info + 4, d.ancho);
    EscribirI32(info + 8, static_cast<std::int32_t>(d.filas));
    std::memcpy(info + 12, f.data() + 26, 4);  // planes and bit count as the file has them
    EscribirU32(info + 16, d.EsRle() ? std::uint32_t{kRgb} : d.compresion);
    EscribirU32(info + 20, static_cast<std::uint32_t>(d.TamPixeles()));
    std::memcpy(info + 24, f.data() + 38, 8);  // resolutions
}

// Swaps rows from both ends inwards; with 5 rows, 0 and 4 then 1 and 3 change places and row 2
// stays.
void ReordenarDescendente(std::uint8_t* pixeles, const Descripcion& d) {
    for (std::int64_t y = 0, z = d.filas - 1; y < z; ++y, --z)
        std::swap_ranges(pixeles + y * d.bytesPorFila, pixeles + (y + 1) * d.bytesPorFila,
                         pixeles + z * d.bytesPorFila);
}

std::optional<std::vector<std::uint8_t>> Reconstruir(const Descripcion& d,
                                                     std::span<const std::uint8_t> f) {
    const std::int64_t inicio = d.InicioPixelesCanonico();
    // The zero fill supplies the black entries of a short palette: with 16 of 256 present, the
    // other 240 keep these zeros.
    std::vector<std::uint8_t> b(static_cast<std::size_t>(inicio + d.TamPixeles()));
    EscribirCabeceras(d, f, b.data(), static_cast<std::int64_t>(b.size()));
    const std::int64_t inicioPaletaFichero = kCabeceraFichero + d.tamCabecera;
    // At most one of these two copies has a length above 0, so they can share a destination. The
    // palette follows the file's own header, whatever its size, while the masks are at a fixed
    // offset.
    std::memcpy(b.data() + kInicioPaleta, f.data() + inicioPaletaFichero, 4 * d.entradasLeidas);
    std::memcpy(b.data() + kInicioPaleta, f.data() + kInicioPaleta, d.bytesMascaras);
    std::uint8_t* pixeles = b.data() + inicio;
    const auto datos = f.subspan(static_cast<std::size_t>(d.inicioPixeles));
    if (d.EsRle()) {
        if (!DecodificarRle(datos, d.bits, d.ancho, d.filas, d.bytesPorFila, pixeles))
            return std::nullopt;
    } else {
        std::memcpy(pixeles, datos.data(), d.TamPixeles());
    }
    // Done after decoding, so RLE and plain rows share the same flip.
    if (d.descendente) ReordenarDescendente(pixeles, d);
    return b;
}

}  // namespace

bool CanonizarBmp(std::vector<std::uint8_t>& bloque) {
    const auto d = Describir(bloque);
    if (!d) return false;
    if (YaCanonico(*d)) return true;
    // Built in a separate vector because the old bytes are still being read as the source.
    auto nuevo = Reconstruir(*d, bloque);
    if (!nuevo) return false;
    bloque = std::move(*nuevo);
    return true;
}

/*
 * Splits a PNG into its chunks and tells in Spanish what libpng would refuse. DefectoEstructuraPng
 * works on the list LeerBloques builds: checksums, then the header, then the presence and order of
 * PLTE and IDAT, without inflating anything. DefectoDatosPng builds the list again and lets Inflar
 * feed the IDAT data to a Recorrido, which counts off the rows Filas derives from the header. It
 * depends on the first check having passed, since it reads the front chunk as a valid IHDR
 * untested. The chunks are views into the file's bytes, which must outlive them.
 */
#include "formatos/ComprobacionPng.h"

#include <fmt/core.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr std::uint8_t kFirma[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// libpng's default user limits, which Qt leaves as they are.
constexpr std::uint32_t kLadoMaximo = 1'000'000;

// datos points into the file's bytes; crc is the sum stored in the file, not one computed here.
struct Bloque {
    std::string tipo;
    std::span<const std::uint8_t> datos;
    std::uint32_t crc = 0;
};

// Big-endian, as PNG stores its numbers. REQUIRES: i + 3 inside the span.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t i) {
    return std::uint32_t{b[i]} << 24 | std::uint32_t{b[i + 1]} << 16 |
           std::uint32_t{b[i + 2]} << 8 | b[i + 3];
}

bool EsPng(std::span<const std::uint8_t> fichero) {
    return fichero.size() >= sizeof kFirma &&
           std::equal(std::begin(kFirma), std::end(kFirma), fichero.begin());
}

std::string Danado(const std::string& motivo) { return "El PNG está dañado: " + motivo + "."; }

// The file's chunks up to IEND; on a chunk that runs past the file, why.
std::optional<std::string> LeerBloques(std::span<const std::uint8_t> fichero,
                                       std::vector<Bloque>* bloques) {
    std::size_t posicion = sizeof kFirma;
    // The subtraction cannot wrap: EsPng has seen the 8 signature bytes, and each accepted chunk
    // fits in what was left. Eight bytes are the length and the type.
    while (fichero.size() - posicion >= 8) {
        // A chunk takes 12 bytes besides its data: length, type and CRC, 4 each. An IHDR of 13
        // bytes thus moves posicion from 8 to 33.
        const std::uint64_t longitud = U32(fichero, posicion);
        // libpng allocates a chunk's declared length before it reads it: a 1 KB
        // file that declared a 1 GB text chunk took 19 s and 1 GB.
        if (longitud > 0x7FFFFFFF || longitud + 12 > fichero.size() - posicion)
            return "El PNG está incompleto: declara un bloque más largo que el resto del fichero.";
        // Only letters pass, which CrcCorrecto needs to tell critical from ancillary by the case
        // of the first one, and which keeps the type printable in messages.
        const auto tipo = fichero.subspan(posicion + 4, 4);
        if (!std::all_of(tipo.begin(), tipo.end(), [](std::uint8_t c) {
                return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            }))
            return Danado("tiene un bloque de tipo no válido");
        const auto datos = fichero.subspan(posicion + 8, static_cast<std::size_t>(longitud));
        bloques->push_back({std::string(tipo.begin(), tipo.end()), datos,
                            U32(fichero, posicion + 8 + static_cast<std::size_t>(longitud))});
        // The only successful end, so a sound list is never empty and its last chunk is IEND.
        // Bytes after it are ignored.
        if (bloques->back().tipo == "IEND") return std::nullopt;
        posicion += static_cast<std::size_t>(longitud) + 12;
    }
    return "El PNG está incompleto: el fichero acaba antes de su bloque final (IEND).";
}

// Critical chunks (an upper-case first letter) with a wrong CRC are errors
// for libpng; ancillary ones it skips with a warning.
bool CrcCorrecto(const Bloque& b) {
    // The sum covers type and data but not the length. For an empty chunk such as IEND the data
    // pointer is still not null, so the second call leaves the sum unchanged; with a null one zlib
    // would return its initial value.
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(b.tipo.data()), 4);
    crc = crc32(crc, b.datos.data(), static_cast<uInt>(b.datos.size()));
    // Past 'Z' means lower case here: tEXt passes whatever its sum, IDAT must match.
    return b.tipo[0] > 'Z' || crc == b.crc;
}

struct Cabecera {
    std::uint32_t ancho = 0, alto = 0;
    int bits = 0, color = 0, entrelazado = 0;
};

// REQUIRES: 13 bytes of data, which DefectoCabecera tests before it calls this.
Cabecera LeerCabecera(const Bloque& ihdr) {
    return {U32(ihdr.datos, 0), U32(ihdr.datos, 4), ihdr.datos[8], ihdr.datos[9], ihdr.datos[12]};
}

// The depths the PNG standard allows for each colour type.
bool ProfundidadValida(int color, int bits) {
    switch (color) {
        case 0:
            return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16;
        case 3:
            return bits == 1 || bits == 2 || bits == 4 || bits == 8;
        case 2:
        case 4:
        case 6:
            return bits == 8 || bits == 16;
    }
    return false;
}

std::optional<std::string> DefectoCabecera(const Bloque& ihdr) {
    if (ihdr.tipo != "IHDR" || ihdr.datos.size() != 13)
        return Danado("no empieza por su cabecera (IHDR)");
    const Cabecera c = LeerCabecera(ihdr);
    if (c.ancho == 0 || c.alto == 0 || c.ancho > kLadoMaximo || c.alto > kLadoMaximo)
        return Danado(fmt::format("declara {} x {} píxeles (de 1 a {} por lado)", c.ancho, c.alto,
                                  kLadoMaximo));
    // Bytes 10 and 11 are the compression and filter methods, for which PNG defines only 0;
    // interlacing is 0 (none) or 1 (Adam7).
    if (!ProfundidadValida(c.color, c.bits) || ihdr.datos[10] != 0 || ihdr.datos[11] != 0 ||
        c.entrelazado > 1)
        return Danado("su cabecera (IHDR) declara un tipo de píxel que no existe");
    return std::nullopt;
}

// Samples per pixel, indexed by colour type. Types 1 and 5 do not exist and hold 0; a type above 6
// would index past the table, so the header must have passed ProfundidadValida.
int Canales(int color) {
    constexpr std::array<int, 7> kCanales{1, 0, 3, 1, 2, 0, 4};
    return kCanales[static_cast<std::size_t>(color)];
}

// The bytes of each row as filtered, filter byte included, in stream order:
// one pass, or Adam7's seven.
std::vector<std::pair<std::uint64_t, std::uint64_t>> Filas(const Cabecera& c) {
    const std::uint64_t bitsPixel = static_cast<std::uint64_t>(Canales(c.color)) * c.bits;
    // One filter byte, then the pixels rounded up to whole bytes: 10 pixels of 1 bit take 1 + (10
    // + 7) / 8 = 3 bytes.
    const auto bytesFila = [&](std::uint64_t ancho) { return 1 + (ancho * bitsPixel + 7) / 8; };
    if (c.entrelazado == 0) return {{c.alto, bytesFila(c.ancho)}};
    // First column and row of each Adam7 pass, then its steps across and down.
    constexpr int x0[] = {0, 4, 0, 2, 0, 1, 0}, y0[] = {0, 0, 4, 0, 2, 0, 1};
    constexpr int dx[] = {8, 8, 4, 4, 2, 2, 1}, dy[] = {8, 8, 8, 4, 4, 2, 2};
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pasadas;
    for (int p = 0; p < 7; ++p) {
        // Rounded up: with 5 columns the second pass (from 4, every 8) has (5 - 4 + 7) / 8 = 1.
        // The comparison comes first because with 4 columns or fewer the pass is empty, and with
        // fewer the unsigned difference would wrap.
        const std::uint64_t ancho =
            c.ancho > static_cast<std::uint32_t>(x0[p]) ? (c.ancho - x0[p] + dx[p] - 1) / dx[p] : 0;
        const std::uint64_t alto =
            c.alto > static_cast<std::uint32_t>(y0[p]) ? (c.alto - y0[p] + dy[p] - 1) / dy[p] : 0;
        // An empty pass has no bytes in the stream, not even filter bytes. Consumir also needs
        // alto above 0, as it compares only after counting a row.
        if (ancho > 0 && alto > 0) pasadas.push_back({alto, bytesFila(ancho)});
    }
    return pasadas;
}

// Walks the inflated bytes row by row, checking each row's filter byte.
class Recorrido {
public:
    // The position is kept between calls to Consumir, so a row may be cut anywhere by the output
    // buffer.
    explicit Recorrido(std::vector<std::pair<std::uint64_t, std::uint64_t>> filas)
        : filas_(std::move(filas)) {}
    bool Completo() const { return pasada_ == filas_.size(); }
    // False on a filter byte that is no filter.
    bool Consumir(const std::uint8_t* datos, std::size_t n) {
        // Stops at the last declared row; bytes beyond it are not looked at.
        for (std::size_t i = 0; i < n && !Completo();) {
            const auto& [alto, bytes] = filas_[pasada_];
            // At the start of a row the byte is its filter type, 0 to 4.
            if (enFila_ == 0 && datos[i] > 4) return false;
            // The rest of the row or of the buffer, whichever is shorter. A 3-byte row with 2
            // bytes left in the buffer takes 2 now and 1 in the next call.
            const std::uint64_t tomados = std::min<std::uint64_t>(bytes - enFila_, n - i);
            i += static_cast<std::size_t>(tomados);
            enFila_ += tomados;
            if (enFila_ < bytes) continue;
            enFila_ = 0;
            if (++fila_ == alto) fila_ = 0, ++pasada_;
        }
        return true;
    }

private:
    std::vector<std::pair<std::uint64_t, std::uint64_t>> filas_;
    // The current pass, the rows finished in it, and the bytes already taken of the current row.
    std::size_t pasada_ = 0;
    std::uint64_t fila_ = 0, enFila_ = 0;
};

// Inflates the IDAT stream through `recorrido` until its rows are complete,
// the stream ends or fails; zlib's last status.
int Inflar(const std::vector<Bloque>& bloques, Recorrido& recorrido, bool* filtroMalo) {
    // One z_stream serves all the IDAT chunks, because together they hold a single zlib stream
    // that may be cut at any byte.
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return Z_OK;  // no memory: libpng will say so itself
    std::array<std::uint8_t, 16384> salida{};
    int estado = Z_OK;
    for (const Bloque& b : bloques) {
        if (b.tipo != "IDAT") continue;
        z.next_in = const_cast<Bytef*>(b.datos.data());
        z.avail_in = static_cast<uInt>(b.datos.size());
        // A full output buffer may mean that zlib holds more, so the same chunk goes on until a
        // round leaves room.
        do {
            z.next_out = salida.data();
            z.avail_out = salida.size();
            estado = inflate(&z, Z_NO_FLUSH);
            *filtroMalo = !recorrido.Consumir(salida.data(), salida.size() - z.avail_out);
        } while (estado == Z_OK && z.avail_out == 0 && !*filtroMalo && !recorrido.Completo());
        // Happens when the round before filled the buffer exactly with the input used up: zlib can
        // make no progress, which is no error while another IDAT may follow.
        if (estado == Z_BUF_ERROR) estado = Z_OK;  // this chunk is used up
        if (estado != Z_OK || *filtroMalo || recorrido.Completo()) break;
    }
    inflateEnd(&z);
    return estado;
}

}  // namespace

std::optional<std::string> DefectoEstructuraPng(std::span<const std::uint8_t> fichero) {
    if (!EsPng(fichero)) return std::nullopt;
    std::vector<Bloque> bloques;
    if (auto fallo = LeerBloques(fichero, &bloques)) return fallo;
    // The sums come before the header, so the fields tested next are the ones that were written.
    for (const Bloque& b : bloques)
        if (!CrcCorrecto(b))
            return Danado(
                fmt::format("su bloque {} no coincide con su suma de comprobación (CRC)", b.tipo));
    if (auto fallo = DefectoCabecera(bloques.front())) return fallo;
    const auto primerIdat = std::find_if(bloques.begin(), bloques.end(),
                                         [](const Bloque& b) { return b.tipo == "IDAT"; });
    if (primerIdat == bloques.end()) return Danado("no tiene datos de píxeles (IDAT)");
    // Only a palette before the first IDAT counts.
    const bool paleta =
        std::any_of(bloques.begin(), primerIdat, [](const Bloque& b) { return b.tipo == "PLTE"; });
    if (LeerCabecera(bloques.front()).color == 3 && !paleta)
        return Danado("es de paleta y no tiene paleta (PLTE) antes de sus píxeles");
    // The first chunk after the run of IDATs; any IDAT from there on means the run was split, as
    // in IDAT, tEXt, IDAT.
    const auto finIdat =
        std::find_if(primerIdat, bloques.end(), [](const Bloque& b) { return b.tipo != "IDAT"; });
    if (std::any_of(finIdat, bloques.end(), [](const Bloque& b) { return b.tipo == "IDAT"; }))
        return Danado("sus datos de píxeles (IDAT) están partidos por otros bloques");
    return std::nullopt;
}

std::optional<std::string> DefectoDatosPng(std::span<const std::uint8_t> fichero) {
    if (!EsPng(fichero)) return std::nullopt;
    std::vector<Bloque> bloques;
    // The result is dropped because the precondition already says the list is sound.
    LeerBloques(fichero, &bloques);
    Recorrido recorrido(Filas(LeerCabecera(bloques.front())));
    bool filtroMalo = false;
    const int estado = Inflar(bloques, recorrido, &filtroMalo);
    if (filtroMalo) return Danado("una fila de píxeles tiene un filtro que no existe");
    // Tested before estado, so an error zlib meets once the last row is complete does not count.
    if (recorrido.Completo()) return std::nullopt;
    // A stream that ends properly but too early is short, not corrupt, so Z_STREAM_END gets the
    // same text as running out of chunks.
    return estado == Z_OK || estado == Z_STREAM_END
               ? "El PNG está incompleto: sus datos de píxeles acaban antes que las filas que "
                 "declara."
               : Danado("sus datos de píxeles (IDAT) no se pueden descomprimir");
}

/*
 * Keeps a whole BMP file, headers, palette and rows, in the single block bloque_, and reads or
 * changes pixels directly inside it. Files and memory buffers are copied in and go through
 * CanonizarBmp, while new pictures get their header written by NuevoBloque; both ways then call
 * FijarPunteros, which takes depth, colour count and pixel offset from the header. The row and
 * pixel functions depend on those values, so they come after it. A load or creation that fails
 * leaves the object empty, and the previous picture is already gone by then.
 */
#include "analysis/CImagen.h"

#include <algorithm>
#include <limits>
#include <new>

#include "analysis/BmpCanonico.h"
#include "analysis/BytesLE.h"

namespace {

constexpr std::size_t kInicioPaleta = 54;
constexpr std::size_t kBloqueMaximo = std::numeric_limits<std::int32_t>::max();
constexpr const char* kTextoSinMemoria = "Insuficiente memoria para el DIB";

void AvisoPorDefecto(const char* texto) { std::fprintf(stderr, "%s\n", texto); }

// Shared by all CImagen objects, so it must not be replaced while another thread may be loading.
CImagen::AvisoMemoria avisoMemoria = &AvisoPorDefecto;

// Bytes of one pixel row: whole 32-bit words.
std::int64_t BytesPorFilaDe(std::int64_t ancho, std::int64_t bits) {
    // Adding 31 rounds up to the next 32-bit word: 5 pixels of 8 bits give (40 + 31) / 32 = 2
    // words, 8 bytes.
    return (ancho * bits + 31) / 32 * 4;
}

// Length of an open file, or -1 when it cannot be told.
long LongitudFichero(std::FILE* fichero) {
    if (std::fseek(fichero, 0, SEEK_END) != 0) return -1;
    const long longitud = std::ftell(fichero);
    // Back to the start, since Leer reads from the current position.
    if (std::fseek(fichero, 0, SEEK_SET) != 0) return -1;
    return longitud;
}

}  // namespace

CImagen::AvisoMemoria CImagen::FijarAvisoMemoria(AvisoMemoria aviso) {
    const AvisoMemoria anterior = avisoMemoria;
    // Null brings back the default, so the pointer can be called without a test.
    avisoMemoria = aviso ? aviso : &AvisoPorDefecto;
    return anterior;
}

void CImagen::Vaciar() {
    // Swapping with a temporary frees the memory; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(bloque_);
    cuentaValida_ = false;
    bitsPorPixel_ = 0;
    colores_ = 0;
    desplazamientoPixeles_ = 0;
}

bool CImagen::Reservar(std::size_t tamano) {
    try {
        // Called on an emptied block, so every byte starts at zero; NuevoBloque relies on that for
        // the fields it does not write.
        bloque_.resize(tamano);
        return true;
    } catch (const std::bad_alloc&) {
        avisoMemoria(kTextoSinMemoria);
        Vaciar();
        return false;
    }
}

void CImagen::FijarPunteros() {
    cuentaValida_ = false;
    bitsPorPixel_ = LeerU16(&bloque_[28]);
    const std::uint32_t usados = LeerU32(&bloque_[46]);
    const bool conPaleta = bitsPorPixel_ == 1 || bitsPorPixel_ == 4 || bitsPorPixel_ == 8;
    // A colour count of 0 in the header means a full palette, 256 entries at 8 bits.
    colores_ = !conPaleta    ? 0
               : usados != 0 ? static_cast<std::int32_t>(usados)
                             : 1 << bitsPorPixel_;
    desplazamientoPixeles_ = LeerU32(&bloque_[10]);
}

bool CImagen::Leer(std::FILE* fichero) {
    Vaciar();
    const long longitud = fichero ? LongitudFichero(fichero) : -1;
    if (longitud < 0 || static_cast<unsigned long>(longitud) > kBloqueMaximo) return false;
    if (!Reservar(static_cast<std::size_t>(longitud))) return false;
    if (std::fread(bloque_.data(), 1, bloque_.size(), fichero) != bloque_.size()) {
        Vaciar();
        return false;
    }
    return AdoptarFichero();
}

bool CImagen::Leer(std::span<const std::uint8_t> fichero) {
    Vaciar();
    if (fichero.size() > kBloqueMaximo || !Reservar(fichero.size())) return false;
    std::copy(fichero.begin(), fichero.end(), bloque_.begin());
    return AdoptarFichero();
}

bool CImagen::AdoptarFichero() {
    try {
        if (CanonizarBmp(bloque_)) {
            FijarPunteros();
            return true;
        }
    } catch (const std::bad_alloc&) {
        avisoMemoria(kTextoSinMemoria);
    }
    // Reached both when the file is refused and when memory runs out.
    Vaciar();
    return false;
}

bool CImagen::NuevoBloque(std::int32_t ancho, std::int32_t alto, std::int32_t bits) {
    Vaciar();
    if (ancho <= 0 || alto <= 0) return false;
    // The palette has 2^bits entries of four bytes, so pixels start at 62 for 1 bit and at 1078
    // for 8 bits.
    const std::int64_t inicio = kInicioPaleta + (std::int64_t{4} << bits);
    // Computed in 64 bits so that huge dimensions reach the limit test below without overflowing.
    const std::int64_t tamano = inicio + BytesPorFilaDe(ancho, bits) * alto;
    if (tamano > static_cast<std::int64_t>(kBloqueMaximo)) return false;
    if (!Reservar(static_cast<std::size_t>(tamano))) return false;
    std::uint8_t* b = bloque_.data();
    b[0] = 'B';
    b[1] = 'M';
    EscribirU32(b + 2, static_cast<std::uint32_t>(tamano));
    EscribirU32(b + 10, static_cast<std::uint32_t>(inicio));
    EscribirU32(b + 14, 40);
    EscribirI32(b + 18, ancho);
    EscribirI32(b + 22, alto);
    EscribirU16(b + 26, 1);
    EscribirU16(b + 28, static_cast<std::uint16_t>(bits));
    return true;
}

bool CImagen::Crear(std::int32_t ancho, std::int32_t alto) {
    if (!NuevoBloque(ancho, alto, 1)) return false;
    std::uint8_t* b = bloque_.data();
    // Entry 1 becomes white; entry 0 stays black from the zero fill, as do all pixels.
    b[kInicioPaleta + 4] = b[kInicioPaleta + 5] = b[kInicioPaleta + 6] = 255;
    FijarPunteros();
    return true;
}

bool CImagen::CrearGris(std::int32_t ancho, std::int32_t alto,
                        std::span<const std::uint8_t> pixeles) {
    const auto ancho64 = static_cast<std::int64_t>(ancho);
    if (static_cast<std::int64_t>(pixeles.size()) < ancho64 * alto) {
        Vaciar();
        return false;
    }
    if (!NuevoBloque(ancho, alto, 8)) return false;
    std::uint8_t* b = bloque_.data();
    // Entry g is grey g, so grey values can be copied as palette indices.
    for (std::size_t g = 0; g < 256; ++g)
        b[kInicioPaleta + 4 * g] = b[kInicioPaleta + 4 * g + 1] = b[kInicioPaleta + 4 * g + 2] =
            static_cast<std::uint8_t>(g);
    // Has to precede the copy: Fila needs the pixel offset and depth that Vaciar reset to 0.
    FijarPunteros();
    // The picture's top row is the file's last one.
    for (std::int32_t y = 0; y < alto; ++y)
        std::copy_n(pixeles.data() + y * ancho64, ancho64, Fila(alto - 1 - y));
    return true;
}

bool CImagen::Escribir(std::FILE* fichero) const {
    if (bloque_.empty() || !fichero) return false;
    if (std::fwrite(bloque_.data(), 1, bloque_.size(), fichero) != bloque_.size()) return false;
    // Flushing brings out write errors still hidden in the stream's buffer.
    return std::fflush(fichero) == 0;
}

std::int32_t CImagen::Ancho() const { return bloque_.empty() ? 0 : LeerI32(&bloque_[18]); }

std::int32_t CImagen::Alto() const { return bloque_.empty() ? 0 : LeerI32(&bloque_[22]); }

std::ptrdiff_t CImagen::BytesPorFila() const {
    return static_cast<std::ptrdiff_t>(BytesPorFilaDe(Ancho(), bitsPorPixel_));
}

ColorPaleta CImagen::Paleta(std::int32_t i) const {
    const std::uint8_t* e = &bloque_[kInicioPaleta + 4 * static_cast<std::size_t>(i)];
    return {e[0], e[1], e[2], e[3]};
}

const std::uint8_t* CImagen::Fila(std::int32_t y) const {
    return bloque_.data() + desplazamientoPixeles_ + y * BytesPorFila();
}

std::uint8_t* CImagen::Fila(std::int32_t y) {
    // The caller may write through the returned pointer, so the cached count no longer holds.
    cuentaValida_ = false;
    return bloque_.data() + desplazamientoPixeles_ + y * BytesPorFila();
}

bool CImagen::LeerPixel(std::int32_t x, std::int32_t y, ColorPaleta& color,
                        std::int32_t& indice) const {
    const std::uint8_t* fila = Fila(y);
    switch (bitsPorPixel_) {
        case 1:
            // The leftmost pixel is the highest bit: x = 10 is byte 1, shifted right by 5.
            indice = (fila[x / 8] >> (7 - x % 8)) & 1;
            break;
        case 4:
            indice = x % 2 == 0 ? fila[x / 2] >> 4 : fila[x / 2] & 0x0F;
            break;
        case 8:
            indice = fila[x];
            break;
        default:
            // At other depths color and indice keep the caller's values.
            return true;
    }
    color = Paleta(indice);
    return true;
}

bool CImagen::EscribirPixel(std::int32_t x, std::int32_t y, const ColorPaleta& color) {
    std::uint8_t* fila = Fila(y);
    const std::uint8_t azul = color.azul;
    switch (bitsPorPixel_) {
        case 1: {
            const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
            // Only the blue component decides, and the other seven pixels in the byte are kept.
            fila[x / 8] = azul != 0 ? fila[x / 8] | bit : fila[x / 8] & ~bit;
            break;
        }
        case 4: {
            std::uint8_t& b = fila[x / 2];
            b = x % 2 == 0 ? (azul & 0xF0) | (b & 0x0F) : (b & 0xF0) | (azul & 0x0F);
            break;
        }
        case 8:
            // Blue is stored as the index itself, without a palette search; this matches the
            // colour when entry i is grey i, as CrearGris builds it.
            fila[x] = azul;
            break;
        default:
            break;
    }
    return true;
}

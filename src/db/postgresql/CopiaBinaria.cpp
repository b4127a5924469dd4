/*
 * Decodes a binary COPY stream, cut at arbitrary points, into rows for a callback. Leer passes
 * each piece through Consumir, which takes the header once and then whole tuples, and keeps the
 * unread tail in resto_ for the next piece; Terminar, called after the last piece, checks that the
 * end marker came. The row's texts point into the piece or into resto_, so the callback must copy
 * what it wants to keep.
 */
#include "db/postgresql/CopiaBinaria.h"

#include <soci/postgresql/soci-postgresql.h>

#include <cstdint>

namespace {

// The length is explicit because the signature's eleventh byte is a NUL, at which a plain C string
// would stop.
constexpr std::string_view kFirma("PGCOPY\n\377\r\n\0", 11);
constexpr std::size_t kBytesCabecera = kFirma.size() + 4 + 4;  // then its extension
constexpr std::uint32_t kConOids = 1u << 16;

[[noreturn]] void Fallar(const std::string& que) {
    // What a server that spoke another protocol would have caused.
    throw soci::postgresql_soci_error("COPY binario mal formado: " + que, "08P01");
}

// Most significant byte first: 01 2C gives 300. Without the cast to unsigned char, a byte above
// 127 could be sign-extended and spoil the higher bits.
std::uint64_t SinSigno(const char* p, std::size_t bytes) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

// Passing through the unsigned type of the same width keeps the sign bit in place: FF FF FF FF
// becomes -1, the length that marks a NULL.
std::int32_t Entero32(const char* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(SinSigno(p, 4)));
}

std::int16_t Entero16(const char* p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(SinSigno(p, 2)));
}

// smallint, integer and bigint, by their width.
long long EnteroDeCampo(std::string_view campo) {
    switch (campo.size()) {
        case 2:
            return Entero16(campo.data());
        case 4:
            return Entero32(campo.data());
        case 8:
            return static_cast<long long>(SinSigno(campo.data(), 8));
        default:
            Fallar("un campo entero de " + std::to_string(campo.size()) + " bytes");
    }
}

}  // namespace

CCopiaBinaria::CCopiaBinaria(FormaFilas forma, const AlLeerFila& alLeer)
    : forma_(forma), alLeer_(alLeer) {}

void CCopiaBinaria::Leer(std::string_view trozo) {
    // The server sends a tuple a message, so a piece nearly always ends where
    // a tuple does and is read where it lies.
    if (resto_.empty()) {
        resto_.assign(trozo.substr(Consumir(trozo)));
        return;
    }
    resto_.append(trozo);
    // The erase comes after Consumir has made its callbacks, whose texts point into resto_.
    resto_.erase(0, Consumir(resto_));
}

void CCopiaBinaria::Terminar() const {
    if (!terminada_) Fallar("terminó antes de su marca de fin");
}

std::size_t CCopiaBinaria::Consumir(std::string_view datos) {
    std::size_t usados = 0;
    if (!cabecera_) usados = LeerCabecera(datos);
    if (!cabecera_) return usados;
    return usados + LeerTuplas(datos.substr(usados));
}

std::size_t CCopiaBinaria::LeerCabecera(std::string_view datos) {
    // Even a short piece is compared with as much of the signature as it covers, so a wrong stream
    // fails at once instead of waiting for 19 bytes.
    if (datos.size() < kBytesCabecera) {
        if (datos.substr(0, kFirma.size()) != kFirma.substr(0, datos.size()))
            Fallar("falta la firma");
        return 0;
    }
    if (datos.substr(0, kFirma.size()) != kFirma) Fallar("falta la firma");
    if (static_cast<std::uint32_t>(Entero32(datos.data() + kFirma.size())) & kConOids)
        Fallar("trae identificadores de fila");
    const std::int32_t extension = Entero32(datos.data() + kFirma.size() + 4);
    if (extension < 0) Fallar("una extensión de cabecera de largo negativo");
    const std::size_t largo = kBytesCabecera + static_cast<std::size_t>(extension);
    // cabecera_ is still false, so the header is read again from its start when more bytes arrive.
    if (datos.size() < largo) return 0;
    cabecera_ = true;
    return largo;
}

std::size_t CCopiaBinaria::LeerTuplas(std::string_view datos) {
    std::size_t usados = 0;
    while (usados < datos.size()) {
        if (terminada_) Fallar("datos tras la marca de fin");
        const std::size_t largo = LeerTupla(datos.substr(usados));
        if (largo == 0) break;
        usados += largo;
    }
    return usados;
}

// A row with the text "abc" and an int4 takes 2 + (4 + 3) + (4 + 4) = 17 bytes. An incomplete
// tuple is decoded again from its start later; the callback runs only after the last field, so no
// partial row is delivered.
std::size_t CCopiaBinaria::LeerTupla(std::string_view datos) {
    if (datos.size() < 2) return 0;
    const int campos = Entero16(datos.data());
    if (campos == -1) {
        terminada_ = true;
        return 2;
    }
    // This also keeps the indexes into fila_ within the shape the reader asked for.
    if (campos != forma_.textos + forma_.enteros)
        Fallar("una fila de " + std::to_string(campos) + " campos");
    std::size_t p = 2;
    for (int i = 0; i < campos; ++i) {
        // p never passes datos.size(), so the unsigned subtraction cannot wrap.
        if (datos.size() - p < 4) return 0;
        const std::int32_t largo = Entero32(datos.data() + p);
        p += 4;
        if (largo < -1) Fallar("un campo de largo negativo");
        const bool nulo = largo == -1;
        const std::size_t bytes = nulo ? 0 : static_cast<std::size_t>(largo);
        if (datos.size() - p < bytes) return 0;
        const std::string_view campo = datos.substr(p, bytes);
        p += bytes;
        if (i < forma_.textos) {
            fila_.textoNulo[i] = nulo;
            fila_.textos[i] = campo;
            continue;
        }
        const int e = i - forma_.textos;
        fila_.enteroNulo[e] = nulo;
        // A NULL has no bytes, a width EnteroDeCampo would reject.
        fila_.enteros[e] = nulo ? 0 : EnteroDeCampo(campo);
    }
    alLeer_(fila_);
    return p;
}

/*
 * Converts points between database rows and the packed byte form, and inserts finished packings.
 * PuntoDeFila narrows a raw row to a point and Empaquetar appends its bytes to a packing begun by
 * EmpaquetadoVacio. BytesEmpaquetados checks what a backend returns before Desempaquetar walks it.
 */
#include "db/PuntosEmpaquetados.h"

#include "db/CDialecto.h"
#include "db/FilasPorLotes.h"
#include "db/ODatabase.h"

namespace {

// Lowest byte first whatever the machine's own order: 258 is written as 02 01 00 00.
void AnadirEntero(std::int32_t v, std::string& destino) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) destino.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

int ValorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// On failure bytes may hold a partly decoded value, so use it only after true.
bool DesdeHexadecimal(std::string_view digitos, std::string& bytes) {
    if (digitos.size() % 2 != 0) return false;
    bytes.resize(digitos.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int alto = ValorHex(digitos[2 * i]), bajo = ValorHex(digitos[2 * i + 1]);
        if (alto < 0 || bajo < 0) return false;
        bytes[i] = static_cast<char>(alto * 16 + bajo);
    }
    return true;
}

}  // namespace

PuntoEmpaquetado PuntoDeFila(const FilaCruda& f) {
    PuntoEmpaquetado p;
    p.id = Acotado<std::int32_t>(f.enteros[0]);
    p.orden = Acotado<std::int32_t>(f.enteros[1]);
    p.curvatura = Acotado<std::int32_t>(f.enteros[2]);
    p.signo = Acotado<std::int8_t>(f.enteros[3]);
    p.distancia = Acotado<std::int32_t>(f.enteros[4]);
    p.distanciaReal = Acotado<std::int32_t>(f.enteros[5]);
    // Indexed like f.enteros, in the query's column order. The identifier has no bit, so the loop
    // starts at 1.
    const std::uint8_t bits[] = {0,          kNuloOrden,     kNuloCurvatura,
                                 kNuloSigno, kNuloDistancia, kNuloDistanciaReal};
    for (int e = 1; e < 6; ++e)
        if (f.enteroNulo[e]) p.nulos |= bits[e];
    return p;
}

void Empaquetar(const PuntoEmpaquetado& p, std::string& destino) {
    // Five integers of 4 bytes plus two single bytes make the 22 of kBytesPuntoEmpaquetado. The
    // sign goes after the integers, unlike in the query; Desempaquetar reads these same offsets.
    for (std::int32_t v : {p.id, p.orden, p.curvatura, p.distancia, p.distanciaReal})
        AnadirEntero(v, destino);
    destino.push_back(static_cast<char>(p.signo));
    destino.push_back(static_cast<char>(p.nulos));
}

// The view returned points into crudo's storage or into buffer, so both must outlive it and stay
// unchanged.
std::optional<std::string_view> BytesEmpaquetados(std::string_view crudo, std::string& buffer) {
    if (crudo.substr(0, 2) == "\\x") {
        if (!DesdeHexadecimal(crudo.substr(2), buffer)) return std::nullopt;
        crudo = buffer;
    }
    // Two points take 1 + 2 * 22 = 45 bytes. The format byte alone is valid and means an image
    // without points.
    if (crudo.empty() || crudo[0] != kFormatoEmpaquetado ||
        (crudo.size() - 1) % kBytesPuntoEmpaquetado != 0)
        return std::nullopt;
    return crudo;
}

std::string Hexadecimal(std::string_view bytes) {
    static constexpr char kDigitos[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * bytes.size());
    // unsigned char keeps bytes of 0x80 and above from turning into negative indexes.
    for (unsigned char c : bytes) {
        hex.push_back(kDigitos[c >> 4]);
        hex.push_back(kDigitos[c & 15]);
    }
    return hex;
}

// The packings go in as literals: a binary value cannot be bound through the
// connection's parameters on every backend. The names are bound.
int InsertarPuntosImagen(ODatabase& db,
                         const std::vector<std::pair<std::string, std::string>>& filas) {
    return RecorrerPorLotes(filas.size(), [&](std::size_t primera, std::size_t cuantas) {
        // A fresh set of bound values per batch, matching the placeholders of that batch's
        // statement.
        CValoresLote valores;
        std::string sql = "INSERT INTO PuntosImagen (INombre, Puntos) VALUES ";
        for (std::size_t i = primera; i < primera + cuantas; ++i) {
            if (i > primera) sql += ", ";
            sql += "(" + valores.Ligar(OValor(filas[i].first)) + ", " +
                   db.Dialecto().LiteralBinario(filas[i].second) + ")";
        }
        return valores.Ejecutar(db, sql);
    });
}

/*
 * Turns a SQLite failure into one of the shared cause texts, or nullopt when none fits. A code
 * from SQLite itself decides alone; the message is searched only when there is no such code.
 */
#include "db/sqlite/CausaFalloSqlite.h"

#include <utility>
#include <vector>

#include "db/CausaFallo.h"
#include "db/TextosFallo.h"

namespace {

// SQLite's primary result codes; the extended ones keep them in the low byte.
std::optional<std::string> CausaCodigo(long numero) {
    // Extended code 261 (SQLITE_BUSY_RECOVERY) is 0x105, and its low byte 5 gives the same cause
    // as plain SQLITE_BUSY.
    switch (numero & 0xFF) {
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            return kFalloOcupada;
        case 8:  // SQLITE_READONLY
            return kFalloSoloLectura;
        case 13:  // SQLITE_FULL
            return kFalloDiscoLleno;
        case 11:  // SQLITE_CORRUPT
        case 26:  // SQLITE_NOTADB
            return kFalloCorrupta;
        case 14:  // SQLITE_CANTOPEN
            return kFalloNoAbre;
        case 10:  // SQLITE_IOERR
            return kFalloES;
        case 3:   // SQLITE_PERM
        case 23:  // SQLITE_AUTH
            return kFalloSinPermiso;
        case 9:  // SQLITE_INTERRUPT
            return kFalloCancelada;
    }
    return std::nullopt;
}

std::optional<std::string> CausaTexto(const std::string& texto) {
    const std::vector<std::pair<const char*, const char*>> causas{
        {"database is locked", kFalloOcupada}, {"readonly", kFalloSoloLectura},
        {"disk is full", kFalloDiscoLleno},    {"file is not a database", kFalloCorrupta},
        {"malformed", kFalloCorrupta},         {"unable to open", kFalloNoAbre}};
    // The search is case-sensitive and the first fragment found wins, so the table's order counts
    // for a text that holds two.
    for (const auto& [trozo, causa] : causas)
        if (texto.find(trozo) != std::string::npos) return causa;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CausaFalloSqlite(long numero, const std::string& texto) {
    // A code missing from the table gives nullopt even if the text would match.
    if (numero != 0 && !NumeroPropio(numero)) return CausaCodigo(numero);
    return CausaTexto(texto);
}

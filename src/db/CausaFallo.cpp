#include "db/CausaFallo.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "db/ODatabase.h"

namespace {

constexpr const char* kOcupada =
    "La base de datos está ocupada: otra conexión la tiene bloqueada. Inténtelo más tarde.";
constexpr const char* kSoloLectura =
    "La base de datos es de solo lectura: no se puede escribir en ella (permisos del archivo "
    "o de su carpeta).";
constexpr const char* kDiscoLleno =
    "El disco está lleno: no se puede escribir en la base de datos.";
constexpr const char* kConexionPerdida =
    "Se ha perdido la conexión con el servidor de la base de datos.";
constexpr const char* kCorrupta =
    "El archivo de la base de datos está dañado o no es una base de datos (use «bd comprobar»).";
constexpr const char* kNoAbre = "No se puede abrir el archivo de la base de datos.";
constexpr const char* kES = "Error de entrada/salida al leer o escribir la base de datos.";
constexpr const char* kCancelada = "La consulta ha sido cancelada.";
constexpr const char* kSinPermiso =
    "El usuario no tiene permiso para esa operación en la base de datos.";
constexpr const char* kSinContrasena =
    "El servidor pide una contraseña y no se ha dado ninguna (variable TRAZALIA_DB_PASSWORD).";
constexpr const char* kContrasena = "El servidor rechaza el usuario o la contraseña.";
constexpr const char* kSinServidor =
    "No se puede conectar con el servidor: no responde o no acepta conexiones en esa dirección.";
constexpr const char* kSinBase = "No existe esa base de datos en el servidor.";
constexpr const char* kSinPrincipal =
    "No se puede escribir en la colección: la base de datos principal no responde.";

// The number the PostgreSQL backend records when libpq gives no SQLSTATE.
constexpr long kSinSqlstate = 58000;

// SQLite's primary result codes; the extended ones keep them in the low byte.
std::optional<std::string> CausaSqlite(long numero) {
    switch (numero & 0xFF) {
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            return kOcupada;
        case 8:  // SQLITE_READONLY
            return kSoloLectura;
        case 13:  // SQLITE_FULL
            return kDiscoLleno;
        case 11:  // SQLITE_CORRUPT
        case 26:  // SQLITE_NOTADB
            return kCorrupta;
        case 14:  // SQLITE_CANTOPEN
            return kNoAbre;
        case 10:  // SQLITE_IOERR
            return kES;
        case 3:   // SQLITE_PERM
        case 23:  // SQLITE_AUTH
            return kSinPermiso;
        case 9:  // SQLITE_INTERRUPT
            return kCancelada;
    }
    return std::nullopt;
}

// The number of a SQLSTATE as the PostgreSQL backend records it.
long Sqlstate(const std::string& estado) {
    if (estado.find_first_not_of("0123456789") == std::string::npos) return std::stol(estado);
    return 1000000 + std::stol(estado, nullptr, 36);
}

std::optional<std::string> CausaSqlstate(long numero) {
    const std::vector<std::pair<const char*, const char*>> causas{
        {"55P03", kOcupada},         {"40P01", kOcupada},         {"25006", kSoloLectura},
        {"53100", kDiscoLleno},      {"57014", kCancelada},       {"42501", kSinPermiso},
        {"57P01", kConexionPerdida}, {"57P02", kConexionPerdida}, {"08000", kConexionPerdida},
        {"08003", kConexionPerdida}, {"08006", kConexionPerdida}, {"28P01", kContrasena},
        {"3D000", kSinBase},         {"XX001", kCorrupta},        {"58030", kES}};
    for (const auto& [estado, causa] : causas)
        if (Sqlstate(estado) == numero) return causa;
    return std::nullopt;
}

bool Contiene(const std::string& texto, const char* trozo) {
    return texto.find(trozo) != std::string::npos;
}

// libpq reports a failed log-on or a dropped link as text, without a SQLSTATE.
std::optional<std::string> CausaTextoPostgresql(const std::string& texto) {
    const std::vector<std::pair<const char*, const char*>> causas{
        {"no password supplied", kSinContrasena},
        {"password authentication failed", kContrasena},
        {"authentication failed", kContrasena},
        {"does not exist", kSinBase},
        {"server closed the connection", kConexionPerdida},
        {"no connection to the server", kConexionPerdida},
        {"terminating connection", kConexionPerdida},
        {"could not receive data", kConexionPerdida},
        {"could not send data", kConexionPerdida},
        {"Connection refused", kSinServidor},
        {"could not translate host name", kSinServidor},
        {"timeout expired", kSinServidor},
        {"No such file or directory", kSinServidor},
        {"canceling statement due to user request", kCancelada},
        {"No space left on device", kDiscoLleno}};
    for (const auto& [trozo, causa] : causas)
        if (Contiene(texto, trozo)) return causa;
    return std::nullopt;
}

// The log-on of a SQLite file fails before a connection records a number.
std::optional<std::string> CausaTextoSqlite(const std::string& texto) {
    const std::vector<std::pair<const char*, const char*>> causas{
        {"database is locked", kOcupada}, {"readonly", kSoloLectura},
        {"disk is full", kDiscoLleno},    {"file is not a database", kCorrupta},
        {"malformed", kCorrupta},         {"unable to open", kNoAbre}};
    for (const auto& [trozo, causa] : causas)
        if (Contiene(texto, trozo)) return causa;
    return std::nullopt;
}

bool NumeroPropio(long numero) {
    return numero == ODatabase::kLogonFallido ||
           (numero >= ODatabase::kErrorSinConexion && numero <= ODatabase::kErrorSinPrincipal);
}

}  // namespace

std::optional<std::string> CausaFallo(const std::string& backend, long numero,
                                      const std::string& texto) {
    if (numero == ODatabase::kErrorSinPrincipal) return kSinPrincipal;
    if (backend == "postgresql") {
        if (auto causa = CausaSqlstate(numero)) return causa;
        // Only a failure without a SQLSTATE of its own is known by its text.
        if (numero == 0 || numero == kSinSqlstate) return CausaTextoPostgresql(texto);
        return std::nullopt;
    }
    if (numero != 0 && !NumeroPropio(numero)) return CausaSqlite(numero);
    return CausaTextoSqlite(texto);
}

std::string ExplicarFallo(const std::string& backend, long numero, const std::string& texto) {
    if (NumeroPropio(numero)) return texto;
    const auto causa = CausaFallo(backend, numero, texto);
    return (causa ? *causa : std::string("Error de la base de datos.")) + "\nDetalle: " + texto;
}

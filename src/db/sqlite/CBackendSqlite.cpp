#include "db/sqlite/CBackendSqlite.h"

// SOCI wraps the SQLite C API in the namespace sqlite_api.
#include <soci/sqlite3/soci-sqlite3.h>

#include <memory>
#include <random>

#include "db/sqlite/CBloqueoFicheroSqlite.h"
#include "db/sqlite/CCancelacionSqlite.h"

using namespace sqlite_api;

namespace {

constexpr int kEsperaOcupadaMs = 10000;

// SOCI reads "key=value" options only when the text holds an '='; otherwise
// the whole text is the file name, which keeps any path usable.
std::string TextoConexion(const std::string& ruta) {
    if (ruta.find('=') == std::string::npos) return ruta;
    return "db=\"" + ruta + "\"";
}

// SOCI does not export the type information of its backend classes, which the
// sanitizer's check of this downcast would need.
__attribute__((no_sanitize("vptr"))) sqlite3* Nativa(soci::session& sesion) {
    return static_cast<soci::sqlite3_session_backend*>(sesion.get_backend())->conn_;
}

// A random positive 31-bit number: unique among the connections that work on
// one file at the same time, and readable as an integer column.
long long NuevoIdSesion() {
    std::random_device azar;
    std::uniform_int_distribution<long long> rango(1, 2147483646);
    return rango(azar);
}

void FuncionUserenv(sqlite3_context* contexto, int, sqlite3_value** argumentos) {
    const unsigned char* pedido = sqlite3_value_text(argumentos[0]);
    if (pedido && sqlite3_stricmp(reinterpret_cast<const char*>(pedido), "SESSIONID") == 0) {
        sqlite3_result_int64(contexto, *static_cast<long long*>(sqlite3_user_data(contexto)));
        return;
    }
    sqlite3_result_null(contexto);
}

void RegistrarUserenv(sqlite3* conexion) {
    auto* id = new long long(NuevoIdSesion());
    sqlite3_create_function_v2(conexion, "USERENV", 1, SQLITE_UTF8, id, FuncionUserenv, nullptr,
                               nullptr, [](void* dato) { delete static_cast<long long*>(dato); });
}

int EsperarOcupada(void* espera, int intento) {
    return static_cast<CEsperaOcupada*>(espera)->Esperar(intento) ? 1 : 0;
}

int AlConfirmar(void* espera) {
    static_cast<CEsperaOcupada*>(espera)->Reanudar();
    return 0;  // the commit goes on
}

void Exigir(sqlite3* conexion, int resultado, const char* contexto) {
    if (resultado != SQLITE_OK)
        throw soci::sqlite3_soci_error(std::string(contexto) + ": " + sqlite3_errmsg(conexion),
                                       resultado);
}

struct Finalizar {
    void operator()(sqlite3_stmt* sentencia) const { sqlite3_finalize(sentencia); }
};

[[noreturn]] void Fallar(sqlite3* conexion, int resultado) {
    throw soci::sqlite3_soci_error(sqlite3_errmsg(conexion), resultado);
}

void LeerFila(sqlite3_stmt* s, FormaFilas forma, FilaCruda& fila) {
    // A text's bytes as stored, like a blob's: asked for as text, each
    // would be copied to end it with a NUL the view does not need. Only an
    // empty value, which has no bytes, may be a NULL.
    for (int t = 0; t < forma.textos; ++t) {
        const auto* texto = static_cast<const char*>(sqlite3_column_blob(s, t));
        fila.textoNulo[t] = texto == nullptr && sqlite3_column_type(s, t) == SQLITE_NULL;
        fila.textos[t] =
            texto ? std::string_view(texto, sqlite3_column_bytes(s, t)) : std::string_view();
    }
    // Each column call takes the connection's lock: the type is asked only
    // of a zero, which is what NULL reads as.
    for (int e = 0; e < forma.enteros; ++e) {
        const int i = forma.textos + e;
        fila.enteros[e] = sqlite3_column_int64(s, i);
        fila.enteroNulo[e] = fila.enteros[e] == 0 && sqlite3_column_type(s, i) == SQLITE_NULL;
    }
}

}  // namespace

CBackendSqlite::CBackendSqlite(const std::string& ruta)
    : espera_(std::chrono::milliseconds(kEsperaOcupadaMs)),
      sesion_(*soci::factory_sqlite3(), TextoConexion(ruta)) {
    sqlite3* conexion = Nativa(sesion_);
    sqlite3_extended_result_codes(conexion, 1);
    Exigir(conexion, sqlite3_busy_handler(conexion, EsperarOcupada, &espera_), "busy handler");
    sqlite3_commit_hook(conexion, AlConfirmar, &espera_);
    // Reading the schema first makes a file that is not a database fail here.
    Exigir(conexion, sqlite3_exec(conexion, "PRAGMA schema_version", nullptr, nullptr, nullptr),
           "no es una base de datos SQLite");
    sqlite3_exec(conexion, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    // Without it a damaged page whose cells point outside it reads as an empty
    // one: a listing or a search would answer "nothing" instead of failing.
    sqlite3_exec(conexion, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr);
    // A search reads Punto and rewrites the working tables over and over: with
    // the default 2 MiB cache a collection of thousands of images goes back to
    // the file for pages it has just read.
    sqlite3_exec(conexion, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    // A search reads the whole collection: mapped, its pages are read in
    // place instead of copied through the page cache.
    sqlite3_exec(conexion, "PRAGMA mmap_size=1073741824", nullptr, nullptr, nullptr);
    // The sorts and lists a search's statements build (GROUP BY, IN over
    // PuntoCons) stay in memory instead of going through temporary files.
    sqlite3_exec(conexion, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
    // A search writes tens of megabytes into the working tables; checkpointing
    // every 4 MiB (the default) copied the same pages back into the file
    // dozens of times a search. The log is kept at 64 MiB once checkpointed.
    sqlite3_exec(conexion, "PRAGMA wal_autocheckpoint=16384", nullptr, nullptr, nullptr);
    sqlite3_exec(conexion, "PRAGMA journal_size_limit=67108864", nullptr, nullptr, nullptr);
    RegistrarUserenv(conexion);
}

std::vector<std::string> CBackendSqlite::InicioTransaccionExclusiva() const {
    return {"BEGIN IMMEDIATE"};
}

// A statement left unfinished would keep its read transaction, and with it an
// old snapshot, until it runs again.
__attribute__((no_sanitize("vptr"))) void CBackendSqlite::Terminar(soci::statement& sentencia) {
    sqlite3_reset(static_cast<soci::sqlite3_statement_backend*>(sentencia.get_backend())->stmt_);
}

// Outside a transaction the script gets its own, so that it installs whole or
// not at all; inside one, the caller's transaction decides.
void CBackendSqlite::EjecutarGuion(const std::string& guion) {
    sqlite3* conexion = Nativa(sesion_);
    bool propia = sqlite3_get_autocommit(conexion) != 0;
    if (propia)
        Exigir(conexion, sqlite3_exec(conexion, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
               "BEGIN");
    char* mensaje = nullptr;
    int resultado = sqlite3_exec(conexion, guion.c_str(), nullptr, nullptr, &mensaje);
    if (resultado == SQLITE_OK && propia)
        resultado = sqlite3_exec(conexion, "COMMIT", nullptr, nullptr, &mensaje);
    if (resultado == SQLITE_OK) return;
    std::string texto = mensaje ? mensaje : sqlite3_errstr(resultado);
    sqlite3_free(mensaje);
    if (propia && !sqlite3_get_autocommit(conexion))
        sqlite3_exec(conexion, "ROLLBACK", nullptr, nullptr, nullptr);
    throw soci::sqlite3_soci_error(texto, resultado);
}

long CBackendSqlite::NumeroError(const soci::soci_error& error) const {
    if (const auto* propio = dynamic_cast<const soci::sqlite3_soci_error*>(&error))
        if (propio->result() != 0) return propio->result();
    return SQLITE_ERROR;
}

std::unique_ptr<CCancelacion> CBackendSqlite::Cancelacion() {
    return std::make_unique<CCancelacionSqlite>(Nativa(sesion_));
}

std::unique_ptr<CBloqueoBusqueda> CBackendSqlite::BloqueoBusqueda(ODatabase& db) const {
    return std::make_unique<CBloqueoFicheroSqlite>(db);
}

// The journal mode is written into the file: only a collection gets it.
// WAL needs a writable folder; a read-only collection still opens.
void CBackendSqlite::AdoptarColeccion() {
    sqlite3_exec(Nativa(sesion_), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
}

std::unique_ptr<CBackend> AbrirSqlite(const std::string& ruta) {
    return std::make_unique<CBackendSqlite>(ruta);
}

// sqlite3_step straight into the row: SOCI's rowset converts every value
// through its own holders, which costs more than SQLite's read of the index.
void CBackendSqlite::LeerFilasCrudas(const std::string& sql, FormaFilas forma,
                                     const AlLeerFila& alLeer) {
    sqlite3* conexion = Nativa(sesion_);
    sqlite3_stmt* preparada = nullptr;
    if (const int r = sqlite3_prepare_v2(conexion, sql.c_str(), -1, &preparada, nullptr))
        Fallar(conexion, r);
    const std::unique_ptr<sqlite3_stmt, Finalizar> sentencia(preparada);
    // Held across the whole read: each column call then re-enters a lock its
    // thread already holds instead of taking it anew.
    sqlite3_mutex* cerrojo = sqlite3_db_mutex(conexion);
    sqlite3_mutex_enter(cerrojo);
    const std::unique_ptr<sqlite3_mutex, decltype(&sqlite3_mutex_leave)> soltar(
        cerrojo, &sqlite3_mutex_leave);
    FilaCruda fila;
    for (;;) {
        const int r = sqlite3_step(preparada);
        if (r == SQLITE_DONE) return;
        if (r != SQLITE_ROW) Fallar(conexion, r);
        LeerFila(preparada, forma, fila);
        alLeer(fila);
    }
}

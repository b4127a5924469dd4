#include "db/postgresql/CBackendPostgresql.h"

#include <soci/postgresql/soci-postgresql.h>

#include <map>

#include "db/ODatabase.h"
#include "db/postgresql/CBloqueoAsesorPostgresql.h"
#include "db/postgresql/CCancelacionPostgresql.h"
#include "db/postgresql/CopiaPostgresql.h"
#include "db/postgresql/ServidoresPostgresql.h"

namespace {

// Any constant shared by every Trazalia client: the key of the advisory lock
// that orders writer transactions.
constexpr const char* kBloqueoEscritores = "SELECT pg_advisory_xact_lock(7313001)";
constexpr const char* kEsperaConexionSegundos = "10";
// A search's queries sort and hash the candidates' points of a whole phase:
// with the server's default 4 MB they spill to disk (a phase-1 query on
// 100,000 images merged 22 MB of sort runs). A server set higher keeps its
// own value.
constexpr const char* kMemoriaDeTrabajo =
    "SELECT set_config('work_mem', '64MB', false) "
    "WHERE pg_size_bytes(current_setting('work_mem')) < pg_size_bytes('64MB')";

// SOCI does not export the type information of its backend classes, which the
// sanitizer's check of this downcast would need.
__attribute__((no_sanitize("vptr"))) PGconn* Nativa(soci::session& sesion) {
    return static_cast<soci::postgresql_session_backend*>(sesion.get_backend())->conn_;
}

void NingunAviso(void*, const char*) {}

constexpr std::pair<const char*, const char*> kVigilanciaTcp[] = {{"keepalives", "1"},
                                                                  {"keepalives_idle", "10"},
                                                                  {"keepalives_interval", "5"},
                                                                  {"keepalives_count", "3"},
                                                                  {"tcp_user_timeout", "30000"}};

// A client that dies (kill -9, a closed terminal) leaves its statement
// running on the server until it next writes to the client: the server then
// looks every few seconds whether the client is still there, and ends the
// statement if not. Servers before 14 do not know the setting; the session
// goes on without it.
constexpr const char* kComprobarCliente =
    "SELECT set_config('client_connection_check_interval', '5s', false) "
    "WHERE current_setting('server_version_num')::int >= 140000";

// The searches of a session wait for its commits' WAL position on a standby:
// a commit that returned before its WAL was written would leave them waiting
// for a position the primary has not sent. A server's stronger setting stays.
constexpr const char* kConfirmacionLocal =
    "SELECT set_config('synchronous_commit', 'local', false) "
    "WHERE current_setting('synchronous_commit') = 'off'";

}  // namespace

std::string TextoConexionPostgresql(const std::string& conexion, const std::string& usuario,
                                    const std::string& contrasena) {
    auto leidas = LeerOpcionesConexion(conexion);
    if (!leidas) return "";
    OpcionesConexion& opciones = *leidas;
    if (!usuario.empty()) opciones["user"] = usuario;
    if (!contrasena.empty()) opciones["password"] = contrasena;
    opciones.try_emplace("connect_timeout", kEsperaConexionSegundos);
    // A server that stops answering (a frozen host, a cut network) is known
    // within half a minute instead of never: the statement then fails as a
    // lost connection. A connection string's own values win.
    for (const auto& [clave, valor] : kVigilanciaTcp) opciones.try_emplace(clave, valor);
    return TextoDeOpciones(opciones);
}

CBackendPostgresql::CBackendPostgresql(const std::string& textoConexion, Rol rol)
    : sesion_(*soci::factory_postgresql(), textoConexion), rol_(rol) {
    PQsetNoticeProcessor(Nativa(sesion_), NingunAviso, nullptr);
    PQclear(PQexec(Nativa(sesion_), kMemoriaDeTrabajo));
    PQclear(PQexec(Nativa(sesion_), kComprobarCliente));
    if (rol_ == Rol::Principal) PQclear(PQexec(Nativa(sesion_), kConfirmacionLocal));
}

std::vector<std::string> CBackendPostgresql::InicioTransaccionExclusiva() const {
    return {"BEGIN", kBloqueoEscritores};
}

void CBackendPostgresql::EjecutarGuion(const std::string& guion) {
    PGresult* resultado = PQexec(Nativa(sesion_), guion.c_str());
    ExecStatusType estado = PQresultStatus(resultado);
    if (estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK) {
        PQclear(resultado);
        return;
    }
    std::string texto = PQresultErrorMessage(resultado);
    const char* sqlstate = PQresultErrorField(resultado, PG_DIAG_SQLSTATE);
    std::string estadoSql = sqlstate ? sqlstate : "58000";
    PQclear(resultado);
    throw soci::postgresql_soci_error(texto, estadoSql.c_str());
}

// The write role's primary is gone when its link is (a dead server, a
// terminated session), or when a standby stands in for it and refuses to write.
bool CBackendPostgresql::SinPrincipal(const std::string& sqlstate) const {
    if (rol_ == Rol::Unico) return false;
    if (PQstatus(ConexionNativa()) == CONNECTION_BAD || sqlstate.rfind("08", 0) == 0 ||
        sqlstate.rfind("57P0", 0) == 0)
        return true;
    return rol_ == Rol::SinPrincipal && sqlstate == "25006";
}

// SQLSTATE codes of digits read as their decimal value, others in base 36
// above every decimal one, so that each code keeps its own number.
long CBackendPostgresql::NumeroError(const soci::soci_error& error) const {
    const auto* propio = dynamic_cast<const soci::postgresql_soci_error*>(&error);
    std::string estado = propio ? propio->sqlstate() : "";
    if (SinPrincipal(estado)) return ODatabase::kErrorSinPrincipal;
    if (!propio) return 58000;
    if (estado.empty() ||
        estado.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
        return 58000;
    if (estado.find_first_not_of("0123456789") == std::string::npos)
        return std::stol(estado) == 0 ? 58000 : std::stol(estado);
    return 1000000 + std::stol(estado, nullptr, 36);
}

std::unique_ptr<CCancelacion> CBackendPostgresql::Cancelacion() {
    return std::make_unique<CCancelacionPostgresql>(Nativa(sesion_));
}

PGconn* CBackendPostgresql::ConexionNativa() const {
    return Nativa(const_cast<soci::session&>(sesion_));
}

std::string CBackendPostgresql::Servidor() {
    PGconn* conexion = ConexionNativa();
    const char* host = PQhost(conexion);
    const char* puerto = PQport(conexion);
    return std::string(host ? host : "") + ":" + (puerto ? puerto : "");
}

std::unique_ptr<CBloqueoBusqueda> CBackendPostgresql::BloqueoBusqueda(ODatabase& db) const {
    return std::make_unique<CBloqueoAsesorPostgresql>(db);
}

std::unique_ptr<CBackend> AbrirEscrituraPostgresql(const std::string& texto) {
    try {
        return std::make_unique<CBackendPostgresql>(texto + "target_session_attrs=read-write",
                                                    CBackendPostgresql::Rol::Principal);
    } catch (const soci::soci_error&) {
        try {
            return std::make_unique<CBackendPostgresql>(
                texto + "target_session_attrs=prefer-standby",
                CBackendPostgresql::Rol::SinPrincipal);
        } catch (const soci::soci_error&) {
        }
        throw;
    }
}

std::unique_ptr<CBackend> AbrirPostgresql(const std::string& conexion, const std::string& usuario,
                                          const std::string& contrasena) {
    std::string texto = TextoConexionPostgresql(conexion, usuario, contrasena);
    if (texto.empty()) throw soci::soci_error("Texto de conexión PostgreSQL incorrecto.");
    const auto opciones = LeerOpcionesConexion(conexion);
    if (opciones && VariosServidores(*opciones)) return AbrirEscrituraPostgresql(texto);
    return std::make_unique<CBackendPostgresql>(texto);
}

void CBackendPostgresql::LeerFilasCrudas(const std::string& sql, FormaFilas forma,
                                         const AlLeerFila& alLeer) {
    LeerCopiaPostgresql(Nativa(sesion_), sql, forma, alLeer);
}

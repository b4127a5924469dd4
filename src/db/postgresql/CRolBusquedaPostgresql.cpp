/*
 * Picks the connection a search runs on: a read connection of its own, opened on demand and kept,
 * or the caller's write connection when that one is missing or too far behind. The public methods
 * that use shared state hold mutex_ throughout and reach the read connection through Lectura,
 * which relies on that lock. A write position stays in pendiente_ from one Preparar to the next
 * until the read server has applied it.
 */
#include "db/postgresql/CRolBusquedaPostgresql.h"

#include <chrono>
#include <thread>

#include "db/CBackend.h"
#include "db/postgresql/EstadoPostgresql.h"

namespace {

// How often a standby is asked whether it has replayed far enough: a few
// milliseconds keep the wait close to the replay itself for a query of
// microseconds.
constexpr auto kSondeo = std::chrono::milliseconds(3);

// The position is tested before the deadline, so a server already up to date costs no sleep, and a
// lost connection ends the wait early instead of using up the limit.
bool Alcanzar(ODatabase& lectura, const std::string& lsn) {
    const auto limite =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(ODatabase::kEsperaReplicaMs);
    while (!HaAplicado(lectura, lsn)) {
        if (std::chrono::steady_clock::now() >= limite || ConexionPerdida(lectura)) return false;
        std::this_thread::sleep_for(kSondeo);
    }
    return true;
}

}  // namespace

CRolBusquedaPostgresql::CRolBusquedaPostgresql(OpcionesConexion opciones, std::string usuario,
                                               std::string contrasena)
    : opciones_(std::move(opciones)),
      usuario_(std::move(usuario)),
      contrasena_(std::move(contrasena)),
      azar_(std::random_device{}()) {}

ODatabase* CRolBusquedaPostgresql::Lectura() {
    if (lectura_) return lectura_.get();
    // Works on a copy: the shuffle and the changed target_session_attrs must not reach the stored
    // options.
    OpcionesConexion opciones = opciones_;
    BarajarServidores(opciones, azar_);
    opciones["target_session_attrs"] = "prefer-standby";
    auto lectura = std::make_unique<ODatabase>();
    if (lectura->Open(TextoDeOpciones(opciones), usuario_, contrasena_) != 0) return nullptr;
    // Stored only once open, so after a failure the next call tries again with a new shuffle.
    lectura_ = std::move(lectura);
    return lectura_.get();
}

ODatabase::ConexionBusqueda CRolBusquedaPostgresql::Preparar(ODatabase& escritura, bool escrito) {
    std::lock_guard bloqueo(mutex_);
    // A newer position replaces the pending one, since a server that has replayed the later has
    // replayed the earlier too.
    if (escrito)
        if (auto lsn = PosicionEscrita(escritura)) pendiente_ = std::move(lsn);
    ODatabase* lectura = Lectura();
    // No server for the role: the search on the write connection tells why.
    if (!lectura) return {&escritura, ""};
    if (!pendiente_ || Alcanzar(*lectura, *pendiente_)) {
        pendiente_.reset();
        return {lectura, ""};
    }
    // pendiente_ is kept here, so the next search checks it again even when nothing new was
    // written.
    return {&escritura, kAvisoPrincipal};
}

bool CRolBusquedaPostgresql::Recuperar(ODatabase& usada) {
    std::lock_guard bloqueo(mutex_);
    if (!ConexionPerdida(usada)) return false;
    // This may destroy usada itself: the caller must drop that reference and get the new
    // connection from Preparar.
    lectura_.reset();
    return Lectura() != nullptr;
}

std::vector<EstadoRol> CRolBusquedaPostgresql::Estado(ODatabase& escritura) {
    std::lock_guard bloqueo(mutex_);
    EstadoRol escrituras = EstadoServidor(escritura, "Escrituras", nullptr);
    ODatabase* principal = &escritura;
    if (escrituras.replica) {
        escrituras =
            EstadoRol{"Escrituras", "", false, {}, {}, "la base de datos principal no responde"};
        principal = nullptr;
    }
    ODatabase* lectura = Lectura();
    EstadoRol busquedas =
        lectura ? EstadoServidor(*lectura, "Búsquedas", principal)
                : EstadoRol{"Búsquedas", "", false, {}, {}, "ningún servidor responde"};
    return {escrituras, busquedas};
}

std::unique_ptr<CRolBusqueda> RolBusquedaPostgresql(const std::string& conexion,
                                                    const std::string& usuario,
                                                    const std::string& contrasena) {
    auto opciones = LeerOpcionesConexion(conexion);
    if (!opciones || !VariosServidores(*opciones)) return nullptr;
    return std::make_unique<CRolBusquedaPostgresql>(std::move(*opciones), usuario, contrasena);
}

#include "session/CSesion.h"

#include "collection/GruposTemporales.h"
#include "db/AbrirColeccion.h"
#include "db/DestinoBd.h"
#include "db/FalloConexion.h"
#include "db/fsql/ServidorFSQL.h"
#include "settings/COpciones.h"

CSesion::~CSesion() { Cerrar(); }

std::optional<FalloOperacion> CSesion::Abrir(const COpciones& o, Recogida recogida) {
    Cerrar();
    auto fallo = Instalar(AbrirColeccion(db_, o.baseDatos, o.usuario, o.contrasena));
    // Best effort: a read-only collection or a standby still opens, and the
    // leftovers stay out of every listing and search until a writer opens it.
    if (!fallo && recogida == Recogida::GruposHuerfanos) RecogerGruposTemporalesHuerfanos(db_);
    return fallo;
}

std::optional<FalloOperacion> CSesion::AbrirVacia(const COpciones& o) {
    Cerrar();
    return Instalar(db_.Open(o.baseDatos, o.usuario, o.contrasena, ODatabase::ArchivoNuevo::Crear));
}

// Registered after the log-on too: registrations survive a new log-on, and the
// server's block text is the connected backend's.
std::optional<FalloOperacion> CSesion::Instalar(int estado) {
    if (estado != 0) return FalloDeLaConexion(db_, {db_.GetErrorText(), IconoMensaje::Stop});
    InstalarServidorFSQL(db_);
    return std::nullopt;
}

void CSesion::Cerrar() {
    if (!db_.IsOpen()) return;
    db_.ExecuteSQL(kBloqueFSQLFin);
    db_.Close();
}

bool CSesion::PideContrasena(const COpciones& o) {
    return o.contrasena.empty() && ResolverDestino(o.baseDatos).tipo == DestinoBd::Tipo::Postgresql;
}

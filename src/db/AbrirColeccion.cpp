#include "db/AbrirColeccion.h"

#include <mutex>

#include "db/CEsquema.h"
#include "db/CambiosColeccion.h"
#include "db/DestinoBd.h"
#include "db/ODatabase.h"
#include "db/ODatabaseImpl.h"
#include "db/PuntosImagen.h"
#include "db/TablaAjustesGrupo.h"

namespace {

// Installs the schema into the default database while it holds none of the
// tables. Another process may install it at the same moment: what counts is
// that the schema is there afterwards. Returns why the log-on fails if not.
std::string PrepararPorDefecto(ODatabase& db, const DestinoBd& destino) {
    if (destino.crearSiFalta && CEsquema::Vacia(db) && CEsquema::Instalar(db) != 0)
        return "No se pudo crear la base de datos por defecto: " + db.GetErrorText();
    return "La base de datos no tiene las tablas de Trazalia.";
}

}  // namespace

int AbrirColeccion(ODatabase& db, const std::string& baseDatos, const std::string& usuario,
                   const std::string& contrasena) {
    ODatabase::Impl& impl = ODatabase::Impl::De(db);
    std::lock_guard bloqueo(impl.mutex);
    if (int estado = db.Open(baseDatos, usuario, contrasena)) return estado;
    // The destination Open resolved: the name is resolved once per log-on.
    const std::string motivo = PrepararPorDefecto(db, impl.logon->destino);
    if (!CEsquema::Presente(db)) {
        // A probe the database itself failed (damaged, timed out, its server
        // lost) tells nothing about the tables: its cause is the reason.
        const std::string causa = db.FalloDeLaBase() ? db.ExplicarError() : motivo;
        db.Close();
        return impl.AnotarError(ODatabase::kLogonFallido, causa);
    }
    impl.backend->AdoptarColeccion();
    // A collection made before the change counter gets it, where it may be written.
    AsegurarContadorCambios(db);
    // And the packed points, and the table of the groups' analysis settings.
    AsegurarPuntosImagen(db);
    AsegurarTablaAjustesGrupo(db);
    impl.AnotarExito();  // the probes of missing tables left their failures
    return 0;
}

/*
 * Judges a database by probe SELECTs, looking only at whether they open, and installs the schema
 * from the dialect's scripts. Instalar goes ahead only when Vacia finds none of the tables, so a
 * database holding just some of them is neither Presente nor Vacia and is refused.
 */
#include "db/CEsquema.h"

#include <array>
#include <string>

#include "db/CDialecto.h"
#include "db/ODatabase.h"
#include "db/ODatabaseImpl.h"
#include "db/ODynaset.h"

namespace {

constexpr std::array<const char*, 8> kTablas = {"Grupo",  "Imagen",    "Punto",      "PuntoCons",
                                                "PuntoM", "Resultado", "FSQL_QUERY", "FAM"};

bool Responde(ODatabase& db, const std::string& select) {
    ODynaset consulta;
    return consulta.Open(db, select) == 0;
}

bool Existe(ODatabase& db, const char* tabla) {
    return Responde(db, db.Dialecto().ExisteTabla(tabla));
}

}  // namespace

bool CEsquema::Presente(ODatabase& db) {
    for (const char* tabla : kTablas)
        if (!Existe(db, tabla)) return false;
    // WHERE 1 = 0 asks for no rows, so an empty view still passes as long as the view and its
    // column exist.
    return Responde(db, "SELECT object_id FROM user_objects WHERE 1 = 0") &&
           Responde(db, "SELECT column_id FROM user_tab_columns WHERE 1 = 0") &&
           Responde(db, "SELECT USERENV('SESSIONID') AS id FROM FAM WHERE 1 = 0");
}

bool CEsquema::Vacia(ODatabase& db) {
    for (const char* tabla : kTablas)
        if (Existe(db, tabla)) return false;
    return true;
}

int CEsquema::Instalar(ODatabase& db) {
    if (!Vacia(db)) return kEsquemaPresente;
    if (int estado = db.ExecuteScript(
            db.Dialecto().GuionEsquema() + "\n" + db.Dialecto().GuionCambios() + "\n" +
            db.Dialecto().GuionPuntosImagen() + "\n" + db.Dialecto().GuionAjustes()))
        return estado;
    // Reached only once the scripts have succeeded; the lock is taken because the backend is used
    // directly here.
    ODatabase::Impl& impl = ODatabase::Impl::De(db);
    std::lock_guard bloqueo(impl.mutex);
    if (impl.backend) impl.backend->AdoptarColeccion();
    return 0;
}

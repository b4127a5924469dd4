/*
 * Probes for the table with a query that returns no rows, and runs its script only if that fails.
 */
#include "db/TablaAjustesGrupo.h"

#include "db/CDialecto.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"

void AsegurarTablaAjustesGrupo(ODatabase& db) {
    ODynaset prueba;
    if (prueba.Open(db, "SELECT GrNombre FROM AjustesGrupo WHERE 1 = 0") == 0) return;
    db.ExecuteScript(db.Dialecto().GuionAjustes());
}

/*
 * Turns FSQL texts into SQL and opens them, either at once on the search's own connection or
 * through readings spread over several connections. Both ways share one store of translations. A
 * query that fails to translate while a parallel reading is being filled raises no message there:
 * it surfaces when its rows are asked for by index and the plain Abrir tries it again.
 */
#include "search/CTraductorFSQL.h"

#include <algorithm>

#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "db/TraducirFSQL.h"
#include "search/CInterfazBusqueda.h"

CTraductorFSQL::CTraductorFSQL(ODatabase& db, CInterfazBusqueda& frente)
    : db_(db), frente_(frente) {}

// Looked up by the exact text. Only successes are stored, so a failed text is translated again on
// the next request.
bool CTraductorFSQL::Traducir(const std::string& fsql, std::string* sql) {
    const auto guardada = traducciones_.find(fsql);
    if (guardada != traducciones_.end()) {
        *sql = guardada->second;
        return true;
    }
    if (!TraducirFSQL(db_, fsql, sql)) return false;
    traducciones_.emplace(fsql, *sql);
    return true;
}

bool CTraductorFSQL::Abrir(const std::string& fsql, ODynaset* cursor) {
    std::string sql;
    if (!Traducir(fsql, &sql)) {
        // A translation that could not be stored failed for the database's reason.
        const std::string causa = db_.ExplicarError();
        frente_.Fallar({CausaFallo::Traduccion,
                        {std::string("Error en la traducción de la consulta.") +
                             (causa.empty() ? "" : "\n" + causa),
                         IconoMensaje::Stop}});
        return false;
    }
    if (cursor->Open(db_, sql) != 0) {
        frente_.Fallar({CausaFallo::BaseDeDatos, {db_.ExplicarError(), IconoMensaje::Advertencia}});
        return false;
    }
    return true;
}

// The calling connection counts as one reader, so 3 queries use at most 2 others even when otras
// is 4.
std::unique_ptr<CLecturasEnParalelo> CTraductorFSQL::LeerEnParalelo(
    const std::vector<std::string>& fsql, int otras) {
    // A single query gains nothing from another connection.
    auto lecturas = LeerSegunLleguen(std::min<int>(otras, static_cast<int>(fsql.size()) - 1));
    // Stopping at the first failure keeps each query's index equal to its position in fsql;
    // skipping it would shift the later ones.
    for (const std::string& texto : fsql)
        if (!Anadir(*lecturas, texto)) break;
    lecturas->Cerrar();
    return lecturas;
}

std::unique_ptr<CLecturasEnParalelo> CTraductorFSQL::LeerSegunLleguen(int otras) {
    return std::make_unique<CLecturasEnParalelo>(db_, otras);
}

// Translation happens here, on db_, and the readers receive finished SQL. After a false the caller
// must add no more, or the indexes would no longer match.
bool CTraductorFSQL::Anadir(CLecturasEnParalelo& lecturas, const std::string& fsql) {
    std::string sql;
    if (!Traducir(fsql, &sql)) return false;
    lecturas.Anadir(std::move(sql));
    return true;
}

// If the third of four queries could not be translated, lecturas holds two: indexes 0 and 1 are
// taken from it, while 2 and 3 are opened here one at a time. The rows are moved out to the
// caller.
std::unique_ptr<ODynaset> CTraductorFSQL::Abrir(CLecturasEnParalelo& lecturas, std::size_t i,
                                                const std::string& fsql) {
    if (i >= lecturas.Cuantas()) {
        auto cursor = std::make_unique<ODynaset>();
        if (!Abrir(fsql, cursor.get())) return nullptr;
        return cursor;
    }
    CLecturasEnParalelo::Lectura lectura = lecturas.Tomar(i);
    if (!lectura.error.empty()) {
        frente_.Fallar({CausaFallo::BaseDeDatos, {lectura.error, IconoMensaje::Advertencia}});
        return nullptr;
    }
    return std::move(lectura.filas);
}

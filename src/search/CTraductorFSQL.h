#pragma once
// Sends FSQL texts through the fuzzy SQL server and opens what it returns,
// reporting failures to the front end the way every engine query does.
// Within one search the same FSQL text is sent many times (the runs of the
// 1-improvement phases repeat their queries); its translation is kept, since
// it depends only on the text and the margins, which a search does not change.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "search/CLecturasEnParalelo.h"

class CInterfazBusqueda;
class ODatabase;
class ODynaset;

class CTraductorFSQL {
public:
    CTraductorFSQL(ODatabase& db, CInterfazBusqueda& frente);

    // Translates and opens the query. On failure shows "Error en la traducción
    // de la consulta." (stop icon) or the database's error text (warning icon)
    // and returns false.
    bool Abrir(const std::string& fsql, ODynaset* cursor);

    // Queries that do not depend on each other, translated here and run on
    // `otras` more connections as well (CLecturasEnParalelo); those after one
    // that cannot be translated are left to Abrir, which reports the failure
    // in its turn.
    std::unique_ptr<CLecturasEnParalelo> LeerEnParalelo(const std::vector<std::string>& fsql,
                                                        int otras);
    // The same for queries given one by one with Anadir: each is read as soon
    // as it is given. The caller closes the reading after the last.
    std::unique_ptr<CLecturasEnParalelo> LeerSegunLleguen(int otras);
    // Translates the query and gives it to `lecturas`. False when it cannot
    // be translated: that query and the later ones are then left to Abrir.
    bool Anadir(CLecturasEnParalelo& lecturas, const std::string& fsql);
    // Query i of `lecturas`, reported as Abrir reports it; Abrir(fsql) when
    // lecturas does not hold it. Null after a failure.
    std::unique_ptr<ODynaset> Abrir(CLecturasEnParalelo& lecturas, std::size_t i,
                                    const std::string& fsql);

private:
    bool Traducir(const std::string& fsql, std::string* sql);

    ODatabase& db_;
    CInterfazBusqueda& frente_;
    std::map<std::string, std::string> traducciones_;
};

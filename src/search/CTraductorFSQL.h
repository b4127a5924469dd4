#pragma once
// Sends FSQL texts through the fuzzy SQL server and opens what it returns,
// reporting failures to the front end the way every engine query does.
// Within one search the same FSQL text is sent many times (the runs of the
// 1-improvement phases repeat their queries); its translation is kept, since
// it depends only on the text and the margins, which a search does not change.

#include <map>
#include <string>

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

private:
    bool Traducir(const std::string& fsql, std::string* sql);

    ODatabase& db_;
    CInterfazBusqueda& frente_;
    std::map<std::string, std::string> traducciones_;
};

#pragma once
// Prepared statements of one connection kept by their text and the kinds of
// the values bound to them, so that a statement run again (a loop of inserts
// or deletes with parameters) is not parsed again. Least recently used
// statements are dropped beyond a fixed count. Not thread-safe: the owner
// serialises calls.

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/OParameterCollection.h"
#include "db/Soci.h"

// One prepared statement with the storage its parameters are bound to.
struct CSentenciaPreparada {
    std::vector<std::string> nombres;  // parameters named in the text
    std::vector<OValor> valores;       // bound by reference; same order as nombres
    std::unique_ptr<soci::statement> sentencia;
};

class CCacheSentencias {
public:
    static constexpr size_t kCapacidad = 64;

    // The entry for this text and these value kinds, or null.
    CSentenciaPreparada* Buscar(const std::string& clave);
    // Keeps the entry under clave and returns it; may drop the oldest one.
    CSentenciaPreparada* Guardar(const std::string& clave,
                                 std::unique_ptr<CSentenciaPreparada> sentencia);
    void Quitar(const std::string& clave);
    void Vaciar();

private:
    using Elemento = std::pair<std::string, std::unique_ptr<CSentenciaPreparada>>;
    std::list<Elemento> orden_;  // most recent first
    std::unordered_map<std::string, std::list<Elemento>::iterator> indice_;
};

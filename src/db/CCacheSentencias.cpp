/*
 * A list keeps the statements in order of use and a map finds each node by key, so both must
 * change together.
 */
#include "db/CCacheSentencias.h"

CSentenciaPreparada* CCacheSentencias::Buscar(const std::string& clave) {
    auto it = indice_.find(clave);
    if (it == indice_.end()) return nullptr;
    // Splicing moves the node without invalidating the iterator the index holds.
    orden_.splice(orden_.begin(), orden_, it->second);
    return it->second->second.get();
}

CSentenciaPreparada* CCacheSentencias::Guardar(const std::string& clave,
                                               std::unique_ptr<CSentenciaPreparada> sentencia) {
    // Replacing a key frees its place first, so a full cache evicts no other statement.
    Quitar(clave);
    if (orden_.size() >= kCapacidad) {
        indice_.erase(orden_.back().first);
        orden_.pop_back();
    }
    orden_.emplace_front(clave, std::move(sentencia));
    indice_[clave] = orden_.begin();
    return orden_.front().second.get();
}

void CCacheSentencias::Quitar(const std::string& clave) {
    auto it = indice_.find(clave);
    if (it == indice_.end()) return;
    orden_.erase(it->second);
    indice_.erase(it);
}

void CCacheSentencias::Vaciar() {
    indice_.clear();
    orden_.clear();
}

#include "search/memoria/CCacheInstantanea.h"

std::shared_ptr<const CInstantanea> CCacheInstantanea::Obtener(ODatabase& db, std::string* error) {
    std::lock_guard bloqueo(mutex_);
    // Read before the snapshot: a change made while it is read moves the
    // mark past the one kept, and the next search reads again.
    const std::optional<MarcaCambios> marca = LeerMarcaCambios(db);
    if (instantanea_ && marca && marca == marca_) return instantanea_;
    instantanea_ = CInstantanea::Leer(db, error);
    marca_ = instantanea_ ? marca : std::nullopt;
    ++lecturas_;
    return instantanea_;
}

int CCacheInstantanea::Lecturas() const {
    std::lock_guard bloqueo(mutex_);
    return lecturas_;
}

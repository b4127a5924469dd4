#pragma once
// The snapshot of the open collection kept between searches: a search takes
// the one kept while the collection's change mark (db/CambiosColeccion.h) is
// the one it was read at, and reads a new one when any process has
// registered, deleted or changed a group since, or when the connection is to
// another collection. A collection without a mark is read anew every time.
//
// Thread: any; one search at a time reads a new snapshot, the others wait
// for it.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "db/CambiosColeccion.h"
#include "search/memoria/CInstantanea.h"

class ODatabase;

class CCacheInstantanea {
public:
    // nullptr with *error when the snapshot cannot be read.
    std::shared_ptr<const CInstantanea> Obtener(ODatabase& db, std::string* error);
    // How many snapshots have been read (for tests and benches).
    int Lecturas() const;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const CInstantanea> instantanea_;
    std::optional<MarcaCambios> marca_;
    int lecturas_ = 0;
};

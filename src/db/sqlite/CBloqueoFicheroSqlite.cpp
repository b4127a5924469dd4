/*
 * Reserves the search by locking a file beside the main database without waiting, so a lock held
 * elsewhere gives Ocupada at once. The descriptor and the no-file flag hold the state between
 * calls; Liberar, which the destructor also runs, clears both.
 */
#include "db/sqlite/CBloqueoFicheroSqlite.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "db/ODatabase.h"
#include "db/ODynaset.h"

CBloqueoFicheroSqlite::CBloqueoFicheroSqlite(ODatabase& db) : db_(db) {}

CBloqueoFicheroSqlite::~CBloqueoFicheroSqlite() { Liberar(); }

CBloqueoBusqueda::Estado CBloqueoFicheroSqlite::Reservar(std::string* error) {
    // A repeated call must stop here: a second open of the file would conflict with this object's
    // own flock.
    if (descriptor_ >= 0 || sinFichero_) return Estado::Reservada;
    ODynaset cursor;
    if (cursor.Open(db_, "SELECT file FROM pragma_database_list WHERE name = 'main'") != 0) {
        *error = cursor.GetErrorText();
        return Estado::Fallo;
    }
    std::string fichero;
    cursor.GetFieldValue("file", &fichero);
    if (fichero.empty()) {
        sinFichero_ = true;
        return Estado::Reservada;
    }
    const std::string ruta = fichero + "-busqueda";
    const int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = ruta + ": " + std::strerror(errno);
        return Estado::Fallo;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close, which may overwrite errno.
        const int causa = errno;
        ::close(fd);
        if (causa == EWOULDBLOCK) return Estado::Ocupada;
        *error = ruta + ": " + std::strerror(causa);
        return Estado::Fallo;
    }
    descriptor_ = fd;
    return Estado::Reservada;
}

void CBloqueoFicheroSqlite::Liberar() {
    sinFichero_ = false;
    if (descriptor_ < 0) return;
    ::flock(descriptor_, LOCK_UN);
    ::close(descriptor_);
    descriptor_ = -1;
}

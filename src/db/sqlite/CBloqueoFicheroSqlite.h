#pragma once
// SQLite: an exclusive advisory lock (flock) on a file beside the database,
// "<database>-busqueda". The kernel drops it when the holder closes the file
// or dies. An in-memory or temporary database has no file and nobody to
// share it with, so it needs no lock.

#include "db/CBloqueoBusqueda.h"

class ODatabase;

class CBloqueoFicheroSqlite : public CBloqueoBusqueda {
public:
    explicit CBloqueoFicheroSqlite(ODatabase& db);
    ~CBloqueoFicheroSqlite() override;

    Estado Reservar(std::string* error) override;
    void Liberar() override;

private:
    ODatabase& db_;
    int descriptor_ = -1;
    bool sinFichero_ = false;
};

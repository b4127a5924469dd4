#pragma once
// The reservation of a database's working tables for one search. PuntoCons,
// PuntoM and the penalties in Imagen are shared by every connection, so a
// second search on the same database, from another process or connection,
// must not start while one runs. The reservation dies with its holder: a
// crashed process never leaves the database blocked. Each backend keeps its
// own kind; ODatabase::BloqueoBusqueda() gives the connection's.

#include <string>

class CBloqueoBusqueda {
public:
    enum class Estado { Reservada, Ocupada, Fallo };

    virtual ~CBloqueoBusqueda() = default;

    // Takes the reservation without waiting. On Fallo, *error says why.
    virtual Estado Reservar(std::string* error) = 0;
    // Gives it back; harmless when not held.
    virtual void Liberar() = 0;
};

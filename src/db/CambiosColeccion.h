#pragma once
// The collection's change counter (table CambiosColeccion): which collection
// this is, and how many registrations, deletions and group changes it has
// seen, from any process. A snapshot of the collection read at one mark is
// current for as long as the mark stays the same.

#include <optional>
#include <string>

class ODatabase;

struct MarcaCambios {
    long long coleccion = 0;
    long long contador = 0;
    bool operator==(const MarcaCambios&) const = default;
};

// The mark now; nullopt when the collection has no counter (it could not be
// given one) or it cannot be read.
std::optional<MarcaCambios> LeerMarcaCambios(ODatabase& db);
// The mark held in another table of the same two columns (one of the
// schema's own names); nullopt as above.
std::optional<MarcaCambios> LeerMarca(ODatabase& db, const std::string& tabla);

// True for Trazalia's own triggers (any letter case), unlike any other on its
// tables: those that move the counter, and those that keep the packed points
// (db/PuntosImagen.h) in step with Punto.
bool EsDisparadorDeCambios(const std::string& nombre);

// Gives the collection its counter when it has none (a collection made
// before it), where the connection may write. Harmless when present.
void AsegurarContadorCambios(ODatabase& db);

#pragma once
// The group a search looks in and the sigma and settings it analyses its
// example with, as the search dialogs preset them when they open and when the
// group changes.

#include <optional>
#include <string>

class COpciones;
class ODatabase;

// The sigma of a search over every group, or of a group that does not exist.
inline constexpr double kSigmaTodos = 3.00;

// The first group in name order, evaluar's temporary groups left out; empty
// when there is none, or when the collection could not be read: then
// db.ErrorNumber() is not 0 and the caller must stop with db.ExplicarError().
std::string GrupoPorDefecto(ODatabase& db);

// The group's sigma as shown, two decimals (2.456 gives 2.46); kSigmaTodos
// when `todos` is set, the group is empty or it does not exist. When the
// collection could not be read, db.ErrorNumber() is not 0 after the call.
double SigmaDeBusqueda(ODatabase& db, const std::string& grupo, bool todos);

// The settings an example is analysed with: the session's, with the group's
// own analysis settings in their place when one group is searched and it
// keeps them (collection/AjustesGrupo.h); with `todos`, the session's.
// nullopt when the collection could not be read (db.ExplicarError()).
std::optional<COpciones> AjustesDeBusqueda(ODatabase& db, const std::string& grupo, bool todos,
                                           const COpciones& sesion);

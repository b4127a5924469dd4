#pragma once
// The group a search looks in and the sigma and settings it analyses its
// example with, as the search dialogs preset them when they open and when the
// group changes.

#include <string>
#include <variant>

#include "settings/FalloOperacion.h"
#include "settings/Sigma.h"

class COpciones;
class ODatabase;

// The first group in name order, evaluar's temporary groups left out; empty
// when there is none. When the collection could not be read, its failure
// (collection/Grupos.h ListarGrupos), as for the two below.
std::variant<std::string, FalloOperacion> GrupoPorDefecto(ODatabase& db);

// The group's sigma as shown, two decimals (2.456 gives 2.46); kSigmaPorDefecto
// when `todos` is set, the group is empty or it does not exist.
std::variant<double, FalloOperacion> SigmaDeBusqueda(ODatabase& db, const std::string& grupo,
                                                     bool todos);

// The settings an example is analysed with: the session's, with the group's
// own analysis settings in their place when one group is searched and it
// keeps them (collection/AjustesGrupo.h); with `todos`, the session's.
std::variant<COpciones, FalloOperacion> AjustesDeBusqueda(ODatabase& db, const std::string& grupo,
                                                          bool todos, const COpciones& sesion);

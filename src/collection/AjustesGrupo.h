#pragma once
// The analysis settings a group keeps (table AjustesGrupo, one row per group
// that has its own): its images are registered with them and an example
// searched within the group is analysed with them. A group without a row
// uses the session's settings, as every group did before groups kept any.
// Every name goes to the database as a bound parameter.

#include <optional>
#include <string>
#include <variant>

#include "settings/AjustesAnalisis.h"
#include "settings/FalloOperacion.h"

class COpciones;
class ODatabase;

struct AjustesDeGrupo {
    std::optional<AjustesAnalisis> propios;  // nullopt: the session's are used
};

// The group's settings. A collection that has no table for them (made before
// it, and opened where it may not be written) has none. When the database
// itself failed, its failure explained (CausaFallo::BaseDeDatos,
// falloDeLaBase).
std::variant<AjustesDeGrupo, FalloOperacion> LeerAjustesGrupo(ODatabase& db,
                                                              const std::string& grupo);

// The session's settings with the group's analysis settings in their place
// where it has its own; or why they could not be read, as above.
std::variant<COpciones, FalloOperacion> OpcionesDeGrupo(ODatabase& db, const std::string& grupo,
                                                        const COpciones& sesion);

// Gives the group these settings, replacing any it had. nullopt when done,
// else the statement's failure explained (CausaFallo::BaseDeDatos). Inside a
// caller's transaction it joins it.
std::optional<FalloOperacion> GuardarAjustesGrupo(ODatabase& db, const std::string& grupo,
                                                  const AjustesAnalisis& ajustes);

// Removes the group's settings row, if any (the group then uses the
// session's). nullopt when done, else the failure, as above.
std::optional<FalloOperacion> BorrarAjustesGrupo(ODatabase& db, const std::string& grupo);

// The most points of an image analysed with the session's point cap: those of
// groups without settings of their own (a group's own cap bounds its images);
// in a collection without the settings table, of every group. 0 with no such
// image or when the database does not answer, so that a closed connection
// bounds nothing.
int MaximoPuntosSinAjustesPropios(ODatabase& db);

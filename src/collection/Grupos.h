#pragma once
// Image groups: listing, the sigma they analyse their images with, creation
// with the add-group checks, and deletion with everything in them.
// Every name goes to the database as a bound parameter.

#include <optional>
#include <string>
#include <vector>

#include "settings/Mensaje.h"

class ODatabase;

// All group names, ascending. A failed query gives an empty list.
std::vector<std::string> ListarGrupos(ODatabase& db);

// The group's Sigma, or nullopt when there is no such group.
std::optional<double> LeerSigma(ODatabase& db, const std::string& grupo);

// Sigma as the maintenance dialog shows it: two decimals ("%.2f").
std::string SigmaComoTexto(double sigma);

// The sigma a group's images are analysed and searched with: its Sigma as
// shown, read back ("2.456" gives 2.46).
double SigmaMostrada(double sigma);

// The add-group dialog's checks, in order: a name that is empty or only
// spaces, then a sigma that is empty, holds anything but digits and points,
// or is 0 once shown with two decimals.
// Returns the message of the first failing check.
std::optional<Mensaje> ComprobarGrupo(const std::string& nombre, const std::string& sigma);

// Inserts the group (name as typed, sigma as a decimal number). Returns the
// refusal message when the database refuses it (a duplicate name) or the
// sigma is no number ("1..2", "."); nothing is changed then.
// REQUIRES: ComprobarGrupo(nombre, sigma) passed.
std::optional<Mensaje> AnadirGrupo(ODatabase& db, const std::string& nombre,
                                   const std::string& sigma);

enum class EstadoEliminacion { Eliminado, Inexistente, Fallo };

// Deletes the group, its images and their points in one transaction: on any
// failure nothing is deleted. View bitmaps stay on disk.
EstadoEliminacion EliminarGrupo(ODatabase& db, const std::string& grupo);

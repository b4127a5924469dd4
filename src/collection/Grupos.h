#pragma once
// Image groups: listing, the sigma they analyse their images with, creation
// with the add-group checks, and deletion with everything in them.
// Every name goes to the database as a bound parameter.

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "settings/AjustesAnalisis.h"
#include "settings/FalloOperacion.h"
#include "settings/Sigma.h"

class ODatabase;

// The longest group name, in bytes: a search writes the name, its quotes
// doubled, as one literal of its fuzzy queries, whose stored pieces hold 4000.
inline constexpr std::size_t kMaxBytesNombreGrupo = 1000;

// The names of the groups that meet the SQL condition `condicion` on their
// row, ascending; or the query's failure explained (CausaFallo::BaseDeDatos,
// FalloExplicado).
std::variant<std::vector<std::string>, FalloOperacion> NombresDeGrupos(
    ODatabase& db, const std::string& condicion);

// All group names but evaluar's temporary groups (collection/
// GruposTemporales.h), ascending; or the query's failure explained
// (CausaFallo::BaseDeDatos, FalloExplicado).
std::variant<std::vector<std::string>, FalloOperacion> ListarGrupos(ODatabase& db);

// True when the Grupo table can be read and holds no row, temporary groups
// included. False when it holds one or cannot be read (closed connection,
// no schema): a collection that may not be empty is never taken for one.
bool SinGrupos(ODatabase& db);

// The group's Sigma; or "No existe ese grupo de imágenes." (CausaFallo::
// Rechazada) when there is no such group, or the query's failure explained
// (CausaFallo::BaseDeDatos).
std::variant<double, FalloOperacion> LeerSigma(ODatabase& db, const std::string& grupo);

// The sigma check of every front end: a decimal number (digits and at most
// one point) from 0.01 to kSigmaMaxima once shown with two decimals. A text
// with two points is refused here, before a dialog closes on it.
bool SigmaValida(const std::string& sigma);

// The add-group dialog's checks, in order: a name that is empty or only
// spaces, a name with the temporary groups' prefix, a name longer than
// kMaxBytesNombreGrupo, then a sigma that SigmaValida refuses.
// Returns the first failing check's refusal (CausaFallo::Rechazada).
std::optional<FalloOperacion> ComprobarGrupo(const std::string& nombre, const std::string& sigma);

// Inserts the group (name as typed, sigma as a decimal number) with its own
// analysis settings when `ajustes` has them (collection/AjustesGrupo.h),
// else with none, all in one transaction. Returns a refusal
// (CausaFallo::Rechazada, the database's text as its detail) when the
// database refuses it (a duplicate name) or the sigma is no number ("1..2",
// "."), or the database's own failure explained (CausaFallo::BaseDeDatos,
// falloDeLaBase) when it is busy, read-only, full or lost; nothing is changed
// then.
// REQUIRES: ComprobarGrupo(nombre, sigma) passed, and the settings are in
// range (AjusteFueraDeRango).
std::optional<FalloOperacion> AnadirGrupo(
    ODatabase& db, const std::string& nombre, const std::string& sigma,
    const std::optional<AjustesAnalisis>& ajustes = std::nullopt);

// Deletes the group, its images, their points and its analysis settings in
// one transaction: on any failure nothing is deleted. View bitmaps stay on disk.
// nullopt when deleted; otherwise why not: "No existe ese grupo de imágenes."
// (CausaFallo::Rechazada), or "no se ha podido eliminar el grupo" with the
// database's failure explained (CausaFallo::BaseDeDatos, stop icon).
std::optional<FalloOperacion> EliminarGrupo(ODatabase& db, const std::string& grupo);

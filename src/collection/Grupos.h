#pragma once
// Image groups: listing, the sigma they analyse their images with, creation
// with the add-group checks, and deletion with everything in them.
// Every name goes to the database as a bound parameter.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "settings/AjustesAnalisis.h"
#include "settings/FalloOperacion.h"
#include "settings/Sigma.h"

class ODatabase;

// The longest group name, in bytes: a search writes the name, its quotes
// doubled, as one literal of its fuzzy queries, whose stored pieces hold 4000.
inline constexpr std::size_t kMaxBytesNombreGrupo = 1000;

// All group names but evaluar's temporary groups (collection/
// GruposTemporales.h), ascending; nullopt when the query failed (the failure
// is on the connection: db.ExplicarError()).
std::optional<std::vector<std::string>> ListarGrupos(ODatabase& db);

// True when the Grupo table can be read and holds no row, temporary groups
// included. False when it holds one or cannot be read (closed connection,
// no schema): a collection that may not be empty is never taken for one.
bool SinGrupos(ODatabase& db);

// The group's Sigma, or nullopt when there is no such group or the query
// failed; after a failure db.ErrorNumber() is not 0.
std::optional<double> LeerSigma(ODatabase& db, const std::string& grupo);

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

enum class EstadoEliminacion { Eliminado, Inexistente, Fallo };

// Deletes the group, its images, their points and its analysis settings in
// one transaction: on any failure nothing is deleted. View bitmaps stay on disk.
EstadoEliminacion EliminarGrupo(ODatabase& db, const std::string& grupo);

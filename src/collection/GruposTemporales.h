#pragma once
// The temporary groups that `evaluar --bd` makes in a user's collection. The
// mark is the name: kPrefijoGrupoTemporal, the owner's process id and its
// host ("Evaluación temporal 4242 en portatil"). No user group can carry it
// (ComprobarGrupo refuses the prefix), so the mark needs no table of its own
// and is read the same way in every collection, old or new.
//
// A group whose owner is dead (kill -9, a power cut) is left over: it is
// removed when the collection is next opened on the owner's host, or by
// `bd comprobar --reparar`. Listings and the default group of a search never
// show a temporary group.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "settings/FalloOperacion.h"

class ODatabase;

inline constexpr const char* kPrefijoGrupoTemporal = "Evaluación temporal ";
// The SQL condition that keeps every group but the temporary ones, on the
// column `columna` (Grupo.Nombre or Imagen.GrNombre). The prefix is 20
// characters long; substr counts characters on both backends.
std::string SinGruposTemporales(const std::string& columna);

// The name of the temporary group of process `pid` on host `anfitrion`.
std::string NombreGrupoTemporal(long pid, const std::string& anfitrion);
// This process's temporary group name.
std::string NombreGrupoTemporalPropio();
bool EsGrupoTemporal(const std::string& nombre);

// True when the group's owner is known to be dead: a process of this host
// that no longer exists. A name of an earlier version (no host) counts as
// this host's. Another host's owner is never judged dead from here.
bool DuenoMuerto(const std::string& nombre);

// Every temporary group of the collection in name order, or the query's
// failure (collection/Grupos.h, NombresDeGrupos).
std::variant<std::vector<std::string>, FalloOperacion> GruposTemporales(ODatabase& db);

// Deletes, each with its images and points, the temporary groups whose owner
// is dead. Returns the names deleted, or the failure of the statement that
// failed (the groups deleted before it stay deleted).
std::variant<std::vector<std::string>, FalloOperacion> RecogerGruposTemporalesHuerfanos(
    ODatabase& db);

#pragma once
// Checks the collection commands make before they act, each printing the
// user's message on stderr when it fails.

#include <optional>
#include <string>

class ODatabase;

// True when the group exists; otherwise says so.
bool GrupoExisteCli(ODatabase& db, const std::string& grupo);

// The full path of `ruta` when it is a registered image; otherwise says so.
std::optional<std::string> ImagenRegistradaCli(ODatabase& db, const std::string& ruta);

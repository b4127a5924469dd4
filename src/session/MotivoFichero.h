#pragma once
// Why a file the user named cannot be read, in words the user can act on.

#include <optional>
#include <string>

// nullopt when `ruta` names a file this process may open for reading;
// otherwise the reason: it does not exist, it is a folder, or there is no
// permission to read it (or to pass through its folders).
std::optional<std::string> MotivoFicheroIlegible(const std::string& ruta);

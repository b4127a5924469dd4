#pragma once
// The checks a front end makes before it acts on a group or an image that the
// user named, each with the message to show when it fails.

#include <optional>
#include <string>
#include <variant>

#include "settings/FalloOperacion.h"

class ODatabase;

// nullopt when the group exists; otherwise "No existe ese grupo de imágenes."
// (CausaFallo::Rechazada), or the database's failure explained when it could
// not be read (CausaFallo::BaseDeDatos), as for ImagenRegistrada: those of
// LeerSigma (collection/Grupos.h).
std::optional<FalloOperacion> ComprobarGrupoExiste(ODatabase& db, const std::string& grupo);

// The full path the collection knows `ruta` by when it is a registered image;
// otherwise "No existe esa imagen en la base de datos.".
std::variant<std::string, FalloOperacion> ImagenRegistrada(ODatabase& db, const std::string& ruta);

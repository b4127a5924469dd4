#pragma once
// Deleting a group or an image as a front end does it: first the Yes/No
// question to ask, then the deletion, all or nothing, with the message to show
// when it did not happen.

#include <optional>
#include <string>

#include "settings/FalloOperacion.h"
#include "settings/Mensaje.h"

class COpciones;
class ODatabase;

// The questions, with the buttons Yes and No (No the default) and the
// information icon, naming the group or the image's full path below the
// system's text.
Mensaje ConfirmacionEliminarGrupo(const std::string& grupo);
Mensaje ConfirmacionEliminarImagen(const std::string& ruta);

// Deletes the group with its images and their points. nullopt when deleted;
// otherwise why not (no such group: CausaFallo::Rechazada; or the database's
// failure with its text, stop icon: CausaFallo::BaseDeDatos), and nothing was
// deleted.
std::optional<FalloOperacion> EliminarGrupoDeColeccion(ODatabase& db, const std::string& grupo);

// Deletes the image (its full path) with its points, then its view bitmaps in
// the settings' views folder. nullopt when deleted; otherwise why not, and
// nothing was deleted, as for a group.
std::optional<FalloOperacion> EliminarImagenDeColeccion(ODatabase& db, const COpciones& opciones,
                                                        const std::string& ruta);

#pragma once
// The Yes/No questions a front end asks before it deletes a group or an
// image; the deletions, all or nothing with the failure to show when nothing
// was deleted, are collection/Grupos.h EliminarGrupo and collection/Imagenes.h
// EliminarImagen.

#include <string>

#include "settings/Mensaje.h"

// The questions, with the buttons Yes and No (No the default) and the
// information icon, naming the group or the image's full path below the
// system's text.
Mensaje ConfirmacionEliminarGrupo(const std::string& grupo);
Mensaje ConfirmacionEliminarImagen(const std::string& ruta);

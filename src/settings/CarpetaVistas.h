#pragma once
// The default views folder: in the user's data folder, never in the current
// folder, and created only by a registration that writes a view into it.

#include <string>

// "Vistas" in the user's data folder (settings/Entorno.h); "" when there is
// no data folder.
std::string CarpetaVistasPorDefecto();

// Creates dirVistas, with its parents, when it is the default views folder
// and does not exist yet. Any other folder is the user's choice and is left as
// it is (a missing one makes the first view fail, naming the folder). Failures
// are not reported here: the view that cannot be written reports them.
void CrearCarpetaVistasPorDefecto(const std::string& dirVistas);

#pragma once
// Typed query points for `trazalia-cli buscar datos`: "CURVATURA,SIGNO,DISTANCIA"
// per point, given with repeated --punto or one per line in a file. Only the
// shape of each point is checked here; the values go to the search as typed,
// and the search checks them with the point grid's messages.

#include <string>
#include <vector>

#include "search/CInterfazBusqueda.h"

// The point grid's rows for these texts, numbered 1 to n in order. On a
// malformed text returns false and says which one in *error.
bool LeerPuntos(const std::vector<std::string>& textos, std::vector<FilaPunto>* filas,
                std::string* error);

// The same from a file, one point per line; blank lines and lines starting
// with "#" are skipped. Errors name the file and the line.
bool LeerFicheroPuntos(const std::string& ruta, std::vector<FilaPunto>* filas, std::string* error);

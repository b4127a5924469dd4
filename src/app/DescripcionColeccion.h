#pragma once
// Where the user is: the open collection as the title bar and the status bar
// name it. A SQLite collection by its file name, a PostgreSQL one by its
// server and database, with the user logged on.

#include <QString>
#include <optional>
#include <string>

class ODatabase;

// "trazalia.db" for the default database or a file; "servidor/base" for a
// libpq URI or keyword string ("local" when no host is named).
QString NombreColeccion(const std::string& baseDatos);

// The main window's title: "trazalia.db (ana) - Trazalia"; after a refused
// log-on that fell back to the default database, that too
// ("... - conexión a X fallida: base de datos por defecto - Trazalia"); and
// "Sin conexión - Trazalia" while no collection is open.
QString TituloVentana(bool abierta, const std::string& baseDatos, const std::string& usuario,
                      const std::optional<std::string>& fallida);

// The status bar's pane: the backend and the number of groups
// ("SQLite · 3 grupos"), or "Sin conexión".
QString EstadoColeccion(ODatabase& db);

#pragma once
// The backends a log-on can reach, chosen by its destination: the one place
// outside the backend folders (db/sqlite, db/postgresql) that names them.
// Internal to src/db. A new backend is a folder with its CBackend, CDialecto,
// lock and failure table, and one case in each function here.

#include <memory>
#include <string>

#include "db/DestinoBd.h"

class CBackend;
class CBloqueoBusqueda;
class CDialecto;
class CRolBusqueda;
class ODatabase;
struct EstadoRol;

// Opens the destination's backend. A SQLite file that does not exist is
// created, with its folder, when crearArchivo is set; otherwise the result
// is nullptr with *motivo saying so. May throw what the backend throws
// (soci::soci_error). REQUIRES: destino.tipo is not Invalido.
std::unique_ptr<CBackend> AbrirBackend(const DestinoBd& destino, bool crearArchivo,
                                       const std::string& usuario, const std::string& contrasena,
                                       std::string* motivo);

// The dialect of the destination's backend, for a failure before there is a
// connection (its failure table names the cause of a refused log-on).
const CDialecto& DialectoDe(const DestinoBd& destino);

// What a closed connection answers: the dialect and the search reservation
// of the installation's default database, an embedded SQLite file.
const CDialecto& DialectoSinConexion();
std::unique_ptr<CBloqueoBusqueda> BloqueoSinConexion(ODatabase& db);

// True when no second connection can see what this one sees (a SQLite
// database in memory).
bool SoloEstaConexion(const DestinoBd& destino);

// The search role of a log-on to destino: nullptr when its searches read on
// the write connection (every destination but a PostgreSQL one naming
// several servers). Opens nothing yet.
std::unique_ptr<CRolBusqueda> RolBusquedaDe(const DestinoBd& destino, const std::string& usuario,
                                            const std::string& contrasena);

// The one server of a log-on without a search role, doing the role `rol`:
// a PostgreSQL server as it says it is (a standby, and its lag), else the
// destination itself. REQUIRES: db is open.
EstadoRol EstadoConexionUnica(ODatabase& db, const DestinoBd& destino, const std::string& rol);

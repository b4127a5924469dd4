#pragma once
// The servers a PostgreSQL connection string names, and the strings the two
// roles of a collection named by several of them open with: writes on the
// one that answers target_session_attrs=read-write, searches on one that
// answers prefer-standby, from the same string, user and password.

#include <map>
#include <optional>
#include <random>
#include <string>

// libpq's keywords and their values; a URI is read into the same form.
using OpcionesConexion = std::map<std::string, std::string>;

// nullopt when libpq cannot parse the string.
std::optional<OpcionesConexion> LeerOpcionesConexion(const std::string& conexion);

// True when the string names more than one server and leaves the choice of
// session to us (no target_session_attrs of its own): the collection then has
// a write role and a search role. A string that names one server, or sets
// target_session_attrs itself, keeps one connection for everything.
bool VariosServidores(const OpcionesConexion& opciones);

// The host list (and hostaddr and port lists of the same length) in a random
// order. libpq before 16 tries the servers in the order given and keeps the
// first that qualifies, so without this every client's searches would land
// on the first standby listed.
void BarajarServidores(OpcionesConexion& opciones, std::mt19937& azar);

// A libpq keyword string of the options, host and hostaddr first (so that it reads as a
// PostgreSQL name, db/DestinoBd.h), every value quoted.
std::string TextoDeOpciones(const OpcionesConexion& opciones);

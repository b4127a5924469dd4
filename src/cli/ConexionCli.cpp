#include "cli/ConexionCli.h"

#include <fmt/core.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "db/DestinoBd.h"
#include "db/ODatabase.h"

namespace {

struct OpcionesConexion {
    std::string bd;
    std::string usuario;
};

OpcionesConexion& Opciones() {
    static OpcionesConexion opciones;
    return opciones;
}

std::string LeerSinEco() {
    termios anterior{};
    bool terminal = tcgetattr(STDIN_FILENO, &anterior) == 0;
    if (terminal) {
        termios sinEco = anterior;
        sinEco.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &sinEco);
    }
    std::string contrasena;
    std::getline(std::cin, contrasena);
    if (terminal) tcsetattr(STDIN_FILENO, TCSAFLUSH, &anterior);
    std::cerr << "\n";
    return contrasena;
}

// Only a server asks for a password; SQLite files have none.
std::string Contrasena() {
    if (const char* entorno = std::getenv("TRAZALIA_DB_PASSWORD")) return entorno;
    if (ResolverDestino(Opciones().bd).tipo != DestinoBd::Tipo::Postgresql) return "";
    if (!isatty(STDIN_FILENO)) return "";
    std::cerr << "Contraseña: " << std::flush;
    return LeerSinEco();
}

bool Informar(int estado, const ODatabase& db) {
    if (estado == 0) return true;
    fmt::print(stderr, "{}\n", db.GetErrorText());
    return false;
}

}  // namespace

void RegistrarOpcionesConexion(CLI::App& app) {
    app.fallthrough();
    app.add_option("--bd", Opciones().bd,
                   "Base de datos: archivo SQLite, URI postgresql:// o cadena de conexión libpq "
                   "(por defecto, la de la instalación)");
    app.add_option("--usuario", Opciones().usuario, "Usuario del servidor PostgreSQL");
}

bool AbrirConexion(ODatabase& db) {
    return Informar(db.Open(Opciones().bd, Opciones().usuario, Contrasena()), db);
}

bool AbrirConexionSinEsquema(ODatabase& db) {
    return Informar(db.OpenSinEsquema(Opciones().bd, Opciones().usuario, Contrasena()), db);
}

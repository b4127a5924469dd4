#include "cli/ConexionCli.h"

#include <fmt/core.h>
#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "cli/AvisosCli.h"
#include "session/CSesion.h"
#include "settings/COpciones.h"

namespace {

struct ArgumentosConexion {
    std::string bd;
    std::string usuario;
};

ArgumentosConexion& Argumentos() {
    static ArgumentosConexion argumentos;
    return argumentos;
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
    EscribirError("\n");
    return contrasena;
}

COpciones Conexion() {
    COpciones opciones;
    opciones.ConexionPorDefecto();
    if (!Argumentos().bd.empty()) opciones.baseDatos = Argumentos().bd;
    if (!Argumentos().usuario.empty()) opciones.usuario = Argumentos().usuario;
    if (CSesion::PideContrasena(opciones) && isatty(STDIN_FILENO)) {
        EscribirError("Contraseña: ");
        opciones.contrasena = LeerSinEco();
    }
    return opciones;
}

bool Informar(const std::optional<Mensaje>& fallo, std::string* motivo) {
    if (fallo) MostrarAviso(fallo->texto);
    if (fallo && motivo) *motivo = fallo->texto;
    return !fallo;
}

}  // namespace

void RegistrarOpcionesConexion(CLI::App& app) {
    app.fallthrough();
    app.add_option("--bd", Argumentos().bd,
                   "Base de datos: archivo SQLite, URI postgresql:// o cadena de conexión libpq "
                   "(por defecto, la de la instalación)");
    app.add_option("--usuario", Argumentos().usuario, "Usuario del servidor PostgreSQL");
}

bool BdEnArgumentos() { return !Argumentos().bd.empty(); }

bool AbrirSesion(CSesion& sesion, std::string* motivo) {
    return Informar(sesion.Abrir(Conexion()), motivo);
}

bool AbrirSesionSoloLectura(CSesion& sesion) {
    return Informar(sesion.Abrir(Conexion(), CSesion::Recogida::Nada), nullptr);
}

bool AbrirSesionVacia(CSesion& sesion) { return Informar(sesion.AbrirVacia(Conexion()), nullptr); }

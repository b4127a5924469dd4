/*
 * Collects the connection options, completes them with defaults and, if needed, a typed password,
 * and opens the session in the way the command asks for. Parsing must come first, since the
 * options are read from shared storage when the session opens.
 */
#include "cli/ConexionCli.h"

#include <fmt/core.h>
#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "cli/AvisosCli.h"
#include "cli/EstadosSalida.h"
#include "session/CSesion.h"
#include "settings/COpciones.h"

namespace {

struct ArgumentosConexion {
    std::string bd;
    std::string usuario;
};

// A function-local static gives the option bindings and the later readers the same object for the
// whole run.
ArgumentosConexion& Argumentos() {
    static ArgumentosConexion argumentos;
    return argumentos;
}

std::string LeerSinEco() {
    termios anterior{};
    // Fails when stdin is not a terminal; the echo is then neither changed nor restored, and the
    // line is simply read.
    bool terminal = tcgetattr(STDIN_FILENO, &anterior) == 0;
    if (terminal) {
        termios sinEco = anterior;
        sinEco.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &sinEco);
    }
    std::string contrasena;
    std::getline(std::cin, contrasena);
    if (terminal) tcsetattr(STDIN_FILENO, TCSAFLUSH, &anterior);
    // The user's Enter was not echoed, so the line is ended here.
    EscribirError("\n");
    return contrasena;
}

COpciones Conexion() {
    COpciones opciones;
    opciones.ConexionPorDefecto();
    if (!Argumentos().bd.empty()) opciones.baseDatos = Argumentos().bd;
    if (!Argumentos().usuario.empty()) opciones.usuario = Argumentos().usuario;
    // Without a terminal nobody could answer, so no question is asked and the password stays as
    // the defaults left it.
    if (CSesion::PideContrasena(opciones) && isatty(STDIN_FILENO)) {
        EscribirError("Contraseña: ");
        opciones.contrasena = LeerSinEco();
    }
    return opciones;
}

std::optional<FalloOperacion> Abrir(CSesion& sesion, AperturaCli apertura) {
    switch (apertura) {
        case AperturaCli::SoloLectura:
            return sesion.Abrir(Conexion(), CSesion::Recogida::Nada);
        case AperturaCli::Vacia:
            return sesion.AbrirVacia(Conexion());
        case AperturaCli::Coleccion:
            break;
    }
    return sesion.Abrir(Conexion());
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

std::optional<Desenlace> AbrirColeccionOSalir(CSesion& sesion, AperturaCli apertura) {
    const auto fallo = Abrir(sesion, apertura);
    if (!fallo) return std::nullopt;
    return Fallo(kSalidaBaseDatos, fallo->mensaje.texto);
}

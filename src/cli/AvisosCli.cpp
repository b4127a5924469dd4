/*
 * Every text for the user leaves through EscribirError. MostrarAviso adds the hint from ConPasoCli
 * and a newline, and the two failure functions print through it before they turn the failure into
 * an exit status. Confirmar writes its question directly, without hint or newline, so that the
 * answer is typed on the same line.
 */
#include "cli/AvisosCli.h"

#include <fmt/core.h>
#include <unistd.h>

#include <iostream>

#include "cli/EstadosSalida.h"
#include "db/CausaFallo.h"

// Plain stdio: fmt::print throws when stderr is closed or full, and a message
// that cannot be shown must not turn a clean failure into an abort.
void EscribirError(const std::string& texto) {
    std::fwrite(texto.data(), 1, texto.size(), stderr);
    std::fflush(stderr);
}

std::string ConPasoCli(const std::string& texto) {
    return ConPasoTrasDano(texto, "Compruébela con «trazalia-cli bd comprobar».");
}

void MostrarAviso(const std::string& texto) { EscribirError(ConPasoCli(texto) + "\n"); }

void MostrarAviso(const Mensaje& aviso) { MostrarAviso(aviso.texto); }

int FalloCli(const FalloOperacion& fallo) {
    const std::string& texto = fallo.mensaje.texto;
    // An empty text prints nothing here and still gives a failure status; FalloLecturaCli prints a
    // general sentence instead.
    if (!texto.empty()) MostrarAviso(fallo.mensaje);
    if (!fallo.falloDeLaBase) return kSalidaFallo;
    if (!fallo.detalle.empty() && texto.find(fallo.detalle) == std::string::npos)
        MostrarAviso("Detalle: " + fallo.detalle);
    return kSalidaBaseDatos;
}

int FalloLecturaCli(const FalloOperacion& fallo) {
    const std::string& texto = fallo.mensaje.texto;
    MostrarAviso(texto.empty() ? "No se pudo leer la colección." : texto);
    return fallo.causa == CausaFallo::BaseDeDatos ? kSalidaBaseDatos : kSalidaFallo;
}

bool Confirmar(const Mensaje& pregunta, bool si) {
    if (si) return true;
    // The test is on stdin because the answer is read from it, so an "s" sent through a pipe is
    // refused too.
    if (!isatty(STDIN_FILENO)) {
        MostrarAviso("No hay terminal para confirmar: use --si para eliminar sin preguntar.");
        return false;
    }
    EscribirError(pregunta.texto + " [s/N] ");
    std::string respuesta;
    // End of input counts as no, and so does an answer outside the list, such as an empty line.
    if (!std::getline(std::cin, respuesta)) return false;
    return respuesta == "s" || respuesta == "S" || respuesta == "si" || respuesta == "sí" ||
           respuesta == "Si" || respuesta == "Sí";
}

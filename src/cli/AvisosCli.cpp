#include "cli/AvisosCli.h"

#include <fmt/core.h>
#include <unistd.h>

#include <iostream>

#include "cli/EstadosSalida.h"
#include "db/ODatabase.h"

void MostrarAviso(const std::string& texto) { fmt::print(stderr, "{}\n", texto); }

void MostrarAviso(const Mensaje& aviso) { MostrarAviso(aviso.texto); }

int FalloCli(const Mensaje& aviso, const ODatabase& db) {
    if (!aviso.texto.empty()) MostrarAviso(aviso);
    if (!db.FalloDeLaBase()) return kSalidaFallo;
    const std::string causa = db.ExplicarError();
    if (aviso.texto.find(causa) == std::string::npos) MostrarAviso(causa);
    return kSalidaBaseDatos;
}

bool Confirmar(const Mensaje& pregunta, bool si) {
    if (si) return true;
    if (!isatty(STDIN_FILENO)) {
        MostrarAviso("No hay terminal para confirmar: use --si para eliminar sin preguntar.");
        return false;
    }
    fmt::print(stderr, "{} [s/N] ", pregunta.texto);
    std::fflush(stderr);
    std::string respuesta;
    if (!std::getline(std::cin, respuesta)) return false;
    return respuesta == "s" || respuesta == "S" || respuesta == "si" || respuesta == "sí" ||
           respuesta == "Si" || respuesta == "Sí";
}

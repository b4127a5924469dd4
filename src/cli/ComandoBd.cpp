// trazalia-cli bd iniciar: installs Trazalia's tables, the fuzzy SQL server's
// tables and the dictionary views into an empty database.

#include <fmt/core.h>

#include "cli/Comandos.h"
#include "cli/ConexionCli.h"
#include "cli/EstadosSalida.h"
#include "db/CEsquema.h"
#include "db/ODatabase.h"
#include "session/CSesion.h"

namespace {

int IniciarBd() {
    CSesion sesion;
    if (!AbrirSesionVacia(sesion)) return kSalidaBaseDatos;
    ODatabase& db = sesion.Bd();
    int estado = CEsquema::Instalar(db);
    if (estado == CEsquema::kEsquemaPresente) {
        fmt::print(
            stderr,
            "La base de datos ya contiene las tablas de Trazalia; no se ha cambiado nada.\n");
        return kSalidaFallo;
    }
    if (estado != 0) {
        fmt::print(stderr, "No se pudo instalar el esquema.\n{}\n", db.ExplicarError());
        return db.FalloDeLaBase() ? kSalidaBaseDatos : kSalidaFallo;
    }
    fmt::print("Esquema de Trazalia instalado.\n");
    return kSalidaBien;
}

}  // namespace

void RegistrarBd(CLI::App& app, int& estado) {
    auto* bd = app.add_subcommand("bd", "Administración de la base de datos");
    bd->require_subcommand(1);
    auto* iniciar =
        bd->add_subcommand("iniciar", "Instala el esquema de Trazalia en una base de datos vacía");
    iniciar->callback([&estado] { estado = IniciarBd(); });
}

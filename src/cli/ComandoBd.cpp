// trazalia-cli bd iniciar: installs Trazalia's tables, the fuzzy SQL server's
// tables and the dictionary views into an empty database.
// trazalia-cli bd comprobar: prints each problem the collection's check finds.

#include <fmt/core.h>

#include "cli/Comandos.h"
#include "cli/ConexionCli.h"
#include "cli/EstadosSalida.h"
#include "cli/TextoVisible.h"
#include "db/CEsquema.h"
#include "db/ODatabase.h"
#include "session/CSesion.h"
#include "session/ComprobacionColeccion.h"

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

// Problems are the database's: a damaged collection exits as a failed one.
int ComprobarBd() {
    CSesion sesion;
    if (!AbrirSesion(sesion)) return kSalidaBaseDatos;
    ODatabase& db = sesion.Bd();
    const ComprobacionColeccion comprobacion = ComprobarColeccion(db);
    for (const auto& problema : comprobacion.problemas) fmt::print("{}\n", TextoVisible(problema));
    if (!comprobacion.terminada) {
        fmt::print(stderr, "No se pudo terminar la comprobación.\n{}\n", db.ExplicarError());
        return kSalidaBaseDatos;
    }
    fmt::print("{}\n", ResumenComprobacion(comprobacion, db.Dialecto()));
    return comprobacion.problemas.empty() ? kSalidaBien : kSalidaBaseDatos;
}

}  // namespace

void RegistrarBd(CLI::App& app, int& estado) {
    auto* bd = app.add_subcommand("bd", "Administración de la base de datos");
    bd->require_subcommand(1);
    auto* iniciar =
        bd->add_subcommand("iniciar", "Instala el esquema de Trazalia en una base de datos vacía");
    iniciar->callback([&estado] { estado = IniciarBd(); });
    auto* comprobar = bd->add_subcommand(
        "comprobar", "Comprueba la integridad de la base de datos y las reglas de Trazalia");
    comprobar->callback([&estado] { estado = ComprobarBd(); });
}

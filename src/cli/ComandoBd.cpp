// trazalia-cli bd iniciar: installs Trazalia's tables, the fuzzy SQL server's
// tables and the dictionary views into an empty database.
// trazalia-cli bd comprobar [--reparar]: prints each problem the collection's
// check finds, after repairing what can be repaired when asked to.
// trazalia-cli bd estado: which server answers writes and which searches, and
// how far a standby lags.

#include <fmt/core.h>

#include <memory>

#include "cli/AvisosCli.h"
#include "cli/Comandos.h"
#include "cli/ConexionCli.h"
#include "cli/EstadosSalida.h"
#include "cli/TextoVisible.h"
#include "collection/ComprobacionColeccion.h"
#include "db/CEsquema.h"
#include "db/EstadoRoles.h"
#include "db/ODatabase.h"
#include "session/CSesion.h"

namespace {

int IniciarBd() {
    CSesion sesion;
    if (auto fallo = AbrirColeccionOSalir(sesion, AperturaCli::Vacia)) return fallo->estado;
    ODatabase& db = sesion.Bd();
    int estado = CEsquema::Instalar(db);
    if (estado == CEsquema::kEsquemaPresente) {
        MostrarAviso(
            "La base de datos ya contiene las tablas de Trazalia; no se ha cambiado nada.");
        return kSalidaFallo;
    }
    if (estado != 0) {
        MostrarAviso("No se pudo instalar el esquema.\n" + db.ExplicarError());
        return db.FalloDeLaBase() ? kSalidaBaseDatos : kSalidaFallo;
    }
    fmt::print("Esquema de Trazalia instalado.\n");
    return kSalidaBien;
}

// Prints what the repair did; false when it could not finish.
bool Reparar(ODatabase& db) {
    const ReparacionColeccion reparacion = RepararColeccion(db);
    for (const auto& hecha : reparacion.hechas) fmt::print("{}\n", TextoVisible(hecha));
    if (!reparacion.fallo) return true;
    MostrarAviso(reparacion.fallo->mensaje.texto);
    return false;
}

// Problems are the database's: a damaged collection exits as a failed one.
// With `reparar`, what can be repaired is first, and the check then tells
// what is left.
int ComprobarBd(bool reparar) {
    CSesion sesion;
    if (auto fallo = AbrirColeccionOSalir(sesion, AperturaCli::SoloLectura)) return fallo->estado;
    ODatabase& db = sesion.Bd();
    if (reparar && !Reparar(db)) return kSalidaBaseDatos;
    const ComprobacionColeccion comprobacion = ComprobarColeccion(db);
    for (const auto& nota : comprobacion.notas) fmt::print("{}\n", nota);
    for (const auto& problema : comprobacion.problemas) fmt::print("{}\n", TextoVisible(problema));
    if (comprobacion.fallo) {
        MostrarAviso(comprobacion.fallo->mensaje.texto);
        return kSalidaBaseDatos;
    }
    fmt::print("{}\n", ResumenComprobacion(comprobacion, db.Dialecto()));
    return comprobacion.problemas.empty() ? kSalidaBien : kSalidaBaseDatos;
}

std::string LineaRol(const EstadoRol& rol) {
    if (rol.servidor.empty()) return fmt::format("{}: ninguno: {}.", rol.rol, rol.nota);
    std::string linea = fmt::format("{}: {}", rol.rol, rol.servidor);
    if (!rol.replica) return linea;
    linea += " (réplica";
    if (rol.retrasoBytes)
        linea += fmt::format("; retraso de aplicación: {} bytes de WAL", *rol.retrasoBytes);
    if (rol.retrasoSegundos) linea += fmt::format(", {:.3f} s", *rol.retrasoSegundos);
    return linea + ")";
}

// Reads only: a standby or a collection without a primary reports all the same.
int EstadoBd() {
    CSesion sesion;
    if (auto fallo = AbrirColeccionOSalir(sesion, AperturaCli::SoloLectura)) return fallo->estado;
    const std::vector<EstadoRol> roles = EstadoRoles(sesion.Bd());
    for (const EstadoRol& rol : roles) fmt::print("{}\n", LineaRol(rol));
    return kSalidaBien;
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
    auto reparar = std::make_shared<bool>(false);
    comprobar->add_flag("--reparar", *reparar,
                        "Antes, reparar lo que se puede sin perder nada del usuario: reconstruir "
                        "los índices, eliminar los grupos temporales de evaluaciones que ya no "
                        "están en marcha y vaciar las tablas de trabajo");
    comprobar->callback([&estado, reparar] { estado = ComprobarBd(*reparar); });
    bd->add_subcommand("estado",
                       "Qué servidor atiende las escrituras y cuál las búsquedas, y el retraso "
                       "de la réplica")
        ->callback([&estado] { estado = EstadoBd(); });
}

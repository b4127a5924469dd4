// trazalia-cli grupo anadir | eliminar | listar: the image groups.

#include <fmt/core.h>

#include "cli/AvisosCli.h"
#include "cli/Comandos.h"
#include "cli/ConexionCli.h"
#include "cli/EstadosSalida.h"
#include "cli/TextoVisible.h"
#include "collection/Grupos.h"
#include "session/CSesion.h"
#include "session/Comprobaciones.h"
#include "session/Eliminaciones.h"

namespace {

struct ArgumentosGrupo {
    std::string nombre;
    std::string sigma;
    bool si = false;
};

int AnadirGrupoCli(const ArgumentosGrupo& a) {
    if (auto aviso = ComprobarGrupo(a.nombre, a.sigma)) {
        MostrarAviso(*aviso);
        return kSalidaUso;
    }
    CSesion sesion;
    if (auto fallo = AbrirColeccionOSalir(sesion)) return fallo->estado;
    if (auto aviso = AnadirGrupo(sesion.Bd(), a.nombre, a.sigma))
        return FalloCli(*aviso, sesion.Bd());
    return kSalidaBien;
}

int EliminarGrupoCli(const ArgumentosGrupo& a) {
    CSesion sesion;
    if (auto fallo = AbrirColeccionOSalir(sesion)) return fallo->estado;
    if (auto aviso = ComprobarGrupoExiste(sesion.Bd(), a.nombre))
        return FalloCli(*aviso, sesion.Bd());
    if (!Confirmar(ConfirmacionEliminarGrupo(a.nombre), a.si)) return kSalidaFallo;
    if (auto aviso = EliminarGrupoDeColeccion(sesion.Bd(), a.nombre))
        return FalloCli(*aviso, sesion.Bd());
    return kSalidaBien;
}

int ListarGruposCli() {
    CSesion sesion;
    if (auto fallo = AbrirColeccionOSalir(sesion)) return fallo->estado;
    ODatabase& db = sesion.Bd();
    const auto grupos = ListarGrupos(db);
    if (!grupos) return FalloLecturaCli(db);
    for (const auto& grupo : *grupos) {
        const auto sigma = LeerSigma(db, grupo);
        if (!sigma) return FalloLecturaCli(db);
        fmt::print("{}\t{}\n", TextoVisible(grupo), SigmaComoTexto(*sigma));
    }
    return kSalidaBien;
}

}  // namespace

void RegistrarComandoGrupo(CLI::App& app, int& estado) {
    auto* grupo = app.add_subcommand("grupo", "Grupos de imágenes: añadir, eliminar, listar.");
    grupo->require_subcommand(1);
    auto a = std::make_shared<ArgumentosGrupo>();

    auto* anadir = grupo->add_subcommand("anadir", "Añade un grupo con su sigma.");
    anadir->add_option("NOMBRE", a->nombre, "Nombre del grupo, tal cual")->required();
    anadir->add_option("SIGMA", a->sigma, "Sigma del grupo (cifras y punto)")->required();
    anadir->callback([a, &estado] { estado = AnadirGrupoCli(*a); });

    auto* eliminar =
        grupo->add_subcommand("eliminar", "Elimina un grupo con todas sus imágenes y sus puntos.");
    eliminar->add_option("NOMBRE", a->nombre, "Nombre del grupo")->required();
    eliminar->add_flag("--si", a->si, "No pedir confirmación");
    eliminar->callback([a, &estado] { estado = EliminarGrupoCli(*a); });

    auto* listar = grupo->add_subcommand("listar", "Lista los grupos y su sigma.");
    listar->callback([&estado] { estado = ListarGruposCli(); });
}

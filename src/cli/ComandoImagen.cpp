// trazalia-cli imagen anadir | eliminar | listar | puntos: the images of the
// collection.

#include <fmt/core.h>

#include <algorithm>
#include <thread>

#include "cli/AvisosCli.h"
#include "cli/Comandos.h"
#include "cli/ComprobacionesCli.h"
#include "cli/ConexionCli.h"
#include "cli/FicherosImagen.h"
#include "cli/OpcionesAnalisisCli.h"
#include "cli/ProgresoCli.h"
#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "collection/MensajesColeccion.h"
#include "collection/RegistroLote.h"
#include "db/ODatabase.h"

namespace {

struct ArgumentosImagen {
    std::string grupo;
    std::vector<std::string> rutas;
    std::string ruta;
    bool recursivo = false;
    bool si = false;
    // Analyses at once: one per processor; the writes stay one at a time.
    int trabajos = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
};

void MostrarResumen(const std::vector<RegistroFichero>& salida) {
    int registradas = 0;
    for (const auto& f : salida)
        if (f.resultado.estado == EstadoRegistro::Registrada) ++registradas;
    fmt::print(stderr, "Registradas: {} de {}\n", registradas, salida.size());
    if (registradas == static_cast<int>(salida.size())) return;
    fmt::print(stderr, "Rechazadas: {}\n", salida.size() - registradas);
    for (const auto& f : salida)
        if (f.resultado.estado != EstadoRegistro::Registrada)
            fmt::print(stderr, "  {}: {}\n", f.ruta, f.resultado.aviso.texto);
}

int AnadirImagenesCli(const ArgumentosImagen& a, const COpciones& opciones) {
    ODatabase db;
    if (!AbrirConexion(db)) return 1;
    CRegistro registro(db, opciones, a.grupo);
    if (!registro.GrupoExiste()) {
        MostrarAviso(kMsgGrupoInexistente);
        return 1;
    }
    const auto ficheros = FicherosImagen(a.rutas, a.recursivo);
    CProgresoCli progreso("img");
    const auto salida =
        RegistrarLote(registro, opciones, ficheros, a.trabajos,
                      [&](int hechos, int total) { progreso.Mostrar(hechos, total); });
    MostrarResumen(salida);
    for (const auto& f : salida)
        if (f.resultado.estado != EstadoRegistro::Registrada) return 1;
    return 0;
}

int EliminarImagenCli(const ArgumentosImagen& a, const COpciones& opciones) {
    ODatabase db;
    if (!AbrirConexion(db)) return 1;
    const auto ruta = ImagenRegistradaCli(db, a.ruta);
    if (!ruta || !Confirmar(kMsgConfirmarEliminarImagen, a.si)) return 1;
    switch (EliminarImagen(db, opciones.dirVistas, *ruta)) {
        case EstadoBorrado::Borrada:
            return 0;
        case EstadoBorrado::Inexistente:
            MostrarAviso(kMsgImagenInexistente);
            return 1;
        case EstadoBorrado::Fallo:
            break;
    }
    MostrarAviso(std::string(kMsgImagenNoEliminada) + "\n" + db.GetErrorText());
    return 1;
}

int ListarImagenesCli(const ArgumentosImagen& a) {
    ODatabase db;
    if (!AbrirConexion(db) || !GrupoExisteCli(db, a.grupo)) return 1;
    for (const auto& imagen : ImagenesDeGrupo(db, a.grupo))
        fmt::print("{}\t{}\t{}\n", imagen.nombre, imagen.numPuntos, imagen.longitud);
    return 0;
}

int PuntosImagenCli(const ArgumentosImagen& a) {
    ODatabase db;
    if (!AbrirConexion(db)) return 1;
    const auto ruta = ImagenRegistradaCli(db, a.ruta);
    if (!ruta) return 1;
    fmt::print("Orden\tCurvatura\tSigno\tDist. sigte.\tDist. real\tx\ty\n");
    for (const auto& p : PuntosDeImagen(db, *ruta))
        fmt::print("{}\t{}\t{}\t{}\t{}\t{}\t{}\n", p.orden, p.curvatura, p.signo == 0 ? "+" : "-",
                   p.distancia, p.distanciaReal, p.pixelx, p.pixely);
    return 0;
}

}  // namespace

void RegistrarComandoImagen(CLI::App& app, int& estado) {
    auto* imagen = app.add_subcommand("imagen", "Imágenes: registrar, eliminar, listar, puntos.");
    imagen->require_subcommand(1);
    auto a = std::make_shared<ArgumentosImagen>();

    auto* anadir = imagen->add_subcommand(
        "anadir", "Analiza y registra ficheros BMP (o los de carpetas) en un grupo.");
    anadir->add_option("GRUPO", a->grupo, "Grupo que recibe las imágenes")->required();
    anadir->add_option("RUTA", a->rutas, "Ficheros o carpetas")->required();
    anadir->add_flag("--recursivo,-r", a->recursivo, "Incluir las subcarpetas");
    anadir->add_option("--trabajos,-j", a->trabajos, "Análisis en paralelo")
        ->check(CLI::Range(1, 64))
        ->capture_default_str();
    auto opciones = AnadirOpcionesAnalisis(*anadir);
    AnadirOpcionesVistas(*anadir, *opciones);
    anadir->callback([a, opciones, &estado] { estado = AnadirImagenesCli(*a, *opciones); });

    auto* eliminar = imagen->add_subcommand("eliminar", "Elimina una imagen y sus vistas.");
    eliminar->add_option("RUTA", a->ruta, "Fichero de la imagen registrada")->required();
    eliminar->add_flag("--si", a->si, "No pedir confirmación");
    auto opcionesEliminar = std::make_shared<COpciones>();
    opcionesEliminar->ValoresPorDefecto();
    AnadirOpcionesVistas(*eliminar, *opcionesEliminar);
    eliminar->callback(
        [a, opcionesEliminar, &estado] { estado = EliminarImagenCli(*a, *opcionesEliminar); });

    auto* listar = imagen->add_subcommand("listar", "Lista las imágenes de un grupo.");
    listar->add_option("GRUPO", a->grupo, "Grupo")->required();
    listar->callback([a, &estado] { estado = ListarImagenesCli(*a); });

    auto* puntos = imagen->add_subcommand("puntos", "Puntos característicos de una imagen.");
    puntos->add_option("RUTA", a->ruta, "Fichero de la imagen registrada")->required();
    puntos->callback([a, &estado] { estado = PuntosImagenCli(*a); });
}

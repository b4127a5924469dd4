// trazalia-cli imagen anadir | eliminar | listar | puntos: the images of the
// collection.

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <thread>
#include <variant>

#include "cli/AvisosCli.h"
#include "cli/Comandos.h"
#include "cli/ConexionCli.h"
#include "cli/EstadosSalida.h"
#include "cli/InterrupcionCli.h"
#include "cli/OpcionesAnalisisCli.h"
#include "cli/ProgresoCli.h"
#include "cli/TextoVisible.h"
#include "cli/ValidadoresCli.h"
#include "collection/AjustesGrupo.h"
#include "collection/Imagenes.h"
#include "session/CSesion.h"
#include "session/Comprobaciones.h"
#include "session/Eliminaciones.h"
#include "session/FicherosImagen.h"
#include "session/RegistroImagenes.h"

namespace {

// Registers, deletes and lists the images of the collection, and prints the points of one of them.
// Each callback opens a session and passes through checks before it acts, so that a missing group
// or image is reported with its own message. Commands that take a single file first turn the path
// typed into the registered one and use that from then on. Registration works on a batch, with
// progress and interruption handled through a callback.
struct ArgumentosImagen {
    std::string grupo;
    std::vector<std::string> rutas;
    std::string ruta;
    bool recursivo = false;
    bool si = false;
    // Analyses at once: one per processor; the writes stay one at a time.
    int trabajos = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
};

// Done when every file is registered (by this run or an earlier one); a
// failure of the database is told apart from files that were refused.
int EstadoSalida(const LoteRegistrado& lote) {
    // Cancellation is tested first, since a stopped batch is unfinished whatever else happened;
    // then the database, whose failure would otherwise look like refused files.
    if (lote.cancelado) return kSalidaCancelada;
    if (DetenidoPorLaBase(lote)) return kSalidaBaseDatos;
    return LoteSinFallos(lote) ? kSalidaBien : kSalidaFallo;
}

// A group that keeps its own analysis settings registers with them: options
// that say otherwise are refused rather than ignored.
std::optional<std::string> AjustesContrarios(ODatabase& db, const std::string& grupo,
                                             const COpciones& dados, const CLI::App& orden) {
    // With no analysis option typed nothing can contradict the group, so the database is not even
    // read.
    if (!AjustesDados(orden)) return std::nullopt;
    const auto ajustes = ValorO(LeerAjustesGrupo(db, grupo), {});
    if (!ajustes.propios) return std::nullopt;
    const AjustesAnalisis& propios = *ajustes.propios;
    // Lays the given options over the group's settings and compares. Repeating a value the group
    // already has changes nothing and is accepted; a single differing value makes the two unequal,
    // and the command is refused.
    if (AjustesConDados(propios, dados, orden) == propios) return std::nullopt;
    return fmt::format(
        "El grupo «{}» analiza sus imágenes con sus propios ajustes ({}), que las opciones de "
        "análisis dadas contradicen. Para cambiarlos, use «grupo reanalizar».",
        TextoVisible(grupo), DescribirAjustes(propios));
}

int AnadirImagenesCli(const ArgumentosImagen& a, const COpciones& opciones, const CLI::App& orden) {
    CSesion sesion;
    if (auto fallo = AbrirColeccionOSalir(sesion)) return fallo->estado;
    // Comes before the files are gathered, so a contradiction is refused before any image is
    // analysed.
    if (auto contrarios = AjustesContrarios(sesion.Bd(), a.grupo, opciones, orden)) {
        MostrarAviso(*contrarios);
        return kSalidaFallo;
    }
    // Turns the paths typed, files or folders, into the list of files to register; subfolders
    // count when recursivo is set.
    const auto ficheros = FicherosImagen(a.rutas, a.recursivo);
    CProgresoCli progreso("img");
    CInterrupcionCli interrupcion;
    const auto lote = RegistrarImagenes(sesion.Bd(), opciones, a.grupo, ficheros, a.trabajos,
                                        [&](int hechos, int total) {
                                            // The return value tells RegistrarImagenes whether to
                                            // go on: it becomes false once an interruption has
                                            // been requested.
                                            progreso.Mostrar(hechos, total);
                                            return !interrupcion.Pedida();
                                        });
    // Closes the progress display before the summary lines are written.
    progreso.Cortar();
    for (const auto& linea : LineasResumen(lote)) MostrarAviso(linea);
    return EstadoSalida(lote);
}

int EliminarImagenCli(const ArgumentosImagen& a, const COpciones& opciones) {
    CSesion sesion;
    if (auto fallo = AbrirColeccionOSalir(sesion)) return fallo->estado;
    const auto registrada = ImagenRegistrada(sesion.Bd(), a.ruta);
    if (const auto* fallo = std::get_if<FalloOperacion>(&registrada))
        return FalloLecturaCli(*fallo);
    // Refers into registrada, so that variant must outlive its uses. The confirmation shows this
    // registered path, not the text typed, so the user sees exactly what will be deleted.
    const auto& ruta = std::get<std::string>(registrada);
    if (!Confirmar(ConfirmacionEliminarImagen(ruta), a.si)) return kSalidaFallo;
    // The views live in a folder that the options name, which is why a deletion needs dirVistas as
    // well as the database.
    if (auto fallo = EliminarImagen(sesion.Bd(), opciones.dirVistas, ruta)) return FalloCli(*fallo);
    return kSalidaBien;
}

int ListarImagenesCli(const ArgumentosImagen& a) {
    CSesion sesion;
    if (auto fallo = AbrirColeccionOSalir(sesion)) return fallo->estado;
    // Without this check a mistyped group could look the same as an empty one, which prints no
    // rows and ends with kSalidaBien.
    if (auto fallo = ComprobarGrupoExiste(sesion.Bd(), a.grupo)) return FalloCli(*fallo);
    const auto imagenes = ImagenesDeGrupo(sesion.Bd(), a.grupo);
    if (const auto* fallo = std::get_if<FalloOperacion>(&imagenes)) return FalloLecturaCli(*fallo);
    for (const auto& imagen : std::get<std::vector<FilaImagen>>(imagenes))
        fmt::print("{}\t{}\t{}\n", TextoVisible(imagen.nombre), imagen.numPuntos, imagen.longitud);
    return kSalidaBien;
}

int PuntosImagenCli(const ArgumentosImagen& a) {
    CSesion sesion;
    if (auto fallo = AbrirColeccionOSalir(sesion)) return fallo->estado;
    const auto registrada = ImagenRegistrada(sesion.Bd(), a.ruta);
    if (const auto* fallo = std::get_if<FalloOperacion>(&registrada))
        return FalloLecturaCli(*fallo);
    // Both reads finish before the heading is printed, so a failure leaves no partial table on
    // stdout.
    const auto puntos = PuntosDeImagen(sesion.Bd(), std::get<std::string>(registrada));
    if (const auto* fallo = std::get_if<FalloOperacion>(&puntos)) return FalloLecturaCli(*fallo);
    fmt::print("Orden\tCurvatura\tSigno\tDist. sigte.\tDist. real\tx\ty\n");
    // The sign is stored as a number: 0 prints as "+" and any other value as "-".
    for (const auto& p : std::get<std::vector<PuntoGuardado>>(puntos))
        fmt::print("{}\t{}\t{}\t{}\t{}\t{}\t{}\n", p.orden, p.curvatura, p.signo == 0 ? "+" : "-",
                   p.distancia, p.distanciaReal, p.pixelx, p.pixely);
    return kSalidaBien;
}

}  // namespace

void RegistrarComandoImagen(CLI::App& app, int& estado) {
    auto* imagen = app.add_subcommand("imagen", "Imágenes: registrar, eliminar, listar, puntos.");
    imagen->require_subcommand(1);
    // Shared by the four callbacks, which keep it alive after this function returns. One
    // subcommand runs per call, so anadir and listar can both use grupo, and eliminar and puntos
    // can both use ruta.
    auto a = std::make_shared<ArgumentosImagen>();

    auto* anadir = imagen->add_subcommand(
        "anadir",
        "Analiza y registra imágenes (BMP, PNG, JPEG, TIFF, GIF o WebP), o las de carpetas, "
        "en un grupo.");
    anadir->add_option("GRUPO", a->grupo, "Grupo que recibe las imágenes")->required();
    anadir->add_option("RUTA", a->rutas, "Ficheros o carpetas")->required();
    anadir->add_flag("--recursivo,-r", a->recursivo, "Incluir las subcarpetas");
    // The help shows the default held in trabajos, which is at least 1: hardware_concurrency may
    // return 0 when the count is unknown, and std::max turns that into 1.
    anadir->add_option("--trabajos,-j", a->trabajos, "Análisis en paralelo")
        ->transform(Entre(1, 64))
        ->capture_default_str();
    auto opciones = AnadirOpcionesAnalisis(*anadir);
    AnadirOpcionConvertirColor(*anadir, *opciones);
    AnadirOpcionesVistas(*anadir, *opciones);
    anadir->footer(
        "Un grupo que guarda sus propios ajustes de análisis registra con ellos, y rechaza\n"
        "opciones de análisis que los contradigan (para cambiarlos, «grupo reanalizar»).");
    // anadir is captured as well as its options, because AjustesContrarios has to know which of
    // them were typed.
    anadir->callback(
        [a, opciones, anadir, &estado] { estado = AnadirImagenesCli(*a, *opciones, *anadir); });

    auto* eliminar = imagen->add_subcommand("eliminar", "Elimina una imagen y sus vistas.");
    eliminar->add_option("RUTA", a->ruta, "Fichero de la imagen registrada")->required();
    eliminar->add_flag("--si", a->si, "No pedir confirmación");
    // Deleting takes no analysis options, so its COpciones is made here. The defaults are set
    // before the view options are bound to it, so that a value typed by the user replaces the
    // default and not the reverse.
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

// trazalia-cli grupo anadir | eliminar | listar | reanalizar: the image groups.

#include <fmt/core.h>

#include <optional>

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
#include "collection/Grupos.h"
#include "collection/Reanalisis.h"
#include "session/CSesion.h"
#include "session/Comprobaciones.h"
#include "session/Eliminaciones.h"

namespace {

// Adds, deletes, lists and reanalyses image groups, one subcommand for each. Parsing fills one
// shared argument object, and the callback of the chosen subcommand opens its own session, checks
// the request, acts and turns the outcome into an exit status. Analysis settings travel beside the
// arguments together with the CLI::App they were parsed on, because the code must know which
// options were really given and not just their values.
struct ArgumentosGrupo {
    std::string nombre;
    std::string sigma;
    std::optional<double> nuevaSigma;
    bool si = false;
};

// A group keeps analysis settings of its own only when some were given;
// without any it uses the session's, as every group did before.
std::optional<AjustesAnalisis> AjustesPedidos(const COpciones& dados, const CLI::App& orden) {
    // The options object holds values even when the user typed none, so the parsed command
    // decides: with no analysis option, nullopt is passed on in place of a copy of the defaults.
    if (!AjustesDados(orden)) return std::nullopt;
    return AjustesDe(dados);
}

int AnadirGrupoCli(const ArgumentosGrupo& a, const COpciones& dados, const CLI::App& orden) {
    // Checked before the session opens, so a bad name or sigma ends with the usage status and
    // needs no database.
    if (auto aviso = ComprobarGrupo(a.nombre, a.sigma)) {
        MostrarAviso(aviso->mensaje);
        return kSalidaUso;
    }
    CSesion sesion;
    if (auto fallo = AbrirColeccionOSalir(sesion)) return fallo->estado;
    if (auto fallo = AnadirGrupo(sesion.Bd(), a.nombre, a.sigma, AjustesPedidos(dados, orden)))
        return FalloCli(*fallo);
    return kSalidaBien;
}

int EliminarGrupoCli(const ArgumentosGrupo& a) {
    CSesion sesion;
    if (auto fallo = AbrirColeccionOSalir(sesion)) return fallo->estado;
    // Looked up before the question, so the user is not asked to confirm the deletion of a group
    // that does not exist.
    if (auto fallo = ComprobarGrupoExiste(sesion.Bd(), a.nombre)) return FalloCli(*fallo);
    // Declining ends with kSalidaFallo and deletes nothing, so a script can tell it from a
    // completed deletion.
    if (!Confirmar(ConfirmacionEliminarGrupo(a.nombre), a.si)) return kSalidaFallo;
    if (auto fallo = EliminarGrupo(sesion.Bd(), a.nombre)) return FalloCli(*fallo);
    return kSalidaBien;
}

constexpr const char* kAjustesDeLaSesion = "ajustes de la sesión";

int ListarGruposCli() {
    CSesion sesion;
    if (auto fallo = AbrirColeccionOSalir(sesion)) return fallo->estado;
    ODatabase& db = sesion.Bd();
    const auto grupos = ListarGrupos(db);
    if (const auto* fallo = std::get_if<FalloOperacion>(&grupos)) return FalloLecturaCli(*fallo);
    for (const auto& grupo : std::get<std::vector<std::string>>(grupos)) {
        const auto ajustes = LeerAjustesGrupo(db, grupo);
        const auto sigma = LeerSigma(db, grupo);
        // Both reads must have succeeded before the std::get calls below, which throw
        // std::bad_variant_access on a variant that holds a failure. A failure here ends the
        // listing, though the groups before it are already printed.
        if (const auto* fallo = PrimerFallo(ajustes, sigma)) return FalloLecturaCli(*fallo);
        // Refers into ajustes, which lives until the end of this turn of the loop.
        const auto& propios = std::get<AjustesDeGrupo>(ajustes).propios;
        fmt::print("{}\t{}\t{}\n", TextoVisible(grupo), SigmaComoTexto(std::get<double>(sigma)),
                   propios ? DescribirAjustes(*propios) : kAjustesDeLaSesion);
    }
    return kSalidaBien;
}

void MostrarResumen(const ResultadoReanalisis& r) {
    for (const auto& linea : LineasReanalisis(r)) MostrarAviso(linea);
    if (r.cancelado)
        MostrarAviso(
            "Reanálisis cancelado: las imágenes reanalizadas se conservan y el grupo mantiene "
            "sus ajustes anteriores; vuelva a ejecutar la orden para terminarlo.");
}

int EstadoReanalisisCli(const ResultadoReanalisis& r) {
    // The order sets the precedence: a cancelled run also leaves images undone, and would
    // otherwise be reported as an ordinary failure.
    if (r.cancelado) return kSalidaCancelada;
    if (r.falloBase) return kSalidaBaseDatos;
    // Success needs every image reanalysed: 5 out of 5 gives kSalidaBien and 4 out of 5 gives
    // kSalidaFallo. A result with no images compares 0 with 0 and counts as success.
    return Reanalizadas(r) == static_cast<int>(r.imagenes.size()) ? kSalidaBien : kSalidaFallo;
}

// The new settings: the group's (its own, or the session's), with those given
// in their place; the sigma given, or the group's.
int ReanalizarGrupoCli(const ArgumentosGrupo& a, const COpciones& dados, const CLI::App& orden) {
    CSesion sesion;
    if (auto fallo = AbrirColeccionOSalir(sesion)) return fallo->estado;
    ODatabase& db = sesion.Bd();
    if (auto fallo = ComprobarGrupoExiste(db, a.nombre)) return FalloCli(*fallo);
    const auto actuales = OpcionesDeGrupo(db, a.nombre, dados);
    const auto sigma = LeerSigma(db, a.nombre);
    // Nothing has been changed yet, so a failed read of the settings or the sigma leaves the group
    // as it was.
    if (const auto* fallo = PrimerFallo(actuales, sigma)) return FalloLecturaCli(*fallo);
    // Settings are laid in two layers: the group's current ones below, and on top those options
    // that orden shows as given. If one option is given, the others keep the group's values and
    // not the command's defaults.
    const AjustesAnalisis nuevos =
        AjustesConDados(AjustesDe(std::get<COpciones>(actuales)), dados, orden);
    CProgresoCli progreso("img");
    CInterrupcionCli interrupcion;
    const auto r =
        ReanalizarGrupo(db, a.nombre, nuevos, a.nuevaSigma.value_or(std::get<double>(sigma)), dados,
                        [&](int hechos, int total) {
                            // Called with the progress so far. Returning false once an
                            // interruption is requested asks ReanalizarGrupo to stop; the summary
                            // and status below then depend on r.cancelado.
                            progreso.Mostrar(hechos, total);
                            return !interrupcion.Pedida();
                        });
    // Comes before the summary, so that its lines are not mixed with the progress display.
    progreso.Cortar();
    MostrarResumen(r);
    return EstadoReanalisisCli(r);
}

}  // namespace

void RegistrarComandoGrupo(CLI::App& app, int& estado) {
    auto* grupo = app.add_subcommand("grupo", "Grupos de imágenes: añadir, eliminar, listar.");
    // Exactly one subcommand must be given, which is why the four can share one argument object
    // without one's values reaching another.
    grupo->require_subcommand(1);
    // The callbacks run after this function returns, so each holds a copy of the shared pointer to
    // keep the arguments alive. estado is captured by reference and must outlive the parsing.
    auto a = std::make_shared<ArgumentosGrupo>();

    auto* anadir = grupo->add_subcommand(
        "anadir",
        "Añade un grupo con su sigma y, si se da alguna opción de análisis, sus propios ajustes "
        "de análisis (sin ellas, el grupo usa los de cada sesión).");
    anadir->add_option("NOMBRE", a->nombre, "Nombre del grupo, tal cual")->required();
    anadir->add_option("SIGMA", a->sigma, "Sigma del grupo (cifras y punto)")->required();
    auto ajustesAnadir = AnadirOpcionesAnalisis(*anadir);
    // The subcommand itself is captured so that AjustesPedidos can ask which options were given;
    // the CLI::App that owns it must still exist when the callback runs.
    anadir->callback([a, ajustesAnadir, anadir, &estado] {
        estado = AnadirGrupoCli(*a, *ajustesAnadir, *anadir);
    });

    auto* eliminar =
        grupo->add_subcommand("eliminar", "Elimina un grupo con todas sus imágenes y sus puntos.");
    eliminar->add_option("NOMBRE", a->nombre, "Nombre del grupo")->required();
    eliminar->add_flag("--si", a->si, "No pedir confirmación");
    eliminar->callback([a, &estado] { estado = EliminarGrupoCli(*a); });

    auto* listar =
        grupo->add_subcommand("listar", "Lista los grupos, su sigma y sus ajustes de análisis.");
    listar->callback([&estado] { estado = ListarGruposCli(); });

    auto* reanalizar = grupo->add_subcommand(
        "reanalizar",
        "Vuelve a analizar las imágenes de un grupo desde sus ficheros con otros ajustes, imagen "
        "a imagen, y el grupo los guarda.");
    reanalizar->add_option("NOMBRE", a->nombre, "Nombre del grupo")->required();
    // Stored in an optional, so leaving the option out stays distinct from giving a value, and
    // ReanalizarGrupoCli then falls back on the group's sigma.
    reanalizar->add_option("--sigma", a->nuevaSigma, "Nueva sigma (por omisión, la del grupo)")
        ->check(SigmaDeGrupo());
    auto ajustesReanalizar = AnadirOpcionesAnalisis(*reanalizar);
    AnadirOpcionConvertirColor(*reanalizar, *ajustesReanalizar);
    AnadirOpcionesVistas(*reanalizar, *ajustesReanalizar);
    reanalizar->footer(
        "Las opciones de análisis que no se dan conservan el valor del grupo. Un fichero que\n"
        "falta o que no se puede analizar deja su imagen como estaba, y se dice cuál. Ctrl-C\n"
        "para entre dos ficheros: lo reanalizado se conserva y el grupo mantiene sus ajustes\n"
        "anteriores hasta que la orden termine.");
    reanalizar->callback([a, ajustesReanalizar, reanalizar, &estado] {
        estado = ReanalizarGrupoCli(*a, *ajustesReanalizar, *reanalizar);
    });
}

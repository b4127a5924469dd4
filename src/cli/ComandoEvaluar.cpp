// trazalia-cli evaluar CARPETA: how well the search retrieves the classes of
// a labelled folder, sigma by sigma, as a table, JSON or CSV; with --ajustar,
// which settings retrieve them best.

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "cli/AvisosCli.h"
#include "cli/Comandos.h"
#include "cli/ConexionCli.h"
#include "cli/DesenlaceCli.h"
#include "cli/EsperaConSenales.h"
#include "cli/EstadosSalida.h"
#include "cli/InterrupcionCli.h"
#include "cli/OpcionesAnalisisCli.h"
#include "cli/ProgresoCli.h"
#include "cli/SalidaAjuste.h"
#include "cli/SalidaEvaluacion.h"
#include "cli/SalidaJson.h"
#include "cli/ValidadoresCli.h"
#include "collection/Grupos.h"
#include "collection/Reanalisis.h"
#include "evaluation/CAjuste.h"
#include "evaluation/CEvaluacion.h"
#include "evaluation/ConjuntoEvaluacion.h"
#include "evaluation/GraficaEvaluacion.h"
#include "session/CSesion.h"

namespace {

// Reads a labelled folder and either measures the search on it (Evaluar, Informar) or looks for
// better settings (Ajustar, InformarAjuste and, on request, Aplicar). The long work goes through
// EnHiloConSenales, which runs it on a second thread while the calling one waits for signals; its
// result lands in an object of the caller, read after the join. The folder and the output paths
// are checked before the run starts. Outcomes travel as a Desenlace, whose default value is
// success. In the arguments, an empty path or group name means that the output or step is not
// wanted.
struct ArgumentosEvaluar {
    std::string carpeta;
    std::vector<double> sigmas{kSigmaPorDefecto};
    bool rotacion = false;
    bool patron = false;
    bool json = false;
    std::string csv;
    bool ajustar = false;
    MedidaAjuste medida = MedidaAjuste::Map;
    std::string aplicar;  // the group that receives the winner
    std::string grafica;  // the SVG file
};

// A bar per sigma and phase, under a line that names them; only on a terminal.
class CAvanceEvaluar {
public:
    // A new bar starts with the first report and whenever sigma or phase changes. Two sigmas that
    // each go through registration and queries thus give four bars.
    void Mostrar(const AvanceEvaluacion& a) {
        if (!barra_ || a.sigma != sigma_ || a.fase != fase_) Empezar(a);
        barra_->Mostrar(a.hechos, a.total);
    }
    // Does nothing before the first report, so it can be called after a run that ended without any
    // progress.
    void Cortar() {
        if (barra_) barra_->Cortar();
    }

private:
    void Empezar(const AvanceEvaluacion& a) {
        Cortar();
        sigma_ = a.sigma;
        fase_ = a.fase;
        const bool registro = a.fase == FaseEvaluacion::Registro;
        if (::isatty(STDERR_FILENO))
            MostrarAviso(fmt::format("Sigma {}: {}", SigmaComoTexto(a.sigma),
                                     registro ? "registro" : "consultas"));
        // Replaces the previous bar, which Cortar has already closed; the unit shown follows the
        // phase.
        barra_.emplace(registro ? "img" : "consultas");
    }

    std::optional<CProgresoCli> barra_;
    double sigma_ = 0;
    FaseEvaluacion fase_ = FaseEvaluacion::Registro;
};

// The CSV and the chart are written at the end; a file that could not be
// written then would waste the whole run, so the place is checked first,
// without creating it.
std::optional<std::string> Inescribible(const std::string& ruta) {
    if (ruta.empty()) return std::nullopt;
    // Made absolute first, because a bare name such as `cifras.csv` has no parent path of its own;
    // it then resolves to the current folder.
    const auto carpeta = std::filesystem::absolute(ruta).parent_path();
    const bool existe = ::access(ruta.c_str(), F_OK) == 0;
    // An existing file has to be writable itself. For a new one it is the folder that counts, with
    // write and search permission, since the file must be created in it.
    if (existe ? ::access(ruta.c_str(), W_OK) == 0 : ::access(carpeta.c_str(), W_OK | X_OK) == 0)
        return std::nullopt;
    return fmt::format("No se puede escribir el fichero «{}».", ruta);
}

// Reports the first path that fails, the CSV before the chart; a path not given passes.
std::optional<std::string> FicherosInescribibles(const ArgumentosEvaluar& a) {
    if (auto motivo = Inescribible(a.csv)) return motivo;
    return Inescribible(a.grafica);
}

Desenlace EscribirFichero(const std::string& ruta, const std::string& texto) {
    if (ruta.empty()) return {};
    std::ofstream fichero(ruta, std::ios::binary | std::ios::trunc);
    fichero << texto;
    // Closed before the test so that an error in flushing the last buffered bytes, as on a full
    // disk, also sets the stream's failure state.
    fichero.close();
    if (!fichero)
        return Fallo(kSalidaFallo, fmt::format("No se puede escribir el fichero «{}».", ruta));
    return {};
}

// Returns the reason for a failure, or nullopt with the folder stored in `*carpeta`. The
// error_code overload keeps a bad TMPDIR from throwing.
std::optional<std::string> CarpetaTemporal(std::string* carpeta) {
    std::error_code error;
    *carpeta = std::filesystem::temp_directory_path(error).string();
    if (!error) return std::nullopt;
    return fmt::format("La carpeta temporal no está disponible (TMPDIR): {}.",
                       std::strerror(error.value()));
}

// Runs the work on a thread of its own while this one takes Ctrl-C and
// SIGTERM, which cancel it; returns whether one came.
bool EnHiloConSenales(const std::function<void()>& trabajo, const std::function<void()>& cancelar) {
    // Atomic because the worker sets it while the waiting thread polls it.
    std::atomic<bool> terminada{false};
    std::thread hilo;
    auto ejecutar = [&] {
        trabajo();
        // Set after the work, so once the wait sees it the result is complete.
        terminada = true;
    };
    const bool cancelado = EsperarConSenales(
        [&] {
            // When the system cannot give a thread, the work is done right here, and the wait then
            // finds it finished. Signals are not waited for meanwhile, but the command still gives
            // its result.
            try {
                hilo = std::thread(ejecutar);
            } catch (const std::system_error&) {
                ejecutar();
            }
        },
        [&] { return terminada.load(); }, cancelar);
    // Not joinable if the work ran on the calling thread. Otherwise the join is needed before
    // returning, cancelled or not, because the worker uses locals of this function and of its
    // caller.
    if (hilo.joinable()) hilo.join();
    return cancelado;
}

bool EjecutarConSenales(CEvaluacion& evaluacion, ResultadoEvaluacion* resultado) {
    CAvanceEvaluar avance;
    const bool cancelado = EnHiloConSenales(
        [&] {
            *resultado = evaluacion.Ejecutar([&](const AvanceEvaluacion& a) { avance.Mostrar(a); });
        },
        [&] { evaluacion.Cancelar(); });
    // The worker draws the bar, so it is closed here only after EnHiloConSenales has joined that
    // thread.
    avance.Cortar();
    return cancelado;
}

// Leaves `carpetaTemporal` for the caller to fill, since finding that folder can fail.
OpcionesEvaluacion OpcionesDe(const ArgumentosEvaluar& a) {
    OpcionesEvaluacion o;
    o.sigmas = a.sigmas;
    o.rotacion = a.rotacion;
    o.patron = a.patron;
    // hardware_concurrency may return 0 when the number is unknown; max turns that into one job.
    o.trabajos = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return o;
}

// ordered_json keeps the keys in the order written here.
nlohmann::ordered_json JsonOpciones(const ArgumentosEvaluar& a, const COpciones& ajustes) {
    return {{"rotacion", a.rotacion},
            {"patron", a.patron},
            {"margenMayor", ajustes.margenMayor},
            {"margenMenor", ajustes.margenMenor},
            {"penalizacion", ajustes.penalizacion}};
}

// One series per sigma, with its overall figures and those by class.
std::string GraficaSigmas(const std::vector<InformeSigma>& informes,
                          const ConjuntoEvaluacion& conjunto) {
    std::vector<SerieGrafica> series;
    for (const auto& informe : informes)
        series.push_back({"Sigma " + SigmaComoTexto(informe.sigma), informe.total, informe.clases});
    return GraficaSvg(fmt::format("evaluar: {} imágenes en {} clases", conjunto.ficheros.size(),
                                  conjunto.clases.size()),
                      series, conjunto.clases);
}

// The report is printed first and the files are written after it, so a file that fails does not
// cost the figures. A failed CSV ends the function before the chart.
Desenlace Informar(const ArgumentosEvaluar& a, const COpciones& ajustes,
                   const ConjuntoEvaluacion& conjunto, const std::vector<InformeSigma>& informes) {
    if (a.json)
        ImprimirJson(JsonEvaluacion(informes, conjunto, JsonOpciones(a, ajustes)), 2);
    else
        fmt::print("{}", TablaEvaluacion(informes, conjunto));
    // The text is built only when a path was given; EscribirFichero takes an empty path as nothing
    // to do.
    if (auto fallo = EscribirFichero(a.csv, a.csv.empty() ? "" : CsvEvaluacion(informes, conjunto));
        fallo.estado != 0)
        return fallo;
    return EscribirFichero(a.grafica, a.grafica.empty() ? "" : GraficaSigmas(informes, conjunto));
}

// Declared ahead because Evaluar hands over to it before its definition.
Desenlace Ajustar(const ArgumentosEvaluar& a, const COpciones& ajustes,
                  const ConjuntoEvaluacion& conjunto);

Desenlace Evaluar(const ArgumentosEvaluar& a, const COpciones& ajustes) {
    const auto leido = LeerConjuntoEvaluacion(a.carpeta);
    if (const auto* fallo = std::get_if<Mensaje>(&leido)) return Fallo(kSalidaFallo, fallo->texto);
    if (auto motivo = FicherosInescribibles(a)) return Fallo(kSalidaFallo, *motivo);
    const auto& conjunto = std::get<ConjuntoEvaluacion>(leido);
    // Tuning branches off before a collection is opened; it opens one only in Aplicar, if there is
    // a winner to store.
    if (a.ajustar) return Ajustar(a, ajustes, conjunto);
    CSesion sesion;
    // A collection is opened only if the command line names a database. Otherwise `sesion` stays
    // closed and CEvaluacion gets a null pointer below, which means a temporary collection.
    if (BdEnArgumentos())
        if (auto fallo = AbrirColeccionOSalir(sesion)) return *fallo;
    auto opciones = OpcionesDe(a);
    if (auto sinCarpeta = CarpetaTemporal(&opciones.carpetaTemporal))
        return Fallo(kSalidaFallo, *sinCarpeta);
    CEvaluacion evaluacion(conjunto, ajustes, opciones, sesion.Abierta() ? &sesion.Bd() : nullptr);
    ResultadoEvaluacion resultado;
    // Cancellation is looked at before failure, so a run stopped by the user exits as cancelled
    // even if stopping it also left a failure in the result.
    if (EjecutarConSenales(evaluacion, &resultado) || resultado.cancelada)
        return Fallo(kSalidaCancelada, "Evaluación cancelada.");
    if (resultado.fallo)
        return Fallo(resultado.fallo->falloDeLaBase ? kSalidaBaseDatos : kSalidaFallo,
                     resultado.fallo->mensaje.texto);
    return Informar(a, ajustes, conjunto, resultado.informes);
}

std::string GraficaAjuste(const ResultadoAjuste& r, const ConjuntoEvaluacion& conjunto) {
    std::vector<SerieGrafica> series;
    // Either series may be missing: a combination without validated figures is left out of the
    // chart.
    if (r.porOmisionValidada)
        series.push_back({"Por omisión", *r.porOmisionValidada, r.porClaseOmision});
    if (r.ajustadaValidada) series.push_back({"Ajustada", *r.ajustadaValidada, r.porClaseAjustada});
    return GraficaSvg(fmt::format("evaluar --ajustar: {} imágenes en {} clases, medidas en la "
                                  "mitad no usada para ajustar",
                                  conjunto.ficheros.size(), conjunto.clases.size()),
                      series, conjunto.clases);
}

// The winner's analysis settings and sigma given to the group: a new group
// is created with them, an existing one re-analysed.
Desenlace Aplicar(const std::string& grupo, const Combinacion& ganadora, const COpciones& ajustes) {
    // Reading sigma doubles as the test of whether the group exists. A value means it does, a
    // database failure ends the command, and another failure is taken as a group still to be
    // created.
    CSesion sesion;
    if (auto fallo = AbrirColeccionOSalir(sesion)) return *fallo;
    ODatabase& db = sesion.Bd();
    const auto sigma = LeerSigma(db, grupo);
    const auto* falta = std::get_if<FalloOperacion>(&sigma);
    if (falta && falta->causa == CausaFallo::BaseDeDatos)
        return Fallo(kSalidaBaseDatos, falta->mensaje.texto);
    if (falta) {
        // The name and sigma are checked before the insert, so a bad name exits as a usage error
        // and not as a failed creation.
        if (auto aviso = ComprobarGrupo(grupo, SigmaComoTexto(ganadora.analisis.sigma)))
            return Fallo(kSalidaUso, aviso->mensaje.texto);
        if (auto aviso = AnadirGrupo(db, grupo, SigmaComoTexto(ganadora.analisis.sigma),
                                     ganadora.analisis.analisis))
            return Fallo(aviso->falloDeLaBase ? kSalidaBaseDatos : kSalidaFallo,
                         aviso->mensaje.texto);
        MostrarAviso(fmt::format("Grupo «{}» creado con la mejor combinación.", grupo));
        return {};
    }
    CProgresoCli progreso("img");
    // Here the work stays on this thread, so a signal is noticed between images: the callback
    // returns false once one has come, and ReanalizarGrupo stops.
    CInterrupcionCli interrupcion;
    const auto r = ReanalizarGrupo(db, grupo, ganadora.analisis.analisis, ganadora.analisis.sigma,
                                   ajustes, [&](int hechos, int total) {
                                       progreso.Mostrar(hechos, total);
                                       return !interrupcion.Pedida();
                                   });
    progreso.Cortar();
    // Told before cancellation and failure are looked at, so an interrupted run still says how far
    // it got, such as 12 of 40 images.
    MostrarAviso(fmt::format("Grupo «{}» reanalizado con la mejor combinación: {} de {} imágenes.",
                             grupo, Reanalizadas(r), r.imagenes.size()));
    if (r.cancelado) return Fallo(kSalidaCancelada, "Reanálisis cancelado.");
    if (r.falloBase) return Fallo(kSalidaBaseDatos, r.falloBase->mensaje.texto);
    return {};
}

Desenlace InformarAjuste(const ArgumentosEvaluar& a, const ResultadoAjuste& r,
                         const ConjuntoEvaluacion& conjunto) {
    // Without --aplicar the report carries the placeholder GRUPO where a group name goes.
    const std::string grupo = a.aplicar.empty() ? "GRUPO" : a.aplicar;
    if (a.json)
        ImprimirJson(JsonAjuste(r, a.medida, grupo), 2);
    else
        fmt::print("{}", TextoAjuste(r, conjunto, a.medida, grupo));
    return EscribirFichero(a.grafica, a.grafica.empty() ? "" : GraficaAjuste(r, conjunto));
}

// Measures combinations, reports the result and, if everything went well, stores the winner. The
// collection is not touched until that last step.
Desenlace Ajustar(const ArgumentosEvaluar& a, const COpciones& ajustes,
                  const ConjuntoEvaluacion& conjunto) {
    if (auto motivo = MotivoSinAjuste(conjunto)) return Fallo(kSalidaFallo, *motivo);
    OpcionesAjuste opciones;
    opciones.medida = a.medida;
    // Tuning takes a single sigma, the first of the list: `--sigma 2,5` passes 2.
    opciones.sigma = a.sigmas.front();
    opciones.trabajos = OpcionesDe(a).trabajos;
    if (auto sinCarpeta = CarpetaTemporal(&opciones.carpetaTemporal))
        return Fallo(kSalidaFallo, *sinCarpeta);
    CAjuste ajuste(conjunto, ajustes, opciones);
    ResultadoAjuste r;
    CProgresoCli progreso("medidas");
    const bool senal = EnHiloConSenales(
        [&] {
            r = ajuste.Ejecutar(
                [&](const AvanceAjuste& avance) { progreso.Mostrar(avance.hechas, avance.total); });
        },
        [&] { ajuste.Cancelar(); });
    progreso.Cortar();
    // A failure ends the command with no report, unlike a cancellation.
    if (r.fallo)
        return Fallo(r.fallo->falloDeLaBase ? kSalidaBaseDatos : kSalidaFallo,
                     r.fallo->mensaje.texto);
    // Printed before cancellation is checked, so an interrupted run still shows what it had; the
    // exit status is that of a cancellation all the same.
    auto informe = InformarAjuste(a, r, conjunto);
    if (senal || r.cancelada) return Fallo(kSalidaCancelada, "Ajuste cancelado.");
    // The winner is applied only after a report without errors, with a group named and a
    // combination found; otherwise the report's own outcome stands.
    if (informe.estado != 0 || a.aplicar.empty() || !r.ganadora) return informe;
    return Aplicar(a.aplicar, *r.ganadora, ajustes);
}

}  // namespace

void RegistrarComandoEvaluar(CLI::App& app, int& estado) {
    auto* evaluar = app.add_subcommand(
        "evaluar", "Mide cómo recupera la búsqueda las clases de una carpeta de siluetas.");
    auto a = std::make_shared<ArgumentosEvaluar>();
    evaluar->add_option("CARPETA", a->carpeta, "Carpeta con una subcarpeta de imágenes por clase")
        ->required();
    // The delimiter splits one argument into several values, and the check applies to each: `2,5`
    // gives the sigmas 2 and 5. Typed values replace the default one.
    evaluar
        ->add_option("--sigma", a->sigmas,
                     fmt::format("Sigmas, separados por comas (por omisión, {})",
                                 SigmaComoTexto(kSigmaPorDefecto)))
        ->delimiter(',')
        ->check(SigmaDeGrupo());
    evaluar->add_flag("--rotacion", a->rotacion, "Con rotación (quita la 1-mejora)");
    evaluar->add_flag("--patron", a->patron, "Buscar como patrón");
    auto ajustes = AnadirOpcionesAnalisis(*evaluar);
    AnadirOpcionConvertirColor(*evaluar, *ajustes);
    AnadirOpcionesReduccion(*evaluar, *ajustes);
    evaluar->add_flag("--json", a->json, "Salida JSON (también un objeto con el error si falla)");
    evaluar->add_option("--csv", a->csv, "Escribir también las cifras en este fichero CSV");
    evaluar->add_option("--grafica", a->grafica,
                        "Dibujar la precisión en k y el P@5 de cada clase en este fichero SVG");
    // The pointer is kept because --medida and --aplicar need this flag; CLI11 rejects them on
    // parsing when it is absent.
    auto* ajustar = evaluar->add_flag(
        "--ajustar", a->ajustar,
        "Buscar los ajustes que mejor recuperan las clases (sigma, umbrales, máximo de puntos, "
        "tipo de búsqueda, márgenes y penalización), ajustando con una mitad de cada clase y "
        "midiendo con la otra");
    const std::map<std::string, int> medidas{{"map", static_cast<int>(MedidaAjuste::Map)},
                                             {"p5", static_cast<int>(MedidaAjuste::P5)},
                                             {"ojo", static_cast<int>(MedidaAjuste::OjoDeBuey)}};
    evaluar->add_option("--medida", a->medida, "Medida que ordena las combinaciones: map, p5 u ojo")
        ->transform(UnoDe(medidas))
        ->needs(ajustar);
    evaluar
        ->add_option("--aplicar", a->aplicar,
                     "Crear este grupo con la mejor combinación, o reanalizarlo si existe")
        ->needs(ajustar);
    evaluar->footer(
        "Sin --bd trabaja en una colección temporal, que se borra al terminar, con una consulta\n"
        "por procesador a la vez. Con --bd registra las imágenes en un grupo temporal de esa\n"
        "colección, que se elimina al terminar, y hace las consultas una tras otra en una sola\n"
        "conexión.");
    // `a` and `ajustes` are captured by value to live until the callback runs; `estado` is a
    // reference to the caller's variable.
    evaluar->callback([a, ajustes, &estado] { estado = Terminar(Evaluar(*a, *ajustes), a->json); });
}

// trazalia-cli evaluar CARPETA: how well the search retrieves the classes of
// a labelled folder, sigma by sigma, as a table, JSON or CSV.

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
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
#include "cli/OpcionesAnalisisCli.h"
#include "cli/ProgresoCli.h"
#include "cli/SalidaEvaluacion.h"
#include "cli/SalidaJson.h"
#include "cli/ValidadoresCli.h"
#include "collection/Grupos.h"
#include "evaluation/CEvaluacion.h"
#include "evaluation/ConjuntoEvaluacion.h"
#include "session/CSesion.h"

namespace {

struct ArgumentosEvaluar {
    std::string carpeta;
    std::vector<double> sigmas{kSigmaPorDefecto};
    bool rotacion = false;
    bool patron = false;
    bool json = false;
    std::string csv;
};

// A bar per sigma and phase, under a line that names them; only on a terminal.
class CAvanceEvaluar {
public:
    void Mostrar(const AvanceEvaluacion& a) {
        if (!barra_ || a.sigma != sigma_ || a.fase != fase_) Empezar(a);
        barra_->Mostrar(a.hechos, a.total);
    }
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
        barra_.emplace(registro ? "img" : "consultas");
    }

    std::optional<CProgresoCli> barra_;
    double sigma_ = 0;
    FaseEvaluacion fase_ = FaseEvaluacion::Registro;
};

// The CSV is written at the end; a file that could not be written then would
// waste the whole run, so the place is checked first, without creating it.
std::optional<std::string> CsvInescribible(const std::string& ruta) {
    if (ruta.empty()) return std::nullopt;
    const auto carpeta = std::filesystem::absolute(ruta).parent_path();
    const bool existe = ::access(ruta.c_str(), F_OK) == 0;
    if (existe ? ::access(ruta.c_str(), W_OK) == 0 : ::access(carpeta.c_str(), W_OK | X_OK) == 0)
        return std::nullopt;
    return fmt::format("No se puede escribir el fichero «{}».", ruta);
}

// Runs the evaluation on a thread of its own while this one takes Ctrl-C and
// SIGTERM, which cancel it; returns whether one came.
bool EjecutarConSenales(CEvaluacion& evaluacion, ResultadoEvaluacion* resultado) {
    CAvanceEvaluar avance;
    std::atomic<bool> terminada{false};
    std::thread hilo;
    auto ejecutar = [&] {
        *resultado = evaluacion.Ejecutar([&](const AvanceEvaluacion& a) { avance.Mostrar(a); });
        terminada = true;
    };
    const bool cancelado = EsperarConSenales(
        [&] {
            try {
                hilo = std::thread(ejecutar);
            } catch (const std::system_error&) {
                ejecutar();
            }
        },
        [&] { return terminada.load(); }, [&] { evaluacion.Cancelar(); });
    if (hilo.joinable()) hilo.join();
    avance.Cortar();
    return cancelado;
}

OpcionesEvaluacion OpcionesDe(const ArgumentosEvaluar& a) {
    OpcionesEvaluacion o;
    o.sigmas = a.sigmas;
    o.rotacion = a.rotacion;
    o.patron = a.patron;
    o.trabajos = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return o;
}

nlohmann::ordered_json JsonOpciones(const ArgumentosEvaluar& a, const COpciones& ajustes) {
    return {{"rotacion", a.rotacion},
            {"patron", a.patron},
            {"margenMayor", ajustes.margenMayor},
            {"margenMenor", ajustes.margenMenor},
            {"penalizacion", ajustes.penalizacion}};
}

Desenlace Informar(const ArgumentosEvaluar& a, const COpciones& ajustes,
                   const ConjuntoEvaluacion& conjunto, const std::vector<InformeSigma>& informes) {
    if (a.json)
        ImprimirJson(JsonEvaluacion(informes, conjunto, JsonOpciones(a, ajustes)), 2);
    else
        fmt::print("{}", TablaEvaluacion(informes, conjunto));
    if (a.csv.empty()) return {};
    std::ofstream csv(a.csv, std::ios::binary | std::ios::trunc);
    csv << CsvEvaluacion(informes, conjunto);
    csv.close();
    if (!csv)
        return Fallo(kSalidaFallo, fmt::format("No se puede escribir el fichero «{}».", a.csv));
    return {};
}

Desenlace Evaluar(const ArgumentosEvaluar& a, const COpciones& ajustes) {
    const auto leido = LeerConjuntoEvaluacion(a.carpeta);
    if (const auto* fallo = std::get_if<Mensaje>(&leido)) return Fallo(kSalidaFallo, fallo->texto);
    if (auto motivo = CsvInescribible(a.csv)) return Fallo(kSalidaFallo, *motivo);
    const auto& conjunto = std::get<ConjuntoEvaluacion>(leido);
    CSesion sesion;
    if (BdEnArgumentos())
        if (auto fallo = AbrirColeccionOSalir(sesion)) return *fallo;
    auto opciones = OpcionesDe(a);
    std::error_code error;
    opciones.carpetaTemporal = std::filesystem::temp_directory_path(error).string();
    if (error)
        return Fallo(kSalidaFallo,
                     fmt::format("La carpeta temporal no está disponible (TMPDIR): {}.",
                                 std::strerror(error.value())));
    CEvaluacion evaluacion(conjunto, ajustes, opciones, sesion.Abierta() ? &sesion.Bd() : nullptr);
    ResultadoEvaluacion resultado;
    if (EjecutarConSenales(evaluacion, &resultado) || resultado.cancelada)
        return Fallo(kSalidaCancelada, "Evaluación cancelada.");
    if (resultado.fallo)
        return Fallo(resultado.fallo->deLaBase ? kSalidaBaseDatos : kSalidaFallo,
                     resultado.fallo->texto);
    return Informar(a, ajustes, conjunto, resultado.informes);
}

}  // namespace

void RegistrarComandoEvaluar(CLI::App& app, int& estado) {
    auto* evaluar = app.add_subcommand(
        "evaluar", "Mide cómo recupera la búsqueda las clases de una carpeta de siluetas.");
    auto a = std::make_shared<ArgumentosEvaluar>();
    evaluar->add_option("CARPETA", a->carpeta, "Carpeta con una subcarpeta de imágenes por clase")
        ->required();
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
    evaluar->footer(
        "Sin --bd trabaja en una colección temporal, que se borra al terminar, con una consulta\n"
        "por procesador a la vez. Con --bd registra las imágenes en un grupo temporal de esa\n"
        "colección, que se elimina al terminar, y hace las consultas una tras otra: las tablas\n"
        "de trabajo de una búsqueda son de toda la base de datos.");
    evaluar->callback([a, ajustes, &estado] { estado = Terminar(Evaluar(*a, *ajustes), a->json); });
}

// trazalia-cli analizar FICHERO: the characteristic points of one picture file, as a
// table or as one JSON object. The exit status is the analysis result code.

#include <fmt/core.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "analysis/CAnalisis.h"
#include "analysis/ParametrosDeOpciones.h"
#include "analysis/RutaFichero.h"
#include "cli/AvisosCli.h"
#include "cli/Comandos.h"
#include "cli/OpcionesAnalisisCli.h"
#include "cli/ValidadoresCli.h"
#include "formatos/CargaImagen.h"
#include "session/MotivoFichero.h"
#include "settings/Numeros.h"
#include "settings/Sigma.h"

namespace {

// The arguments of this command alone; the analysis options are held apart in a COpciones. An
// empty vistas means that no folder for the views was given.
struct ArgumentosAnalizar {
    std::string fichero;
    float sigma = static_cast<float>(kSigmaPorDefecto);
    std::string vistas;
    bool json = false;
};

// Starts from the general options and then sets the values of this run over them. ancho and alto
// are the texts that CargarImagen filled in.
ParametrosAnalisis Parametros(const ArgumentosAnalizar& a, const COpciones& o,
                              const std::string& ancho, const std::string& alto) {
    ParametrosAnalisis p = ParametrosDeOpciones(o);
    p.ancho = EnteroDeTexto(ancho);
    p.alto = EnteroDeTexto(alto);
    p.sigma = a.sigma;
    p.nombreFichero = FicheroDe(a.fichero);
    // One value switches the four views together: 1 when a folder was given, 0 otherwise.
    const std::int32_t vistas = a.vistas.empty() ? 0 : 1;
    p.guardarContrastada = p.guardarUmbralizada = p.guardarContorno = p.guardarGrafica = vistas;
    p.dirVistas = a.vistas;
    return p;
}

void ImprimirJson(const CAnalisis& analisis, AnalysisResult codigo, const ParametrosAnalisis& p,
                  const std::string& detalle) {
    // The ordered type prints the keys in the order they are added here. Code, message and size
    // are present after a failure too, whereas length and points appear only on success.
    nlohmann::ordered_json j{{"code", codigo},
                             {"message", MensajeAnalisis(codigo)},
                             {"width", p.ancho},
                             {"height", p.alto}};
    if (!detalle.empty()) j["detail"] = detalle;
    if (codigo == kAnalisisCorrecto) {
        j["length"] = analisis.Longitud();
        // Created before the loop, so that a contour without points gives an empty array and not a
        // missing key.
        j["points"] = nlohmann::ordered_json::array();
        std::int32_t orden = 0;
        for (const PuntoCaracteristico& punto : analisis.Puntos()) {
            // The order is incremented before use, so the first point is number 1. The sign is
            // written as its stored number, unlike in the table.
            j["points"].push_back({{"orden", ++orden},
                                   {"inicio", punto.inicio},
                                   {"fin", punto.fin},
                                   {"indice", punto.indice},
                                   {"curvatura", punto.curvatura},
                                   {"signo", punto.signo},
                                   {"distanciaReal", punto.distanciaReal},
                                   {"distancia", punto.distancia},
                                   {"pixelx", punto.pixelx},
                                   {"pixely", punto.pixely}});
        }
    }
    fmt::print("{}\n", j.dump());
}

void ImprimirTabla(const CAnalisis& analisis) {
    fmt::print("Ancho: {}\nAlto: {}\nLongitud del contorno: {}\n", analisis.Ancho(),
               analisis.Alto(), analisis.Longitud());
    // The column widths match those of the row format below; change both together or the headings
    // no longer stand over their values.
    fmt::print("{:>5} {:>9} {:>5} {:>12} {:>10} {:>7} {:>7}\n", "Orden", "Curvatura", "Signo",
               "Dist. sigte.", "Dist. real", "Pixel x", "Pixel y");
    std::int32_t orden = 0;
    for (const PuntoCaracteristico& p : analisis.Puntos()) {
        // A sign of 0 prints "+" and any other value "-". The distance comes before the real
        // distance here, the reverse of the JSON order, so the arguments must follow the headings.
        fmt::print("{:>5} {:>9} {:>5} {:>12} {:>10} {:>7} {:>7}\n", ++orden, p.curvatura,
                   p.signo == 0 ? "+" : "-", p.distancia, p.distanciaReal, p.pixelx, p.pixely);
    }
}

int Analizar(const ArgumentosAnalizar& a, const COpciones& opciones) {
    CAnalisis analisis;
    std::string ancho, alto, detalle;
    // The conversion flag is passed as true only when the option is exactly 1.
    AnalysisResult codigo =
        CargarImagen(analisis, a.fichero, {opciones.convertirColor == 1}, ancho, alto, &detalle);
    // Built after loading because it reads the ancho and alto set there, and built even when
    // loading failed because the JSON output prints the size in either case.
    const ParametrosAnalisis p = Parametros(a, opciones, ancho, alto);
    // Skipped after a failed load, so that the loading code is the one reported and returned.
    if (codigo == kAnalisisCorrecto) codigo = analisis.Analizar(p);
    // With --json a failure is printed as an object on stdout too. Without it, a failure writes
    // only to stderr: the general message first, then the reason found for the file and the
    // loader's detail, if there are any.
    if (a.json) {
        ImprimirJson(analisis, codigo, p, detalle);
    } else if (codigo != kAnalisisCorrecto) {
        MostrarAviso(MensajeAnalisis(codigo));
        if (auto motivo = MotivoFicheroIlegible(a.fichero)) MostrarAviso(*motivo);
        if (!detalle.empty()) MostrarAviso(detalle);
    } else {
        ImprimirTabla(analisis);
    }
    return codigo;
}

}  // namespace

// Only declares the command; the analysis runs from the callback during parsing. If the command is
// not given, estado keeps the value it had.
void RegistrarAnalizar(CLI::App& app, int& estado) {
    auto* cmd = app.add_subcommand(
        "analizar",
        "Analiza una imagen (BMP, PNG, JPEG, TIFF, GIF o WebP) y muestra sus puntos "
        "característicos.");
    // CLI11 keeps references to these fields and fills them while parsing, after this function has
    // returned. The callback holds a copy of the pointer, which keeps them alive until then.
    auto a = std::make_shared<ArgumentosAnalizar>();
    cmd->add_option("FICHERO", a->fichero, "Imagen")->required();
    cmd->add_option("--sigma", a->sigma, "Escala del suavizado del contorno")
        ->check(RealPositivo())
        ->default_str(SigmaComoTexto(kSigmaPorDefecto));
    cmd->add_option("--vistas", a->vistas, "Escribir las cuatro vistas en esta carpeta");
    cmd->add_flag("--json", a->json, "Salida JSON");
    auto opciones = AnadirOpcionesAnalisis(*cmd);
    AnadirOpcionConvertirColor(*cmd, *opciones);
    // estado is captured by reference, so the caller's variable must still exist when the
    // arguments are parsed.
    cmd->callback([a, opciones, &estado] { estado = Analizar(*a, *opciones); });
}

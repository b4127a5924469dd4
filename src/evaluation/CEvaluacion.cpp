/*
 * Evaluates one sigma at a time: registers the linked images into a temporary group, searches for
 * each registered one and turns the ranked lists into figures. The position in the set ties the
 * stages together: enlaces_, conjunto_.claseDe and the registration's files run in parallel, while
 * the queries follow the shorter list of registered images. Ejecutar drives the stages in order,
 * and a failure or a cancellation ends the loop over the sigmas once that sigma's destination has
 * been cleaned up.
 */
#include "evaluation/CEvaluacion.h"

#include <algorithm>

#include "collection/Grupos.h"
#include "evaluation/CCarpetaEvaluacion.h"
#include "evaluation/CColeccionTemporal.h"
#include "evaluation/CGrupoTemporal.h"
#include "evaluation/OrdenConsulta.h"
#include "session/GrupoBusqueda.h"
#include "session/RegistroImagenes.h"

namespace {

// The registration writes no view: nobody looks at them, and images of
// different classes may share a file name, and so their views.
COpciones SinVistas(COpciones ajustes) {
    ajustes.guardarContrastada = ajustes.guardarUmbralizada = 0;
    ajustes.guardarContorno = ajustes.guardarGrafica = 0;
    return ajustes;
}

std::string Unir(const std::vector<std::string>& lineas) {
    std::string texto;
    for (const auto& linea : lineas) texto += (texto.empty() ? "" : "\n") + linea;
    return texto;
}

// When the sigma failed and its clean-up too, both are told: the second
// names what the user has to remove.
std::optional<FalloOperacion> Juntar(std::optional<FalloOperacion> primero,
                                     std::optional<FalloOperacion> segundo) {
    // With one failure it comes back as it is, and with none the result is empty.
    if (!primero || !segundo) return primero ? primero : segundo;
    primero->mensaje.texto += "\n" + segundo->mensaje.texto;
    primero->falloDeLaBase = primero->falloDeLaBase || segundo->falloDeLaBase;
    return primero;
}

// The indexes in the set of the images registered.
std::vector<int> IndicesRegistrados(const LoteRegistrado& lote) {
    std::vector<int> imagenes;
    for (std::size_t i = 0; i < lote.ficheros.size(); ++i)
        if (lote.ficheros[i].resultado.estado == EstadoRegistro::Registrada)
            imagenes.push_back(static_cast<int>(i));
    return imagenes;
}

}  // namespace

// consultas_ is built from ajustes_, the copy without views, so ajustes_ must stay declared before
// it in the class: members are initialised in declaration order.
CEvaluacion::CEvaluacion(const ConjuntoEvaluacion& conjunto, const COpciones& ajustes,
                         OpcionesEvaluacion opciones, ODatabase* coleccion)
    : conjunto_(conjunto),
      ajustes_(SinVistas(ajustes)),
      opciones_(std::move(opciones)),
      coleccion_(coleccion),
      consultas_(ajustes_) {}

// Defined here, where CCarpetaEvaluacion is a complete type, as the unique_ptr needs to delete it;
// the header only declares its name.
CEvaluacion::~CEvaluacion() = default;

void CEvaluacion::Cancelar() {
    // The flag stops the registration and the loop over sigmas; the queries are stopped through
    // their own object.
    cancelada_.store(true);
    consultas_.Cancelar();
}

ResultadoEvaluacion CEvaluacion::Ejecutar(const Avance& avance) {
    ResultadoEvaluacion resultado;
    resultado.fallo = Preparar();
    if (!resultado.fallo) resultado = EvaluarSigmas(avance);
    carpeta_.reset();  // the links and the scratch collections with it
    // Read last, so a cancellation that comes after the final sigma still marks the result, which
    // keeps the reports already made.
    resultado.cancelada = cancelada_.load();
    return resultado;
}

std::optional<FalloOperacion> CEvaluacion::Preparar() {
    FalloOperacion fallo;
    carpeta_ = CCarpetaEvaluacion::Crear(opciones_.carpetaTemporal, &fallo);
    if (!carpeta_) return fallo;
    auto enlaces = carpeta_->Enlazar(conjunto_.ficheros, &fallo);
    if (!enlaces) return fallo;
    enlaces_ = std::move(*enlaces);
    // The way back from a name in a results list to the image's position, used by Evaluar.
    for (std::size_t i = 0; i < enlaces_.size(); ++i) indice_[enlaces_[i]] = static_cast<int>(i);
    return std::nullopt;
}

std::unique_ptr<CDestinoEvaluacion> CEvaluacion::NuevoDestino() const {
    if (coleccion_) return std::make_unique<CGrupoTemporal>(*coleccion_);
    return std::make_unique<CColeccionTemporal>(carpeta_->Ruta() / "bd");
}

ResultadoEvaluacion CEvaluacion::EvaluarSigmas(const Avance& avance) {
    ResultadoEvaluacion resultado;
    // Destroyed on return, before Ejecutar removes the folder that holds a scratch collection's
    // files.
    const auto destino = NuevoDestino();
    for (double sigma : opciones_.sigmas) {
        auto desenlace = EvaluarSigma(*destino, sigma, avance);
        auto* fallo = std::get_if<FalloOperacion>(&desenlace);
        // Recoger runs whatever the outcome, so a sigma that went well still counts as failed when
        // its clean-up fails.
        resultado.fallo = Juntar(fallo ? std::optional(*fallo) : std::nullopt, destino->Recoger());
        // This must come before std::get, which would throw on a failed outcome. Cancelled during
        // the second of three sigmas, the result holds one report.
        if (resultado.fallo || cancelada_) break;
        resultado.informes.push_back(std::get<InformeSigma>(std::move(desenlace)));
    }
    return resultado;
}

// A cancelled sigma ends early with an empty report, which nobody reads.
CEvaluacion::Desenlace CEvaluacion::EvaluarSigma(CDestinoEvaluacion& destino, double sigma,
                                                 const Avance& avance) {
    if (auto fallo = destino.Preparar(sigma)) return *fallo;
    const LoteRegistrado lote = Registrar(destino, sigma, avance);
    // Checked before the cancellation, so that a database failure is told even when the user
    // cancelled too.
    if (DetenidoPorLaBase(lote)) return FalloDelEspacio(Unir(LineasResumen(lote)));
    if (cancelada_) return InformeSigma{};
    const auto imagenes = IndicesRegistrados(lote);
    auto hechas = Consultar(destino, imagenes, sigma, avance);
    if (auto* fallo = std::get_if<FalloOperacion>(&hechas)) return *fallo;
    const auto& consultas = std::get<std::vector<ConsultaHecha>>(hechas);
    if (auto fallo = FalloDeConsulta(imagenes, consultas)) return *fallo;
    return Informe(sigma, lote, consultas);
}

LoteRegistrado CEvaluacion::Registrar(CDestinoEvaluacion& destino, double sigma,
                                      const Avance& avance) {
    // The callback's result tells the registration whether to go on: false once cancelled.
    return RegistrarImagenes(destino.Registro(), ajustes_, destino.Grupo(), enlaces_,
                             opciones_.trabajos, [&](int hechos, int total) {
                                 if (avance)
                                     avance({sigma, FaseEvaluacion::Registro, hechos, total});
                                 return !cancelada_.load();
                             });
}

std::variant<std::vector<ConsultaHecha>, FalloOperacion> CEvaluacion::Consultar(
    CDestinoEvaluacion& destino, const std::vector<int>& imagenes, double sigma,
    const Avance& avance) {
    std::vector<std::string> ejemplos;
    for (int i : imagenes) ejemplos.push_back(enlaces_[i]);
    // No more lanes than queries: 8 jobs and 3 registered images ask for 3. With none registered
    // it asks for 0, and the destination still gives one connection, which lista.front() needs.
    auto conexiones = destino.Consultas(std::min<int>(opciones_.trabajos, ejemplos.size()));
    if (auto* fallo = std::get_if<FalloOperacion>(&conexiones)) return *fallo;
    const auto& lista = std::get<std::vector<ODatabase*>>(conexiones);
    return consultas_.Ejecutar(lista, OpcionesConsulta(*lista.front(), destino.Grupo()), ejemplos,
                               [&](int hechas, int total) {
                                   if (avance)
                                       avance({sigma, FaseEvaluacion::Consultas, hechas, total});
                               });
}

// The first failed query, named by its file.
std::optional<FalloOperacion> CEvaluacion::FalloDeConsulta(
    const std::vector<int>& imagenes, const std::vector<ConsultaHecha>& hechas) const {
    // k counts queries, not images of the set. If image 1 was refused, imagenes is {0, 2} and a
    // failure at k = 1 is told with the path of image 2, the original file's rather than the
    // link's.
    for (std::size_t k = 0; k < hechas.size(); ++k) {
        if (!hechas[k].fallo) continue;
        FalloOperacion fallo = *hechas[k].fallo;
        fallo.mensaje.texto = conjunto_.ficheros[imagenes[k]] + ": " + fallo.mensaje.texto;
        return fallo;
    }
    return std::nullopt;
}

// The options of `buscar imagen` on the group, with the whole list kept.
OpcionesBusqueda CEvaluacion::OpcionesConsulta(ODatabase& db, const std::string& grupo) const {
    OpcionesBusqueda o;
    o.fuente = FuenteModelo::Imagen;
    o.grupo = grupo;
    o.patron = opciones_.patron;
    o.rotacion = opciones_.rotacion;
    o.mejora = !opciones_.rotacion;  // the two exclude each other
    // Read back from the group, which holds the sigma rounded to two decimals, and not taken from
    // the evaluation's options.
    o.sigma = ValorO(SigmaDeBusqueda(db, grupo, false), kSigmaPorDefecto);
    o.primeros = std::nullopt;
    return o;
}

// Joins both outcomes in the set's order. REQUIRES: one entry in hechas for each registered image,
// in the same order.
InformeSigma CEvaluacion::Informe(double sigma, const LoteRegistrado& lote,
                                  const std::vector<ConsultaHecha>& hechas) const {
    InformeSigma informe;
    informe.sigma = SigmaMostrada(sigma);
    std::vector<ConsultaEvaluada> consultas;
    auto hecha = hechas.begin();
    for (std::size_t i = 0; i < lote.ficheros.size(); ++i) {
        const ResultadoRegistro& registro = lote.ficheros[i].resultado;
        const int clase = conjunto_.claseDe[i];
        if (registro.estado == EstadoRegistro::Registrada) {
            // hecha moves on only for registered images: with image 1 refused, image 2 takes the
            // second result.
            consultas.push_back(Evaluar(static_cast<int>(i), *hecha++));
            continue;
        }
        informe.rechazos.push_back({static_cast<int>(i), registro.codigo, registro.mensaje.texto});
        // A refused image still counts as a query of its class, so refusals weigh on the figures
        // instead of shrinking the set.
        consultas.push_back(ConsultaRechazada(clase, registro.codigo));
    }
    informe.clases = CifrasPorClase(consultas, static_cast<int>(conjunto_.clases.size()));
    informe.total = Resumir(consultas);
    return informe;
}

ConsultaEvaluada CEvaluacion::Evaluar(int imagen, const ConsultaHecha& hecha) const {
    // One place per image of the set, left empty for those the search did not list.
    std::vector<std::optional<int>> parecidos(enlaces_.size());
    for (const auto& fila : hecha.lista) {
        const auto it = indice_.find(fila.nombre);
        // Names from outside the set are passed over and take no place in the ranking.
        if (it == indice_.end()) continue;
        auto& parecido = parecidos[it->second];
        // A name listed more than once keeps its highest score: 40 and then 55 leaves 55.
        parecido = std::max(parecido.value_or(fila.parecido), fila.parecido);
    }
    const int clase = conjunto_.claseDe[imagen];
    return EvaluarConsulta(clase, conjunto_.TamanoClase(clase),
                           OrdenDeConsulta(imagen, conjunto_.claseDe, parecidos),
                           hecha.milisegundos);
}

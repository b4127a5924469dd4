#pragma once
// How well the search retrieves a labelled folder's own classes. For each
// sigma, every image of the set is registered into a temporary group and then
// searched for, as `buscar imagen` searches, ranking the others; the figures
// say how high each query's relatives ranked (CifrasEvaluacion.h).
//
// By default the work is done in a scratch collection, searched on one copy
// per lane at once; given the user's collection, in a temporary group of it,
// one query at a time. Either way nothing is left behind: the evaluation's
// folder, its scratch collections and its temporary groups go when it ends
// well, fails or is cancelled.
//
// Thread: Ejecutar on one thread; Cancelar from any other while it runs. The
// progress callback runs on Ejecutar's thread or a lane's, one call at a time.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "evaluation/CifrasEvaluacion.h"
#include "evaluation/ConjuntoEvaluacion.h"
#include "evaluation/ConsultasEvaluacion.h"
#include "evaluation/FalloEvaluacion.h"
#include "settings/COpciones.h"
#include "settings/Sigma.h"

class CCarpetaEvaluacion;
class CDestinoEvaluacion;
class ODatabase;
struct LoteRegistrado;

struct OpcionesEvaluacion {
    // Without a sigma of its own, an evaluation uses a new group's.
    std::vector<double> sigmas{kSigmaPorDefecto};
    bool rotacion = false;
    bool patron = false;
    int trabajos = 1;             // analyses and queries at once
    std::string carpetaTemporal;  // where the evaluation's own folder goes
};

// An image refused at registration: its index in the set, the result code
// and the message.
struct Rechazo {
    int imagen = 0;
    int codigo = 0;
    std::string mensaje;
};

struct InformeSigma {
    double sigma = 0;               // as a group shows it, two decimals
    std::vector<Cifras> clases;     // in the set's class order
    Cifras total;                   // over every image
    std::vector<Rechazo> rechazos;  // in the set's order
};

enum class FaseEvaluacion { Registro, Consultas };

struct AvanceEvaluacion {
    double sigma = 0;
    FaseEvaluacion fase = FaseEvaluacion::Registro;
    int hechos = 0;
    int total = 0;
};

struct ResultadoEvaluacion {
    std::vector<InformeSigma> informes;  // one per sigma, when it ended well
    bool cancelada = false;
    std::optional<FalloOperacion> fallo;
};

class CEvaluacion {
public:
    using Avance = std::function<void(const AvanceEvaluacion&)>;

    // ajustes: the analysis and search settings (views are never written).
    // coleccion: the user's open collection, or nullptr for a scratch one.
    // The set and the collection must outlive this object.
    CEvaluacion(const ConjuntoEvaluacion& conjunto, const COpciones& ajustes,
                OpcionesEvaluacion opciones, ODatabase* coleccion);
    ~CEvaluacion();

    ResultadoEvaluacion Ejecutar(const Avance& avance);
    // Stops the registration between files and the searches at their next
    // step; Ejecutar then cleans up and returns a cancelled result.
    void Cancelar();

private:
    using Desenlace = std::variant<InformeSigma, FalloOperacion>;
    std::optional<FalloOperacion> Preparar();
    std::unique_ptr<CDestinoEvaluacion> NuevoDestino() const;
    ResultadoEvaluacion EvaluarSigmas(const Avance& avance);
    Desenlace EvaluarSigma(CDestinoEvaluacion& destino, double sigma, const Avance& avance);
    LoteRegistrado Registrar(CDestinoEvaluacion& destino, double sigma, const Avance& avance);
    std::variant<std::vector<ConsultaHecha>, FalloOperacion> Consultar(
        CDestinoEvaluacion& destino, const std::vector<int>& imagenes, double sigma,
        const Avance& avance);
    std::optional<FalloOperacion> FalloDeConsulta(const std::vector<int>& imagenes,
                                                  const std::vector<ConsultaHecha>& hechas) const;
    OpcionesBusqueda OpcionesConsulta(ODatabase& db, const std::string& grupo) const;
    InformeSigma Informe(double sigma, const LoteRegistrado& lote,
                         const std::vector<ConsultaHecha>& hechas) const;
    ConsultaEvaluada Evaluar(int imagen, const ConsultaHecha& hecha) const;

    const ConjuntoEvaluacion& conjunto_;
    COpciones ajustes_;
    OpcionesEvaluacion opciones_;
    ODatabase* coleccion_;
    std::atomic<bool> cancelada_{false};
    CConsultasEvaluacion consultas_;
    std::unique_ptr<CCarpetaEvaluacion> carpeta_;
    std::vector<std::string> enlaces_;             // the registered names, in the set's order
    std::unordered_map<std::string, int> indice_;  // name -> index in the set
};

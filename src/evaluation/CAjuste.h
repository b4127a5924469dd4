#pragma once
// `evaluar --ajustar`: which settings retrieve a labelled folder's classes
// best. Each class is split in two halves; for each half the settings are
// tuned on that half alone (a coarse grid of analysis settings, the grid of
// search settings on the best few, then one step at a time on each value
// while the measure improves), and the half's winner is measured on the other
// half. Those held-out figures, pooled over both halves, are the honest
// answer to "how good is the tuned setting": the figure a user reads was not
// the one it was tuned on. The default settings are measured the same way.
//
// Thread: Ejecutar on one thread; Cancelar from any other while it runs:
// Ejecutar then stops at the next query and returns what it has so far.

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "evaluation/CBancoAjuste.h"
#include "settings/Sigma.h"

class CCarpetaEvaluacion;

enum class MedidaAjuste { Map, P5, OjoDeBuey };

double Valor(const Cifras& cifras, MedidaAjuste medida);
const char* NombreMedida(MedidaAjuste medida);

struct OpcionesAjuste {
    MedidaAjuste medida = MedidaAjuste::Map;
    double sigma = kSigmaPorDefecto;  // the default combination's, beside the session's settings
    int trabajos = 1;
    std::string carpetaTemporal;
    int analisisRefinados = 3;  // the best analysis settings the search grid runs on
    int rondas = 6;             // at most, of one step on each value
};

struct AvanceAjuste {
    int hechas = 0;  // measures made
    int total = 0;   // an estimate: the refinement stops when nothing improves
};

// One combination measured: its figures on each part it was measured on.
struct FilaAjuste {
    Combinacion combinacion;
    std::array<std::optional<Cifras>, kPartes> cifras;
};

struct PliegueAjuste {
    Combinacion mejor;  // tuned on this half
    Cifras enSuMitad;
    Cifras enLaOtra;  // held out
};

struct ResultadoAjuste {
    Combinacion porOmision;
    std::vector<FilaAjuste> filas;        // in the order measured
    std::vector<PliegueAjuste> pliegues;  // one per half, when it ended well
    // Pooled over both halves, each measured as held out: the default, and
    // each half's winner on the other half; and the same by class.
    std::optional<Cifras> porOmisionValidada, ajustadaValidada;
    std::vector<Cifras> porClaseOmision, porClaseAjustada;
    // The combination to use: of the two halves' winners, the one better on
    // both halves together (when cancelled, the best measured so far), with
    // its figures on the whole set (measured on the set it was tuned on).
    std::optional<Combinacion> ganadora;
    std::optional<Cifras> ganadoraTodas;
    double segundos = 0;
    bool cancelada = false;
    std::optional<FalloOperacion> fallo;
};

class CAjuste {
public:
    // `base`: the session's settings, the default combination's.
    CAjuste(const ConjuntoEvaluacion& conjunto, const COpciones& base, OpcionesAjuste opciones);
    ~CAjuste();

    ResultadoAjuste Ejecutar(const std::function<void(const AvanceAjuste&)>& avance);
    void Cancelar() { banco_.Cancelar(); }

private:
    const Medida* Medir(const Combinacion& c, Parte parte);
    double Puntuacion(const Combinacion& c, Parte parte) const;
    double PuntuacionMedia(const Combinacion& c) const;
    void RejillaGruesa();
    void RejillaDeBusqueda(Parte mitad);
    Combinacion Refinar(Parte mitad);
    Combinacion MejorEn(Parte mitad) const;
    void Validar(ResultadoAjuste& r, const std::vector<Combinacion>& mejores);
    void Elegir(ResultadoAjuste& r, const std::vector<Combinacion>& mejores);
    std::vector<Combinacion> EnAmbasMitades(const std::vector<Combinacion>& todas) const;
    void Anotar(ResultadoAjuste& r) const;
    bool Parado() const { return banco_.Cancelada() || banco_.Fallo().has_value(); }

    const ConjuntoEvaluacion& conjunto_;
    OpcionesAjuste opciones_;
    Combinacion porOmision_;
    std::unique_ptr<CCarpetaEvaluacion> carpeta_;  // outlives the bank's collection in it
    CBancoAjuste banco_;
    std::vector<Combinacion> medidas_;  // distinct, in the order first measured
    std::function<void(const AvanceAjuste&)> avance_;
    AvanceAjuste cuenta_;
};

// Why the set cannot be tuned: a class with fewer than 4 images cannot give
// each half two. nullopt when it can.
std::optional<std::string> MotivoSinAjuste(const ConjuntoEvaluacion& conjunto);

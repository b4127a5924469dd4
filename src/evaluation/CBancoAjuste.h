#pragma once
// Where `evaluar --ajustar` measures its combinations: a scratch collection
// holding the labelled set once per part (the whole set, and each half of
// every class), analysed once per analysis setting and kept analysed, and
// searched for each search setting with the points of that analysis, on one
// connection per lane at once. A query searches only its own part: a half's
// queries never see the other half.
//
// Thread: one caller thread; Cancelar from any thread.

#include <array>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "collection/AnalisisFichero.h"
#include "evaluation/CifrasEvaluacion.h"
#include "evaluation/ConjuntoEvaluacion.h"
#include "evaluation/EspacioAjustes.h"
#include "evaluation/FalloEvaluacion.h"
#include "search/memoria/CCacheInstantanea.h"
#include "session/CSesion.h"
#include "settings/COpciones.h"

// The two halves of each class, then the whole set.
enum class Parte { Mitad0 = 0, Mitad1 = 1, Todas = 2 };
inline constexpr int kPartes = 3;

// Each image's half: within each class, by name, one image to each half in
// turn. Every class needs at least 4 images so that each half holds two.
std::vector<int> MitadesDe(const ConjuntoEvaluacion& conjunto);

struct Medida {
    std::vector<ConsultaEvaluada> consultas;  // the part's images, in the set's order
    Cifras cifras;
};

class CBancoAjuste {
public:
    // `base`: the settings the combinations change (views are never written).
    // The set must outlive this object.
    CBancoAjuste(const ConjuntoEvaluacion& conjunto, const COpciones& base, int trabajos);
    ~CBancoAjuste();

    // Creates the scratch collection in `carpeta` (removed with this object).
    std::optional<FalloOperacion> Abrir(const std::filesystem::path& carpeta);

    // The combination's figures on the part, measured once and then kept.
    // nullptr when cancelled or failed (Fallo()).
    const Medida* Medir(const Combinacion& c, Parte parte);
    // An earlier measure, or nullptr.
    const Medida* Medido(const Combinacion& c, Parte parte) const;

    const std::optional<FalloOperacion>& Fallo() const { return fallo_; }
    void Cancelar() { cancelada_.store(true); }
    bool Cancelada() const { return cancelada_.load(); }

private:
    using Analisis = std::vector<std::shared_ptr<const DescripcionImagen>>;
    const Analisis& Analizar(const AjusteAnalisis& a);
    bool Colocar(const AjusteAnalisis& a);
    bool EscribirParte(const Analisis& analisis, Parte parte);
    std::optional<Medida> Consultar(const Combinacion& c, Parte parte);
    std::vector<int> ImagenesDe(Parte parte) const;

    const ConjuntoEvaluacion& conjunto_;
    std::vector<int> mitadDe_;
    COpciones base_;
    int trabajos_;
    std::atomic<bool> cancelada_{false};
    std::optional<FalloOperacion> fallo_;
    std::filesystem::path fichero_;
    CSesion registro_;
    std::vector<std::unique_ptr<CSesion>> carriles_;
    CCacheInstantanea cache_;
    std::map<AjusteAnalisis, Analisis> analisis_;
    std::optional<AjusteAnalisis> colocado_;
    std::map<std::pair<Combinacion, int>, Medida> medidas_;
};

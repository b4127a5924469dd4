/*
 * Finds the settings that score best on a labelled set by tuning on each half and checking the
 * result on the other. Ejecutar drives it: the coarse grid fills both halves, then each half runs
 * its search grid and its refinement, and validation, choice and the table of rows follow. Every
 * measure goes through Medir, which asks the bank and notes the combination in medidas_; the later
 * steps choose from that list by reading figures back from the bank. A cancellation or failure
 * makes Parado true, and the remaining steps then work with what was measured.
 */
#include "evaluation/CAjuste.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>

#include "evaluation/CCarpetaEvaluacion.h"

namespace {

constexpr Parte kMitades[] = {Parte::Mitad0, Parte::Mitad1};
// The refinement's usual length, for the estimate of the work left.
constexpr int kRondasEstimadas = 3;
constexpr int kVecinasEstimadas = 14;

Parte Otra(Parte mitad) { return mitad == Parte::Mitad0 ? Parte::Mitad1 : Parte::Mitad0; }

// Pools the queries themselves, so that figures are worked out once over both halves instead of
// averaged from two summaries.
std::vector<ConsultaEvaluada> Juntas(const Medida& a, const Medida& b) {
    std::vector<ConsultaEvaluada> juntas = a.consultas;
    juntas.insert(juntas.end(), b.consultas.begin(), b.consultas.end());
    return juntas;
}

}  // namespace

double Valor(const Cifras& cifras, MedidaAjuste medida) {
    switch (medida) {
        case MedidaAjuste::P5:
            return cifras.precision5;
        case MedidaAjuste::OjoDeBuey:
            return cifras.ojoDeBuey;
        case MedidaAjuste::Map:
            break;
    }
    return cifras.map;
}

const char* NombreMedida(MedidaAjuste medida) {
    switch (medida) {
        case MedidaAjuste::P5:
            return "P@5";
        case MedidaAjuste::OjoDeBuey:
            return "ojo de buey";
        case MedidaAjuste::Map:
            break;
    }
    return "MAP";
}

std::optional<std::string> MotivoSinAjuste(const ConjuntoEvaluacion& conjunto) {
    // MitadesDe deals a class out in turn: 4 images give halves of 2 and 2, but 3 give 2 and 1,
    // and that single image would have no other of its class to find in its half.
    for (int clase = 0; clase < static_cast<int>(conjunto.clases.size()); ++clase)
        if (conjunto.TamanoClase(clase) < 4)
            return fmt::format(
                "La clase «{}» tiene {} imágenes: para ajustar con una mitad de cada clase y medir "
                "con la otra, cada clase necesita al menos 4.",
                conjunto.clases[clase], conjunto.TamanoClase(clase));
    return std::nullopt;
}

// Members are initialised in the order the class declares them: opciones_ must come before
// porOmision_ and banco_, which read it. The set is held by reference and must outlive this
// object.
CAjuste::CAjuste(const ConjuntoEvaluacion& conjunto, const COpciones& base, OpcionesAjuste opciones)
    : conjunto_(conjunto),
      opciones_(std::move(opciones)),
      porOmision_(CombinacionDe(base, opciones_.sigma)),
      banco_(conjunto, base, opciones_.trabajos) {}

// Defined here because deleting carpeta_ needs the full CCarpetaEvaluacion, which the header only
// forward-declares.
CAjuste::~CAjuste() = default;

ResultadoAjuste CAjuste::Ejecutar(const std::function<void(const AvanceAjuste&)>& avance) {
    const auto inicio = std::chrono::steady_clock::now();
    avance_ = avance;
    ResultadoAjuste r;
    r.porOmision = porOmision_;
    FalloOperacion fallo;
    carpeta_ = CCarpetaEvaluacion::Crear(opciones_.carpetaTemporal, &fallo);
    if (!carpeta_) {
        r.fallo = fallo;
        return r;
    }
    r.fallo = banco_.Abrir(carpeta_->Ruta());
    if (r.fallo) return r;
    const int analisis = static_cast<int>(RejillaAnalisis(porOmision_).size()) + 1;
    const int busquedas = static_cast<int>(RejillaBusqueda().size());
    // Two halves of each grid, then 2 × 3 × 14 = 84 refinement measures, then 3: each winner on
    // the other half and the chosen one on the whole set.
    cuenta_.total = 2 * analisis + 2 * opciones_.analisisRefinados * busquedas +
                    2 * kRondasEstimadas * kVecinasEstimadas + 3;
    RejillaGruesa();
    std::vector<Combinacion> mejores;
    for (Parte mitad : kMitades) {
        RejillaDeBusqueda(mitad);
        mejores.push_back(Refinar(mitad));
    }
    if (!Parado()) Validar(r, mejores);
    Elegir(r, mejores);
    Anotar(r);
    r.cancelada = banco_.Cancelada();
    r.fallo = banco_.Fallo();
    r.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    return r;
}

// Returns nullptr when the bank gives no figures, after a cancellation or a failure. A combination
// already measured on the part is not counted again.
const Medida* CAjuste::Medir(const Combinacion& c, Parte parte) {
    if (const Medida* hecha = banco_.Medido(c, parte)) return hecha;
    const Medida* medida = banco_.Medir(c, parte);
    if (!medida) return nullptr;
    if (std::find(medidas_.begin(), medidas_.end(), c) == medidas_.end()) medidas_.push_back(c);
    ++cuenta_.hechas;
    // The total is only an estimate; keeping it above hechas stops the progress from reaching its
    // end early.
    cuenta_.total = std::max(cuenta_.total, cuenta_.hechas + 1);
    if (avance_) avance_(cuenta_);
    return medida;
}

double CAjuste::Puntuacion(const Combinacion& c, Parte parte) const {
    const Medida* m = banco_.Medido(c, parte);
    // -1 marks a part not measured and sorts below a figure of 0.
    return m ? Valor(m->cifras, opciones_.medida) : -1;
}

// The mean over the halves it was measured on.
double CAjuste::PuntuacionMedia(const Combinacion& c) const {
    double suma = 0;
    int medidas = 0;
    for (Parte mitad : kMitades)
        if (banco_.Medido(c, mitad)) {
            suma += Puntuacion(c, mitad);
            ++medidas;
        }
    return medidas == 0 ? -1 : suma / medidas;
}

// Every analysis setting of the grid with the default search, on both halves
// (each half's tuning reads only its own figures).
void CAjuste::RejillaGruesa() {
    std::vector<Combinacion> rejilla{porOmision_};
    for (const AjusteAnalisis& a : RejillaAnalisis(porOmision_))
        rejilla.push_back({a, porOmision_.busqueda});
    // Both halves are measured before the next setting, since the bank holds one analysis
    // setting's points at a time and must rewrite them for another.
    for (const Combinacion& c : rejilla)
        for (Parte mitad : kMitades)
            if (!Parado()) Medir(c, mitad);
}

// The grid of search settings on the half's best analysis settings.
void CAjuste::RejillaDeBusqueda(Parte mitad) {
    std::vector<Combinacion> conLaBase;
    // On the second half, medidas_ also holds combinations from the first half's refinement; not
    // measured here, they score -1 and sort last.
    for (const Combinacion& c : medidas_)
        if (c.busqueda == porOmision_.busqueda) conLaBase.push_back(c);
    std::stable_sort(conLaBase.begin(), conLaBase.end(), [&](const auto& a, const auto& b) {
        return Puntuacion(a, mitad) > Puntuacion(b, mitad);
    });
    conLaBase.resize(std::min<std::size_t>(conLaBase.size(), opciones_.analisisRefinados));
    for (const Combinacion& c : conLaBase)
        for (const AjusteBusqueda& b : RejillaBusqueda())
            if (!Parado()) Medir({c.analisis, b}, mitad);
}

Combinacion CAjuste::MejorEn(Parte mitad) const {
    Combinacion mejor = porOmision_;
    // The comparison is strict, so on a tie the default stays, and after it the combination
    // measured first.
    for (const Combinacion& c : medidas_)
        if (Puntuacion(c, mitad) > Puntuacion(mejor, mitad)) mejor = c;
    return mejor;
}

// One step on each value at a time, to the best neighbour, while it improves.
Combinacion CAjuste::Refinar(Parte mitad) {
    Combinacion mejor = MejorEn(mitad);
    for (int ronda = 0; ronda < opciones_.rondas && !Parado(); ++ronda) {
        Combinacion candidata = mejor;
        for (const Combinacion& v : Vecinas(mejor)) {
            if (!Medir(v, mitad)) break;
            if (Puntuacion(v, mitad) > Puntuacion(candidata, mitad)) candidata = v;
        }
        if (candidata == mejor) break;
        mejor = candidata;
    }
    return mejor;
}

void CAjuste::Validar(ResultadoAjuste& r, const std::vector<Combinacion>& mejores) {
    std::vector<const Medida*> fuera, omision;
    for (std::size_t k = 0; k < mejores.size(); ++k) {
        // With k = 0 the winner was tuned on Mitad0 and is measured on Mitad1, while the default
        // is read on Mitad0; over both rounds each covers the whole set once.
        const Parte mitad = kMitades[k];
        fuera.push_back(Medir(mejores[k], Otra(mitad)));
        omision.push_back(Medir(porOmision_, mitad));
        // Leaving here keeps pliegues below two, which is how Elegir knows that validation did not
        // finish.
        if (!fuera.back() || !omision.back()) return;
        r.pliegues.push_back(
            {mejores[k], banco_.Medido(mejores[k], mitad)->cifras, fuera.back()->cifras});
    }
    const int clases = static_cast<int>(conjunto_.clases.size());
    const auto ajustada = Juntas(*fuera[0], *fuera[1]);
    const auto porOmision = Juntas(*omision[0], *omision[1]);
    r.ajustadaValidada = Resumir(ajustada);
    r.porOmisionValidada = Resumir(porOmision);
    r.porClaseAjustada = CifrasPorClase(ajustada, clases);
    r.porClaseOmision = CifrasPorClase(porOmision, clases);
}

// Measured on both halves, when any is: a figure on one half alone is half
// the evidence.
std::vector<Combinacion> CAjuste::EnAmbasMitades(const std::vector<Combinacion>& todas) const {
    std::vector<Combinacion> ambas;
    for (const Combinacion& c : todas)
        if (banco_.Medido(c, Parte::Mitad0) && banco_.Medido(c, Parte::Mitad1)) ambas.push_back(c);
    return ambas.empty() ? todas : ambas;
}

void CAjuste::Elegir(ResultadoAjuste& r, const std::vector<Combinacion>& mejores) {
    // After a full validation only the two winners compete, both measured on both halves.
    // Otherwise the choice is made from the combinations measured so far.
    const std::vector<Combinacion> candidatas =
        EnAmbasMitades(r.pliegues.size() == 2 ? mejores : medidas_);
    if (candidatas.empty()) return;
    Combinacion ganadora = candidatas.front();
    for (const Combinacion& c : candidatas)
        if (PuntuacionMedia(c) > PuntuacionMedia(ganadora)) ganadora = c;
    r.ganadora = ganadora;
    // Once stopped nothing new can be measured, so only a figure already in the bank is used.
    if (const Medida* todas =
            Parado() ? banco_.Medido(ganadora, Parte::Todas) : Medir(ganadora, Parte::Todas))
        r.ganadoraTodas = todas->cifras;
}

void CAjuste::Anotar(ResultadoAjuste& r) const {
    for (const Combinacion& c : medidas_) {
        FilaAjuste fila{c, {}};
        for (int p = 0; p < kPartes; ++p)
            if (const Medida* m = banco_.Medido(c, static_cast<Parte>(p)))
                fila.cifras[p] = m->cifras;
        r.filas.push_back(fila);
    }
}

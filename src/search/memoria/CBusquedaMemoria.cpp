/*
 * Scores the snapshot's images against the model: a step lists its candidates, compiles an FSQL
 * text, evaluates it over the list in parallel and credits the scores to the slots of the
 * candidate table. The phased search runs Fase1, Fase2 and the two improvement steps in that
 * order, separated by the table's fill count; the pattern search runs one query for each start
 * position over a shrinking list. Both share slots_, which remembers an image's slot, and parec_,
 * a score buffer reused between queries. A stop or a failure comes back as -1 or false and ends
 * the search.
 */
#include "search/memoria/CBusquedaMemoria.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>

#include "search/CCandidatoEnReduccion.h"
#include "search/CInterfazBusqueda.h"
#include "search/CModelo.h"
#include "search/Penalizacion.h"
#include "search/Progreso.h"
#include "search/memoria/CConsultaMemoria.h"
#include "search/memoria/EnParalelo.h"

namespace {

constexpr const char* kErrorTraduccion = "Error en la traducción de la consulta.";

}  // namespace

// The images one query is evaluated on, each with the stretch of points that stands for it and the
// charge to take off its score.
struct CBusquedaMemoria::Candidatos {
    struct Uno {
        std::uint32_t imagen = 0;
        bool reducido = false;  // points in `reducidos`, else in the snapshot
        // An offset into the columns that reducido selects, so the two must be set together.
        std::uint64_t inicio = 0;
        std::uint32_t cuantos = 0;
        long long penalizacion = 0;
    };
    ColumnasPuntos reducidos;
    ColumnaGrande<Uno> lista;

    // Appends otra's candidates, their reduced points after these.
    void Unir(Candidatos&& otra) {
        // Taken before the columns are appended: with 10 points already here, a reduced candidate
        // that started at 4 in otra starts at 14. Whole images point into the snapshot and keep
        // their offset.
        const std::uint64_t desplazamiento = reducidos.Tamano();
        reducidos.AnadirColumnas(otra.reducidos);
        for (Uno& uno : otra.lista) {
            if (uno.reducido) uno.inicio += desplazamiento;
            lista.push_back(uno);
        }
    }
    // The list is two stretches in image order, [0, mitad) and the rest:
    // one, in image order.
    void Fundir(std::size_t mitad) {
        // Merging needs both stretches sorted already; Enteras and Reducidos keep to image order
        // for this.
        std::inplace_merge(lista.begin(), lista.begin() + static_cast<std::ptrdiff_t>(mitad),
                           lista.end(),
                           [](const Uno& a, const Uno& b) { return a.imagen < b.imagen; });
    }
};

CBusquedaMemoria::CBusquedaMemoria(const CInstantanea& instantanea, CInterfazBusqueda& frente,
                                   const CModelo& modelo, CCatalogoFSQL& catalogo, int margenMayor,
                                   int margenMenor, int penalizacion)
    : s_(instantanea),
      frente_(frente),
      modelo_(modelo),
      catalogo_(catalogo),
      mayor_(margenMayor),
      menor_(margenMenor),
      penalizacion_(penalizacion),
      n_(modelo.NumPuntos()),
      mejora_(frente.Peticion().mejora),
      condicionGrupo_(CondicionGrupoFSQL(frente.Peticion().grupo)),
      todos_(!frente.Peticion().grupo),
      slots_(instantanea.Imagenes().size(), -1) {
    // An unknown group gets kSinGrupo as its number, which is also the mark of images without a
    // group. grupoExiste_ keeps those from matching, so that an unknown group selects nothing.
    if (!todos_) {
        const std::optional<std::int32_t> g = s_.Grupo(frente.Peticion().grupo.value_or(""));
        grupoExiste_ = g.has_value();
        grupo_ = g.value_or(CInstantanea::kSinGrupo);
    }
    // Images outside the group are given the mark of a missing count, so that one pass over this
    // array settles both group and size in ImagenesEntre.
    numPuntosEnGrupo_.reserve(s_.Imagenes().size());
    for (const auto& im : s_.Imagenes())
        numPuntosEnGrupo_.push_back(EnGrupo(im) ? im.numPuntos : CInstantanea::kSinNumPuntos);
}

CBusquedaMemoria::~CBusquedaMemoria() = default;

bool CBusquedaMemoria::EnGrupo(const CInstantanea::Imagen& imagen) const {
    return todos_ || (grupoExiste_ && imagen.grupo == grupo_);
}

// Both bounds are included, the indices come out ascending, and lo above hi gives an empty list.
// Images without a stored count are left out whatever the bounds are.
std::vector<std::uint32_t> CBusquedaMemoria::ImagenesEntre(int lo, int hi) const {
    std::vector<std::uint32_t> r;
    for (std::size_t i = 0; i < numPuntosEnGrupo_.size(); ++i) {
        const std::int32_t numPuntos = numPuntosEnGrupo_[i];
        if (numPuntos != CInstantanea::kSinNumPuntos && numPuntos >= lo && numPuntos <= hi)
            r.push_back(static_cast<std::uint32_t>(i));
    }
    return r;
}

// Counts the images of n - menor to n + mayor points: with n = 8, menor_ = 2 and mayor_ = 3, those
// of 6 to 11. Images whose points are missing from the snapshot count too.
int CBusquedaMemoria::CapacidadFases() const {
    return static_cast<int>(ImagenesEntre(n_ - menor_, n_ + mayor_).size());
}

int CBusquedaMemoria::CapacidadPatron() const {
    return static_cast<int>(ImagenesEntre(n_, std::numeric_limits<int>::max()).size());
}

// Looks at the whole snapshot, not just the searched group, so a true answer can still go with an
// empty candidate list.
bool CBusquedaMemoria::HayPuntosDeTamano(int k) const {
    return std::any_of(s_.Imagenes().begin(), s_.Imagenes().end(),
                       [k](const auto& im) { return im.numPuntos == k && im.cuantosPuntos > 0; });
}

CBusquedaMemoria::Candidatos CBusquedaMemoria::Iguales(int k, long long cargo) const {
    return Enteras(k, k, cargo);
}

// The candidates refer to the snapshot's own points and copy none. An image can have a point count
// but no stored points, and is then left out.
CBusquedaMemoria::Candidatos CBusquedaMemoria::Enteras(int lo, int hi, long long cargo) const {
    Candidatos c;
    const std::vector<std::uint32_t> imagenes = ImagenesEntre(lo, hi);
    c.lista.reserve(imagenes.size());
    for (std::uint32_t i : imagenes) {
        const auto& im = s_.Imagenes()[i];
        if (im.cuantosPuntos > 0)
            c.lista.push_back({i, false, im.primerPunto, im.cuantosPuntos, cargo});
    }
    return c;
}

// Adds the images of more than lo and at most hi points, reduced: k other than 0 takes away
// position k, and 0 reduces down to destino. c.lista must be in image order on entry, as Fundir
// merges the new stretch into it.
void CBusquedaMemoria::AnadirReducidos(Candidatos& c, int lo, int hi, int k, int destino) const {
    const std::vector<std::uint32_t> imagenes = ImagenesEntre(lo + 1, hi);
    // Each processor reduces a stretch of the images into a list of its own;
    // the lists are then joined in image order.
    std::mutex cerrojo;
    // Keyed by where the stretch starts, so that walking the map gives image order whichever
    // thread finishes first.
    std::map<std::size_t, Candidatos> tramos;
    EnParalelo(imagenes.size(), [&](std::size_t desde, std::size_t hasta) {
        Candidatos tramo = Reducidos(imagenes, desde, hasta, k, destino);
        const std::lock_guard<std::mutex> cerrado(cerrojo);
        tramos.emplace(desde, std::move(tramo));
    });
    // Marks where the added candidates begin, and has to be read before they are joined.
    const std::size_t antes = c.lista.size();
    std::size_t puntos = c.reducidos.Tamano(), candidatos = antes;
    for (const auto& [desde, tramo] : tramos) {
        puntos += tramo.reducidos.Tamano();
        candidatos += tramo.lista.size();
    }
    c.reducidos.Reservar(puntos);
    c.lista.reserve(candidatos);
    for (auto& [desde, tramo] : tramos) c.Unir(std::move(tramo));
    c.Fundir(antes);
}

CBusquedaMemoria::Candidatos CBusquedaMemoria::Reducidos(const std::vector<std::uint32_t>& imagenes,
                                                         std::size_t desde, std::size_t hasta,
                                                         int k, int destino) const {
    const ColumnasPuntos& p = s_.Puntos();
    Candidatos c;
    // A reduction only takes points away, down to `destino` when greedy: the
    // columns are allocated once instead of grown.
    std::size_t cota = 0;
    for (std::size_t m = desde; m < hasta; ++m) {
        const std::uint32_t cuantos = s_.Imagenes()[imagenes[m]].cuantosPuntos;
        // Taking one position out is bounded by the full count, a greedy reduction by destino: 12
        // points down to 8 reserve 8. The max keeps a negative destino from turning into a huge
        // unsigned number.
        cota += k != 0 ? cuantos : std::min<std::uint32_t>(cuantos, std::max(destino, 0));
    }
    c.reducidos.Reservar(cota);
    c.lista.reserve(hasta - desde);
    for (std::size_t m = desde; m < hasta; ++m) {
        const std::uint32_t i = imagenes[m];
        const auto& im = s_.Imagenes()[i];
        if (im.cuantosPuntos == 0) continue;
        std::vector<PuntoCandidato> puntos;
        puntos.reserve(im.cuantosPuntos);
        for (std::uint64_t j = im.primerPunto; j < im.primerPunto + im.cuantosPuntos; ++j)
            puntos.push_back({p.id[j], p.orden[j], p.distancia[j], p.curvatura[j], p.signo[j]});
        // Unnamed: the name is for writing the points back to PuntoCons,
        // which this executor never does, and copying it cost an allocation
        // an image.
        CCandidatoEnReduccion candidato(std::string(), std::move(puntos), penalizacion_);
        if (k != 0)
            candidato.QuitarPosicion(im.numPuntos, k);
        else
            candidato.Reducir(im.numPuntos, destino);
        // A candidate that lost all its points has nothing to compare and gets no entry.
        if (candidato.Puntos().empty()) continue;
        // Read before the points are appended, so it is the offset of this candidate's first
        // point.
        const std::uint64_t inicio = c.reducidos.Tamano();
        for (const PuntoCandidato& q : candidato.Puntos())
            c.reducidos.Anadir(q.id, q.orden, q.curvatura, q.distancia, 0, q.signo, 0);
        c.lista.push_back({i, true, inicio, static_cast<std::uint32_t>(candidato.Puntos().size()),
                           candidato.Cargo()});
    }
    return c;
}

// ---- the model as PuntoM holds it ----

std::vector<CBusquedaMemoria::PuntoModeloM> CBusquedaMemoria::ModeloEnTabla() const {
    // A fresh copy at each call, with orders from 1, so that the removals tried for one size or
    // position do not carry over to the next.
    std::vector<PuntoModeloM> m;
    for (int i = 1; i <= modelo_.NumPuntos(); ++i) {
        const PuntoModelo& p = modelo_.Punto(i);
        m.push_back({i, p.signo, p.distancia, p.curvatura});
    }
    return m;
}

// Removes point i from a model of p points and returns its charge. The point named by Predecesor
// takes over the lost distance, so the contour keeps its total: with distances 20, 30, 10 and 40,
// removing order 3 leaves 20, 40 and 40 when the heir is order 2.
int CBusquedaMemoria::QuitarDelModelo(std::vector<PuntoModeloM>& m, std::size_t i, int p) const {
    // A copy, because the erase below shifts the elements and the removed values are needed to the
    // end.
    const PuntoModeloM quitado = m[i];
    std::erase_if(m, [&](const PuntoModeloM& q) { return q.orden == quitado.orden; });
    const int heredero = Predecesor(quitado.orden, p);
    for (PuntoModeloM& q : m)
        if (q.orden == heredero) q.distancia += quitado.distancia;
    // Closes the gap in the orders. It comes after the heir is found, since heredero is an order
    // in the old numbering.
    for (PuntoModeloM& q : m)
        if (q.orden > quitado.orden) --q.orden;
    return CalcularPenalizacion(quitado.curvatura, p, penalizacion_);
}

// The query text takes a term's order from its place in the list, so the points have to leave here
// sorted by orden.
std::vector<ValoresTermino> CBusquedaMemoria::Valores(const std::vector<PuntoModeloM>& m) {
    std::vector<PuntoModeloM> ordenado = m;
    std::stable_sort(
        ordenado.begin(), ordenado.end(),
        [](const PuntoModeloM& a, const PuntoModeloM& b) { return a.orden < b.orden; });
    std::vector<ValoresTermino> valores;
    for (const PuntoModeloM& q : ordenado) valores.push_back({q.curvatura, q.distancia, q.signo});
    return valores;
}

// ---- queries ----

std::unique_ptr<CConsultaMemoria> CBusquedaMemoria::Compilar(const std::string& fsql) {
    std::string error;
    std::unique_ptr<CConsultaMemoria> consulta =
        CConsultaMemoria::Compilar(fsql, catalogo_, &error);
    if (!consulta)
        frente_.Fallar({CausaFallo::Traduccion,
                        {std::string(kErrorTraduccion) + "\n" + error, IconoMensaje::Stop}});
    return consulta;
}

void CBusquedaMemoria::Puntuar(const CConsultaMemoria& consulta, const Candidatos& c,
                               std::vector<double>& parec) const {
    // One score for each candidate, at the same index. Candidates the image conditions refuse keep
    // kSinFilas, which readers of the scores recognise as NaN.
    parec.assign(c.lista.size(), CConsultaMemoria::kSinFilas);
    EnParalelo(c.lista.size(), [&](std::size_t desde, std::size_t hasta) {
        // Working memory for one stretch, not shared between threads; each thread writes its own
        // indices of parec and needs no lock.
        CConsultaMemoria::Memoria memoria;
        for (std::size_t k = desde; k < hasta; ++k) {
            const Candidatos::Uno& uno = c.lista[k];
            const CInstantanea::Imagen& im = s_.Imagenes()[uno.imagen];
            ColumnasImagen columnas;
            columnas.nombre = s_.Nombre(im);
            // A missing group or count is left unset in columnas, so its mark is not passed to the
            // query as a real value.
            if (im.grupo != CInstantanea::kSinGrupo) columnas.grupo = s_.Grupos()[im.grupo];
            if (im.numPuntos != CInstantanea::kSinNumPuntos) columnas.numPuntos = im.numPuntos;
            columnas.penalizacion = uno.penalizacion;
            if (!consulta.AdmiteImagen(columnas)) continue;
            const ColumnasPuntos& puntos = uno.reducido ? c.reducidos : s_.Puntos();
            parec[k] = consulta.Evaluar(columnas, puntos, uno.inicio, uno.cuantos, memoria);
        }
    });
}

// Goes through the scores in list order, which is therefore the order in which new slots are
// named, and returns the number of rows the query gave.
int CBusquedaMemoria::Acreditar(const std::vector<double>& parec, const Candidatos& c,
                                CTablaCandidatos& tabla) {
    int filas = 0;
    for (std::size_t k = 0; k < parec.size(); ++k) {
        if (std::isnan(parec[k])) continue;
        // Counted before a slot is looked for, so a row that finds the table full is still part of
        // the result.
        ++filas;
        const CInstantanea::Imagen& im = s_.Imagenes()[c.lista[k].imagen];
        bool nuevo = false;
        ResultadoImagen* slot = SlotDesdeLlenado(c.lista[k].imagen, tabla, &nuevo);
        if (slot == nullptr) continue;
        if (nuevo) slot->NumPuntos = im.numPuntos == CInstantanea::kSinNumPuntos ? 0 : im.numPuntos;
        // The charge comes off after scoring: a row of 85 with a charge of 12 competes as 73.
        CTablaCandidatos::Elevar(*slot, parec[k] - static_cast<double>(c.lista[k].penalizacion));
    }
    return filas;
}

// Names are cut to 99 characters in the slots, so images whose names agree that far share one
// entry of slots_, that of the first of them. If images 7 and 8 differ first at character 110,
// both give 7. Just neighbours are compared, which relies on such images being adjacent.
std::uint32_t CBusquedaMemoria::Representante(std::uint32_t i) const {
    const auto recortado = [&](std::uint32_t k) {
        return s_.Nombre(s_.Imagenes()[k]).substr(0, ResultadoImagen::kMaxNombre);
    };
    while (i > 0 && s_.Imagenes()[i].nombreLargo >= ResultadoImagen::kMaxNombre &&
           recortado(i - 1) == recortado(i))
        --i;
    return i;
}

// The fill count only grows and a name gets a new slot only when none from
// the fill count holds it: the last slot named for an image is the only one
// of its from the fill count on, if any is.
ResultadoImagen* CBusquedaMemoria::SlotDesdeLlenado(std::uint32_t i, CTablaCandidatos& tabla,
                                                    bool* nuevo) {
    // Holds -1 until the image is named, and a reference, so that the assignment below is what
    // later calls find.
    std::int32_t& ultimo = slots_[Representante(i)];
    *nuevo = false;
    // A slot below the fill count belongs to an earlier step; the image then gets a new one
    // instead of raising the old.
    if (ultimo >= tabla.Llenado()) return &tabla.Slot(ultimo);
    ResultadoImagen* slot = tabla.NombrarLibre(s_.Nombre(s_.Imagenes()[i]));
    if (slot == nullptr) return nullptr;
    ultimo = static_cast<std::int32_t>(slot - &tabla.Slot(0));
    *nuevo = true;
    return slot;
}

// Ignores the fill count and names nothing: null means that no slot was recorded for the image.
ResultadoImagen* CBusquedaMemoria::SlotPorNombre(std::uint32_t i, CTablaCandidatos& tabla) {
    const std::int32_t k = slots_[Representante(i)];
    return k >= 0 ? &tabla.Slot(k) : nullptr;
}

// Runs the query once, or once for each rotation of the points, on the same candidates. Returns
// the row count of rotation 0, by which the caller moves the fill count, or -1 when the search was
// stopped, a check failed or there are no points.
int CBusquedaMemoria::Consultar(const std::vector<ValoresTermino>& puntos, bool ordenado,
                                bool fase1, const CModelo* tecleado, const Candidatos& c,
                                CTablaCandidatos& tabla) {
    const bool rotacion = frente_.Peticion().rotacion;
    const int m = static_cast<int>(puntos.size());
    if (m == 0) return -1;
    const int rotaciones = rotacion ? m : 1;
    int filasSinRotar = 0;
    for (int r = 0; r < rotaciones; ++r) {
        if (!frente_.EnMarcha()) return -1;
        // The added 1 makes up for the integer division: 7 rotations advance 15 each, 105 in all,
        // which AvanzarProgreso caps at 100.
        if (fase1 && rotacion) AvanzarProgreso(frente_, 100 / m + 1);
        if (fase1 && !rotacion) frente_.FijarProgreso(100);
        // The model is the same for every rotation, so it is checked once, before the first query
        // is compiled.
        if (r == 0 && tecleado != nullptr && !ComprobarModelo(modelo_, frente_)) return -1;
        const auto consulta =
            Compilar(TextoConsultaSimilitud(puntos, r, condicionGrupo_, ordenado));
        if (!consulta) return -1;
        Puntuar(*consulta, c, parec_);
        const int filas = Acreditar(parec_, c, tabla);
        if (r == 0) filasSinRotar = filas;
    }
    return filasSinRotar;
}

int CBusquedaMemoria::ConsultarModelo(int n, bool fase1, const Candidatos& c,
                                      CTablaCandidatos& tabla) {
    if (fase1) frente_.FijarProgreso(0);
    return Consultar(modelo_.Valores(n, false), true, fase1, &modelo_, c, tabla);
}

// ---- the phased search ----

bool CBusquedaMemoria::BuscarPorFases(CTablaCandidatos& tabla) {
    // The order matters: each step names its slots from where the previous one left the fill
    // count.
    if (!Fase1(tabla) || !Fase2(tabla)) return false;
    if (mejora_) {
        frente_.FijarProgreso(0);
        frente_.EstadoBusqueda("Fase 3: 1-Mejora superior.");
        if (!MejoraSuperior(tabla)) return false;
        frente_.EstadoBusqueda("Fase 3: 1-Mejora inferior.");
        if (!MejoraInferior(tabla)) return false;
    }
    frente_.MostrarProgreso(false);
    frente_.EstadoBusqueda("");
    return true;
}

// Compares the model with the images of its own size as they are and with larger ones reduced to n
// points.
bool CBusquedaMemoria::Fase1(CTablaCandidatos& tabla) {
    Candidatos c = Iguales(n_, 0);
    // With n = 8 and mayor_ = 3 this adds the images of 9 to 11 points, or of 10 and 11 with the
    // improvement on, since MejoraSuperior then tries those of 9 position by position.
    AnadirReducidos(c, mejora_ ? n_ + 1 : n_, n_ + mayor_, 0, n_);
    frente_.EstadoBusqueda("Fase 1: Imágenes mayores e iguales.");
    const int r = ConsultarModelo(n_, true, c, tabla);
    if (r == -1) return false;
    tabla.AvanzarLlenado(r);
    frente_.FijarProgreso(0);
    frente_.EstadoBusqueda("Fase 2: Imágenes menores.");
    return true;
}

// Here the images stay whole and the model shrinks, down to n - i points for each smaller size.
// With the improvement on, size n - 1 is left to MejoraInferior.
bool CBusquedaMemoria::Fase2(CTablaCandidatos& tabla) {
    for (int i = mejora_ ? 2 : 1; i <= menor_; ++i) {
        // Divides by the sizes still to come, so the last one fills the bar.
        AvanzarProgreso(frente_, 100 / (menor_ - i + 1) + 1);
        if (!HayPuntosDeTamano(n_ - i)) continue;
        std::vector<PuntoModeloM> modelo = ModeloEnTabla();
        int cargo = 0;
        // p is the model's size before each removal, which the charge depends on: with n = 8 and i
        // = 2 it takes the values 8 and 7.
        for (int p = n_; p > n_ - i && !modelo.empty(); --p) {
            // The flattest point goes first, and among equals the one of lowest order, so the
            // choice is the same at each run.
            const auto menor = std::min_element(
                modelo.begin(), modelo.end(), [](const PuntoModeloM& a, const PuntoModeloM& b) {
                    return a.curvatura != b.curvatura ? a.curvatura < b.curvatura
                                                      : a.orden < b.orden;
                });
            cargo += QuitarDelModelo(modelo, static_cast<std::size_t>(menor - modelo.begin()), p);
        }
        std::vector<ValoresTermino> valores = Valores(modelo);
        if (static_cast<int>(valores.size()) > n_ - i) valores.resize(std::max(0, n_ - i));
        // The charges of all removals travel with the candidates and are taken off each score in
        // Acreditar.
        const int r = Consultar(valores, false, false, nullptr, Iguales(n_ - i, cargo), tabla);
        if (r == -1) return false;
        tabla.AvanzarLlenado(r);
    }
    return true;
}

// Tries the images of n + 1 points with each position removed in turn. The fill count stays put
// until the loop ends, so all positions raise the same slots and an image keeps its best one.
bool CBusquedaMemoria::MejoraSuperior(CTablaCandidatos& tabla) {
    if (ImagenesEntre(n_ + 1, n_ + 1).empty()) {
        frente_.FijarProgreso(50);
        return true;
    }
    // Typed points never drop a candidate's last point; an analysed example
    // tries all n + 1 positions.
    const int posiciones = modelo_.Tecleado() ? n_ : n_ + 1;
    int r = 0;
    for (int k = 1; k <= posiciones; ++k) {
        Candidatos c;
        // Above n and up to n + 1 leaves just the images with one point too many; k asks for that
        // position instead of the greedy reduction.
        AnadirReducidos(c, n_, n_ + 1, k, n_);
        r = ConsultarModelo(n_, false, c, tabla);
        if (r == -1) return false;
        AvanzarProgreso(frente_, 100 / (2 * n_) + 1);
    }
    tabla.AvanzarLlenado(r);
    return true;
}

// The mirror of MejoraSuperior: the model loses point k and is compared with the whole images of n
// - 1 points. Again the fill count moves after the loop, so the best removal stands.
bool CBusquedaMemoria::MejoraInferior(CTablaCandidatos& tabla) {
    const auto avanzar = [&] { AvanzarProgreso(frente_, 100 / (2 * n_) + 1); };
    int r = 0;
    if (HayPuntosDeTamano(n_ - 1)) {
        for (int k = 1; k <= n_; ++k) {
            if (!frente_.EnMarcha()) return false;
            std::vector<PuntoModeloM> modelo = ModeloEnTabla();
            std::stable_sort(modelo.begin(), modelo.end(),
                             [](const auto& a, const auto& b) { return a.orden < b.orden; });
            int cargo = 0;
            // After the sort, index k - 1 holds order k.
            if (k <= static_cast<int>(modelo.size()))
                cargo = QuitarDelModelo(modelo, static_cast<std::size_t>(k - 1), n_);
            std::vector<ValoresTermino> valores = Valores(modelo);
            if (static_cast<int>(valores.size()) > n_ - 1) valores.resize(std::max(0, n_ - 1));
            r = Consultar(valores, false, false, nullptr, Iguales(n_ - 1, cargo), tabla);
            if (r == -1) return false;
            avanzar();
        }
    } else {
        // Without images of that size the bar still makes its n steps, and r stays 0, so the fill
        // count does not move.
        for (int k = 1; k <= n_; ++k) avanzar();
    }
    tabla.AvanzarLlenado(r);
    return true;
}

// ---- the pattern search ----

void CBusquedaMemoria::TerminarProgreso() {
    frente_.MostrarProgreso(false);
    frente_.EstadoBusqueda("");
}

// Slides the pattern over every start position that an image of the group can have, up to L, the
// highest order among their points. Null orders are passed over.
bool CBusquedaMemoria::BuscarPatron(CTablaCandidatos& tabla) {
    int L = 0;
    const ColumnasPuntos& p = s_.Puntos();
    for (const auto& im : s_.Imagenes()) {
        if (!EnGrupo(im)) continue;
        for (std::uint64_t j = im.primerPunto; j < im.primerPunto + im.cuantosPuntos; ++j)
            if (!(p.nulos[j] & kNuloOrden)) L = std::max(L, p.orden[j]);
    }
    frente_.FijarProgreso(0);
    frente_.EstadoBusqueda("Buscando el patrón en las imágenes ...");
    // Position b searches the images of at least max(n, b) points: the list
    // only loses images as b grows, so it is made once and trimmed.
    Candidatos todas = Enteras(n_, std::numeric_limits<int>::max(), 0);
    for (int b = 1; b <= L; ++b) {
        if (!frente_.EnMarcha()) return false;
        // With L = 0 the loop body is not entered, so this division has no zero to meet.
        AvanzarProgreso(frente_, std::min(100, 100 / L + 1));
        // The trimming adds up over the positions, which is right because b grows: an image too
        // short for one start is too short for all later ones.
        std::erase_if(todas.lista, [&](const Candidatos::Uno& uno) {
            return s_.Imagenes()[uno.imagen].numPuntos < b;
        });
        if (!PosicionPatron(n_, b, todas, tabla)) return false;
    }
    TerminarProgreso();
    return true;
}

// Scores one start position. Failures end the progress display here, so BuscarPatron can return
// false at once.
bool CBusquedaMemoria::PosicionPatron(int n, int b, const Candidatos& todas,
                                      CTablaCandidatos& tabla) {
    if (const FalloValor fallo = modelo_.PrimerFallo(n, kMaxDistanciaPatron, true);
        fallo != FalloValor::Ninguno) {
        TerminarProgreso();
        frente_.Fallar(CModelo::Fallo(fallo));
        return false;
    }
    const std::vector<ValoresTermino> puntos = modelo_.Valores(n, true);
    const auto consulta =
        puntos.empty() ? nullptr : Compilar(TextoConsultaPatron(puntos, b, condicionGrupo_));
    // Null for a model without points as well, which ends the search without a message of its own.
    if (!consulta) {
        TerminarProgreso();
        return false;
    }
    Puntuar(*consulta, todas, parec_);
    if (b == 1) {
        // The first position names the slots in the order of its rows.
        int k = 0;
        for (std::size_t i = 0; i < parec_.size() && k < tabla.Capacidad(); ++i) {
            if (std::isnan(parec_[i])) continue;
            const auto& im = s_.Imagenes()[todas.lista[i].imagen];
            ResultadoImagen* slot = tabla.Nombrar(k, s_.Nombre(im));
            if (slot == nullptr) break;
            // Two images with the same cut name each take a slot, but the first stays recorded,
            // and both raise that one.
            std::int32_t& primero = slots_[Representante(todas.lista[i].imagen)];
            if (primero < 0) primero = k;
            ++k;
            slot->NumPuntos = im.numPuntos >= n ? im.numPuntos : 0;
        }
    }
    for (std::size_t i = 0; i < parec_.size(); ++i) {
        if (std::isnan(parec_[i])) continue;
        // Later positions raise the slots named at the first one; an image that gave no row there
        // has no slot and is passed over. No charge is taken off, as whole images enter this
        // search with 0.
        if (ResultadoImagen* slot = SlotPorNombre(todas.lista[i].imagen, tabla))
            CTablaCandidatos::Elevar(*slot, parec_[i]);
    }
    return true;
}

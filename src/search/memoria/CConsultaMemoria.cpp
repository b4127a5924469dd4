/*
 * Turns one fuzzy SQL query that joins Imagen with a table of points into a form that scores an
 * image's points straight from column arrays. Compilar parses and resolves the text, and Preparar
 * then splits the condition into tests on the image alone and a list of alternative terms, each
 * tied to a point order by its key. For each image, AdmiteImagen applies the image tests and
 * Evaluar averages the best degree of every row kept. Evaluar doesn't repeat the image tests, so a
 * caller that needs them must ask AdmiteImagen itself. Evaluation leaves the compiled query
 * unchanged; the indexes it builds go into the caller's Memoria.
 */
#include "search/memoria/CConsultaMemoria.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "db/fsql/AstFSQL.h"
#include "db/fsql/CatalogoFSQL.h"
#include "db/fsql/ParserFSQL.h"
#include "db/fsql/ResolucionFSQL.h"

namespace {

using Tipo = NodoFSQL::Tipo;

// Marks a term whose key has no integer value for the image. It is also the starting maximum in
// Indexar, so a maximum still equal to it means that no term had a key.
constexpr std::int64_t kSinClave = std::numeric_limits<std::int64_t>::min();
// Keys spread wider than this are looked up term by term instead of indexed.
constexpr std::int64_t kIndiceMaximo = 1 << 16;

// Splits only the top-level AND; any other node comes back as a single conjunct. The pointers
// belong to the query's tree and last only as long as it does.
std::vector<const NodoFSQL*> Conjuntos(const NodoFSQL& n) {
    std::vector<const NodoFSQL*> r;
    if (n.tipo == Tipo::kY) {
        for (const PNodoFSQL& h : n.hijos) r.push_back(h.get());
    } else {
        r.push_back(&n);
    }
    return r;
}

std::string NombreColumna(const NodoFSQL& n) {
    return NombreCanonico(n.columnaReal.empty() ? n.texto : n.columnaReal);
}

// The bound lies just under 2^53, so an accepted value is exact as a double and converts to a
// 64-bit integer without loss. NaN fails the first test and infinity the second.
bool EsNumeroEntero(double v) { return v == std::trunc(v) && std::abs(v) < 9e15; }

// Integer differences whose degree is kept worked out, per comparison.
constexpr double kDiferenciasEnTabla = 4096;

// FEQ's degree for a difference, as the translation computes it: an integer
// difference divided by the margin as a real number; equality when the
// margin is not positive.
double GradoFeq(double diferencia, double margen) {
    // With margin 10, a difference of 4 gives 0.6, and one of 12 would give -0.2, which is raised
    // to 0.
    if (margen > 0) return std::max(0.0, 1 - diferencia / margen);
    return diferencia == 0 ? 1 : 0;
}

// Whether the difference reaches the comparison's threshold.
bool AlcanzaUmbral(double diferencia, double margen, double umbral) {
    // With margin 10 and threshold 0.5 the limit is 5: a difference of 5 passes and 6 does not.
    // Threshold 0 would still reject differences past the margin, which is why Grado skips this
    // test for it.
    if (margen > 0) return !(diferencia > margen * (1 - umbral));
    return diferencia == 0;
}

}  // namespace

CConsultaMemoria::CConsultaMemoria() : consulta_(std::make_unique<ConsultaFSQL>()) {}
CConsultaMemoria::~CConsultaMemoria() = default;

std::unique_ptr<CConsultaMemoria> CConsultaMemoria::Compilar(const std::string& fsql,
                                                             CCatalogoFSQL& catalogo,
                                                             std::string* error) {
    std::unique_ptr<CConsultaMemoria> c(new CConsultaMemoria());
    ErrorFSQL e = AnalizarFSQL(fsql, c->consulta_.get());
    std::vector<TablaCatalogo> tablas;
    // Resolution runs only on a query that parsed, and Preparar only on a resolved one, since it
    // classifies columns by what they resolve to.
    if (!e.Hay()) e = ResolverFSQL(*c->consulta_, catalogo, &tablas);
    if (e.Hay()) {
        *error = e.mensaje;
        return nullptr;
    }
    if (!c->Preparar(error)) return nullptr;
    return c;
}

// Sorts the top-level conjuncts into the join, the conditions on the image alone and exactly one
// condition on the points. Whatever doesn't fit is refused with a message, so nothing in the query
// is silently ignored.
bool CConsultaMemoria::Preparar(std::string* error) {
    const ConsultaFSQL& c = *consulta_;
    if (c.tablas.size() != 2 || !c.condicion) {
        *error = "La consulta no une Imagen con una tabla de puntos.";
        return false;
    }
    bool hayImagen = false, hayPuntos = false;
    for (const TablaFromFSQL& t : c.tablas) {
        const std::string nombre = NombreCanonico(t.nombre);
        hayImagen = hayImagen || nombre == "IMAGEN";
        if (nombre == "PUNTO" || nombre == "PUNTOCONS") {
            hayPuntos = true;
            sobreCandidatos_ = nombre == "PUNTOCONS";
        }
    }
    if (!hayImagen || !hayPuntos) {
        *error = "La consulta no une Imagen con una tabla de puntos.";
        return false;
    }
    bool hayTerminos = false;
    for (const NodoFSQL* conjunto : Conjuntos(*c.condicion)) {
        // The join needs no evaluation: Evaluar is handed one image's points as a range.
        if (EsUnion(*conjunto)) continue;
        if (SoloDeImagen(*conjunto, c)) {
            deImagen_.push_back(CExpresionImagen::Compilar(*conjunto, c));
            continue;
        }
        // Evaluar takes the best of a single list of alternatives, so a second condition on the
        // points, which would have to hold as well, can't be represented.
        if (hayTerminos) {
            *error = "La consulta tiene más de una condición sobre los puntos.";
            return false;
        }
        hayTerminos = true;
        if (!PrepararTerminos(*conjunto, error)) return false;
    }
    if (!hayTerminos) {
        *error = "La consulta no tiene condición sobre los puntos.";
        return false;
    }
    const auto clavesLeen = [&](ColumnaImagen columna) {
        return std::all_of(terminos_.begin(), terminos_.end(),
                           [&](const Termino& t) { return t.clave->SoloLee(columna); });
    };
    // Keys that read no image column are the same for every image, so one index built here serves
    // them all. Keys that read only NumPuntos are shared by images of equal count, and IndiceDe
    // keeps those indexes. This has to follow the loop above, which fills the terms.
    clavesFijas_ = clavesLeen(ColumnaImagen::kNinguna);
    clavesDeNumPuntos_ = !clavesFijas_ && clavesLeen(ColumnaImagen::kNumPuntos);
    if (clavesFijas_) Indexar(ColumnasImagen{}, fijas_);
    return PrepararSeleccion(error);
}

bool CConsultaMemoria::EsUnion(const NodoFSQL& n) const {
    if (n.tipo != Tipo::kComparacion || n.texto != "=") return false;
    const NodoFSQL& a = *n.hijos[0];
    const NodoFSQL& b = *n.hijos[1];
    if (a.tipo != Tipo::kColumna || b.tipo != Tipo::kColumna) return false;
    const bool aImagen = ColumnaDeImagen(a, *consulta_) == ColumnaImagen::kNombre;
    const bool bImagen = ColumnaDeImagen(b, *consulta_) == ColumnaImagen::kNombre;
    // Only meaningful when exactly one side is the image's name, which the return checks along
    // with it; the two sides may come in either order.
    const NodoFSQL& punto = aImagen ? b : a;
    return (aImagen != bImagen) && NombreColumna(punto) == "INOMBRE";
}

bool CConsultaMemoria::PrepararTerminos(const NodoFSQL& condicion, std::string* error) {
    if (condicion.tipo != Tipo::kO) return PrepararTermino(condicion, error);
    for (const PNodoFSQL& rama : condicion.hijos)
        if (!PrepararTermino(*rama, error)) return false;
    return true;
}

// A term is an AND of one equality fixing ORDEN and any number of fuzzy comparisons on point
// columns. Once the key is set, a second equality on ORDEN falls through to the fuzzy check and is
// refused. A term with a key alone is accepted, and Grado gives it degree 1.
bool CConsultaMemoria::PrepararTermino(const NodoFSQL& rama, std::string* error) {
    Termino termino;
    for (const NodoFSQL* c : Conjuntos(rama)) {
        if (c->tipo == Tipo::kComparacion && c->texto == "=" && !termino.clave) {
            const NodoFSQL& a = *c->hijos[0];
            const NodoFSQL& b = *c->hijos[1];
            const bool aOrden = a.tipo == Tipo::kColumna && NombreColumna(a) == "ORDEN";
            const NodoFSQL& otro = aOrden ? b : a;
            const NodoFSQL& orden = aOrden ? a : b;
            if (orden.tipo == Tipo::kColumna && NombreColumna(orden) == "ORDEN" &&
                SoloDeImagen(otro, *consulta_)) {
                termino.clave = CExpresionImagen::Compilar(otro, *consulta_);
                continue;
            }
        }
        if (c->tipo != Tipo::kDifusa) {
            *error =
                "Un término de la consulta no es de la forma que evalúa la búsqueda en memoria.";
            return false;
        }
        const std::string columna = NombreColumna(*c->hijos[0]);
        Comparacion comparacion{};
        const auto de = [&](ColumnaPunto columnaPunto, NuloPunto nulo) {
            comparacion.columna = columnaPunto;
            comparacion.nulo = nulo;
        };
        if (columna == "CURVATURA")
            de(ColumnaPunto::kCurvatura, kNuloCurvatura);
        else if (columna == "DISTANCIA")
            de(ColumnaPunto::kDistancia, kNuloDistancia);
        else if (columna == "DISTANCIA_REAL")
            de(ColumnaPunto::kDistanciaReal, kNuloDistanciaReal);
        else if (columna == "SIGNO")
            de(ColumnaPunto::kSigno, kNuloSigno);
        else {
            *error = "La consulta compara una columna que la búsqueda en memoria no tiene.";
            return false;
        }
        comparacion.valor = std::stod(c->texto);
        comparacion.valorEntero = EsNumeroEntero(comparacion.valor);
        if (comparacion.valorEntero)
            comparacion.entero = static_cast<std::int64_t>(comparacion.valor);
        // A missing or non-finite margin becomes 0, which GradoFeq and AlcanzaUmbral treat as
        // plain equality.
        comparacion.margen = c->margen && std::isfinite(*c->margen) ? *c->margen : 0;
        comparacion.umbral = std::stod(c->umbral);
        if (comparacion.valorEntero) {
            // Past the margin every degree is 0, as the formula gives it.
            const double n = comparacion.margen > 0 ? std::ceil(comparacion.margen) + 1 : 1;
            // Margin 2.5 gives n = 4, so the table holds 1, 0.6, 0.2 and 0 for differences 0 to 3,
            // and anything larger is 0. Margin 5000 gives 5001, more than the table may hold, so
            // Grado must compute differences from 4096 on.
            comparacion.ceroMasAlla = n <= kDiferenciasEnTabla;
            for (double d = 0; d < std::min(n, kDiferenciasEnTabla); ++d)
                comparacion.porDiferencia.push_back(GradoFeq(d, comparacion.margen));
        }
        termino.comparaciones.push_back(std::move(comparacion));
    }
    // Indexar asks every term for its key, so none may be stored without one.
    if (!termino.clave) {
        *error = "Un término de la consulta no fija el orden del punto.";
        return false;
    }
    terminos_.push_back(std::move(termino));
    return true;
}

// Accepts Nombre followed by the average degree, optionally multiplied by a number on its right.
// That number becomes the factor Evaluar applies: with 100, an average of 0.75 comes out as 75.
bool CConsultaMemoria::PrepararSeleccion(std::string* error) {
    const auto& s = consulta_->seleccion;
    const auto esMedia = [](const NodoFSQL& n) {
        return n.tipo == Tipo::kFuncion && n.texto == "AVG" && n.hijos.size() == 1 &&
               n.hijos[0]->tipo == Tipo::kCdeg;
    };
    if (s.size() == 2 && s[0].expresion->tipo == Tipo::kColumna &&
        ColumnaDeImagen(*s[0].expresion, *consulta_) == ColumnaImagen::kNombre) {
        const NodoFSQL& e = *s[1].expresion;
        if (esMedia(e)) return true;
        if (e.tipo == Tipo::kBinario && e.texto == "*" && esMedia(*e.hijos[0]) &&
            e.hijos[1]->tipo == Tipo::kNumero) {
            factor_ = std::stod(e.hijos[1]->texto);
            return true;
        }
    }
    *error = "La consulta no selecciona Nombre y AVG(CDEG(*)).";
    return false;
}

bool CConsultaMemoria::AdmiteImagen(const ColumnasImagen& imagen) const {
    for (const auto& condicion : deImagen_)
        if (!condicion->Cumple(imagen)) return false;
    return true;
}

// Builds a direct lookup from a point's order to the terms with that key. Keys 3, 5, 3 give base
// 3, primera {0, -1, 1} and siguiente {2, -1, -1}, so order 3 visits term 0 and then term 2.
void CConsultaMemoria::Indexar(const ColumnasImagen& imagen, Indice& indice) const {
    indice.claves.resize(terminos_.size());
    std::int64_t menor = std::numeric_limits<std::int64_t>::max(), mayor = kSinClave;
    for (std::size_t t = 0; t < terminos_.size(); ++t) {
        const std::optional<std::int64_t> k = terminos_[t].clave->Entero(imagen);
        indice.claves[t] = k.value_or(kSinClave);
        if (!k) continue;
        menor = std::min(menor, *k);
        mayor = std::max(mayor, *k);
    }
    // The index may be one reused from the previous image, so old chains have to go before the
    // early return below.
    indice.primera.clear();
    indice.siguiente.assign(terminos_.size(), -1);
    indice.base = menor;
    // With no keys at all the index counts as indexed but stays empty, and Evaluar then skips
    // every point.
    indice.indexado = mayor == kSinClave || mayor - menor < kIndiceMaximo;
    if (mayor == kSinClave || !indice.indexado) return;
    indice.primera.assign(static_cast<std::size_t>(mayor - menor + 1), -1);
    // Chained backwards so that each order lists its terms in query order.
    for (std::size_t t = terminos_.size(); t-- > 0;) {
        if (indice.claves[t] == kSinClave) continue;
        std::int32_t& cabeza = indice.primera[static_cast<std::size_t>(indice.claves[t] - menor)];
        indice.siguiente[t] = cabeza;
        cabeza = static_cast<std::int32_t>(t);
    }
}

// The reference holds only until the next call with the same Memoria, which may overwrite the
// working index or move the kept ones. A Memoria must stay with one compiled query, because its
// indexes are made from that query's terms, and it is written without a lock, so threads can't
// share one.
const CConsultaMemoria::Indice& CConsultaMemoria::IndiceDe(const ColumnasImagen& imagen,
                                                           Memoria& memoria) const {
    if (clavesFijas_) return fijas_;
    const bool guardable = clavesDeNumPuntos_ && imagen.numPuntos && *imagen.numPuntos >= 0 &&
                           *imagen.numPuntos < kIndiceMaximo;
    if (!guardable) {
        Indexar(imagen, memoria.actual);
        return memoria.actual;
    }
    const auto k = static_cast<std::size_t>(*imagen.numPuntos);
    if (k >= memoria.porNumPuntos.size()) {
        memoria.porNumPuntos.resize(k + 1);
        memoria.hechoPorNumPuntos.resize(k + 1, false);
    }
    // Growing the vector also creates empty entries for smaller counts; the flag tells those from
    // indexes already built.
    if (!memoria.hechoPorNumPuntos[k]) {
        Indexar(imagen, memoria.porNumPuntos[k]);
        memoria.hechoPorNumPuntos[k] = true;
    }
    return memoria.porNumPuntos[k];
}

std::int64_t CConsultaMemoria::Valor(ColumnaPunto columna, const ColumnasPuntos& p, std::size_t i) {
    switch (columna) {
        case ColumnaPunto::kCurvatura:
            return p.curvatura[i];
        case ColumnaPunto::kDistancia:
            return p.distancia[i];
        case ColumnaPunto::kDistanciaReal:
            return p.distanciaReal[i];
        case ColumnaPunto::kSigno:
            return p.signo[i];
    }
    return 0;
}

// The degree of a term is the lowest among its comparisons. kNoSeCumple means the row fails the
// term, which differs from degree 0: without a threshold, a point far past the margin still meets
// the term with 0 and lowers the average.
double CConsultaMemoria::Grado(const Termino& t, const ColumnasPuntos& p, std::size_t i) const {
    double grado = 1;
    bool cumple = true;
    const std::uint8_t nulos = p.nulos[i];
    for (const Comparacion& c : t.comparaciones) {
        // A null column fails the term even when the comparison has no threshold.
        if (nulos & c.nulo) {
            cumple = false;
            grado = 0;
            continue;
        }
        const std::int64_t a = Valor(c.columna, p, i);
        double g = 0;
        if (c.valorEntero) {
            const std::uint64_t d = static_cast<std::uint64_t>(std::llabs(a - c.entero));
            if (d < c.porDiferencia.size())
                g = c.porDiferencia[d];
            else if (!c.ceroMasAlla)
                g = GradoFeq(static_cast<double>(d), c.margen);
            if (c.umbral > 0 && !AlcanzaUmbral(static_cast<double>(d), c.margen, c.umbral))
                cumple = false;
        } else {
            const double diferencia = std::abs(static_cast<double>(a) - c.valor);
            g = GradoFeq(diferencia, c.margen);
            if (c.umbral > 0 && !AlcanzaUmbral(diferencia, c.margen, c.umbral)) cumple = false;
        }
        grado = std::min(grado, g);
    }
    return cumple ? grado : kNoSeCumple;
}

// Each point takes its best degree over the terms that keep it, and the average covers kept points
// only. If three points give 1, 0.5 and no match, the result is 0.75 times the factor, not 0.5.
double CConsultaMemoria::Evaluar(const ColumnasImagen& imagen, const ColumnasPuntos& puntos,
                                 std::size_t inicio, std::size_t cuantos, Memoria& memoria) const {
    const Indice& m = IndiceDe(imagen, memoria);
    double suma = 0;
    std::size_t filas = 0;
    for (std::size_t i = inicio; i < inicio + cuantos; ++i) {
        if (puntos.nulos[i] & kNuloOrden) continue;
        const std::int64_t orden = puntos.orden[i];
        double cdeg = 0;
        // Kept apart from cdeg because a point kept with degree 0 must still count in the divisor.
        bool conservada = false;
        const auto probar = [&](std::size_t t) {
            const double g = Grado(terminos_[t], puntos, i);
            if (g != kNoSeCumple) {
                conservada = true;
                cdeg = std::max(cdeg, g);
            }
        };
        if (m.indexado) {
            // The empty case is tested first because base holds no real key then; the bounds keep
            // the subscript inside primera.
            if (m.primera.empty() || orden < m.base ||
                orden - m.base >= static_cast<std::int64_t>(m.primera.size()))
                continue;
            for (std::int32_t t = m.primera[static_cast<std::size_t>(orden - m.base)]; t >= 0;
                 t = m.siguiente[static_cast<std::size_t>(t)])
                probar(static_cast<std::size_t>(t));
        } else {
            for (std::size_t t = 0; t < terminos_.size(); ++t)
                if (m.claves[t] == orden) probar(t);
        }
        if (!conservada) continue;
        suma += cdeg;
        ++filas;
    }
    // Avoids dividing by zero and lets the caller tell an image without rows from one that scores
    // 0.
    if (filas == 0) return kSinFilas;
    return suma / static_cast<double>(filas) * factor_;
}

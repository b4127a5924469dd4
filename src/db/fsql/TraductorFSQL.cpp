/*
 * Turns the tree of a resolved query into SQL text, clause by clause. Two recursive walks share
 * the condition: Filtro writes the test that keeps a row, Grado writes the number shown for CDEG
 * and drops whatever a kept row is known to satisfy. A change in what Filtro lets through must
 * therefore be matched in Grado. Both look for an OR whose branches fix one column to different
 * constants and then write a look-up on that key instead of the separate branches. Spelling that
 * depends on the backend is asked of the dialect.
 */
#include "db/fsql/TraductorFSQL.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "db/fsql/DecimalFSQL.h"
#include "db/fsql/ResolucionFSQL.h"

namespace {

using Tipo = NodoFSQL::Tipo;
using Conjuncion = std::vector<const NodoFSQL*>;

// The casts matter: isalpha and isalnum are undefined for a negative char, which a byte of an
// accented letter can be. An empty name is not simple.
bool EsIdentificadorSimple(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// Names with # or $ exist only quoted; quoting keeps the catalog's spelling.
std::string Identificador(const std::string& escrito, const std::string& real) {
    // The test looks at the name as the query wrote it, and a simple name stays unquoted.
    // Otherwise the catalog's spelling is quoted with inner quotes doubled, so A"B becomes "A""B";
    // callers without a catalog name pass an empty one and the written name is quoted.
    if (EsIdentificadorSimple(escrito)) return escrito;
    std::string r = "\"";
    for (char c : real.empty() ? escrito : real) {
        r.push_back(c);
        if (c == '"') r.push_back(c);
    }
    return r + "\"";
}

// A negative number in parentheses, so that no "- -" can become a comment.
std::string Numero(const std::string& texto) {
    return !texto.empty() && texto[0] == '-' ? "(" + texto + ")" : texto;
}

// Searches the whole subtree, so a NOT or an OR around a fuzzy comparison counts as fuzzy too.
bool ContieneDifusa(const NodoFSQL& n) {
    if (n.tipo == Tipo::kDifusa) return true;
    return std::any_of(n.hijos.begin(), n.hijos.end(),
                       [](const PNodoFSQL& h) { return ContieneDifusa(*h); });
}

// Splits one level only: an AND nested directly in an AND stays a single conjunct. Any other node
// is its own only conjunct, so a branch "k = 1" and a branch "k = 1 AND r" are handled alike. The
// pointers belong to the query's tree.
Conjuncion Conjuntos(const NodoFSQL& n) {
    Conjuncion r;
    if (n.tipo == Tipo::kY)
        for (const PNodoFSQL& h : n.hijos) r.push_back(h.get());
    else
        r.push_back(&n);
    return r;
}

// "columna = constante" (either side), the key of a CASE over OR branches.
struct Fijacion {
    // The node itself is kept, besides its two sides, so that callers can find this very
    // comparison among the branch's conjuncts and take it out.
    const NodoFSQL* comparacion = nullptr;
    const NodoFSQL* columna = nullptr;
    const NodoFSQL* constante = nullptr;
    DecimalFSQL valor = DecimalFSQL::Entero(0);
};

std::optional<Fijacion> ComoFijacion(const NodoFSQL& n) {
    if (n.tipo != Tipo::kComparacion || n.texto != "=") return std::nullopt;
    const NodoFSQL* a = n.hijos[0].get();
    const NodoFSQL* b = n.hijos[1].get();
    // After the swap the column is in a, whichever side it was written on: "5 = k" reads like "k =
    // 5". Two columns, or a minus node around a number, are still refused below.
    if (a->tipo != Tipo::kColumna) std::swap(a, b);
    if (a->tipo != Tipo::kColumna || a->tablaResuelta < 0 || b->tipo != Tipo::kNumero)
        return std::nullopt;
    const std::optional<DecimalFSQL> valor = DecimalFSQL::Leer(b->texto);
    if (!valor) return std::nullopt;
    return Fijacion{&n, a, b, *valor};
}

// Compares the resolved table and catalog name, not the written text, so the same column matches
// with or without its qualifier.
bool MismaColumna(const NodoFSQL& a, const NodoFSQL& b) {
    return a.tablaResuelta == b.tablaResuelta &&
           NombreCanonico(a.columnaReal) == NombreCanonico(b.columnaReal);
}

// Takes the first fixing of the column. A second one in the same branch, as in "k = 1 AND k = 2",
// stays among the other conjuncts and is still tested.
std::optional<Fijacion> FijacionDe(const Conjuncion& rama, const NodoFSQL& columna) {
    for (const NodoFSQL* c : rama)
        if (std::optional<Fijacion> f = ComoFijacion(*c); f && MismaColumna(*f->columna, columna))
            return f;
    return std::nullopt;
}

// One fixing per branch, all on one column, with pairwise different values.
std::optional<std::vector<Fijacion>> FijacionesDistintas(const NodoFSQL& o) {
    // Each conjunct of the first branch is tried as the key, since the first fixing may not tell
    // the branches apart. In (t = 5 AND k = 1) OR (t = 5 AND k = 2), t repeats the value 5 and is
    // given up, then k yields 1 and 2.
    for (const NodoFSQL* candidata : Conjuntos(*o.hijos[0])) {
        const std::optional<Fijacion> primera = ComoFijacion(*candidata);
        if (!primera) continue;
        std::vector<Fijacion> fijaciones;
        for (const PNodoFSQL& rama : o.hijos) {
            std::optional<Fijacion> f = FijacionDe(Conjuntos(*rama), *primera->columna);
            if (!f) break;
            // Values are compared as decimals, not as text. With a repeated value two branches
            // could hold in one row, and a CASE would see only the first of them.
            const bool repetida =
                std::any_of(fijaciones.begin(), fijaciones.end(),
                            [&](const Fijacion& x) { return x.valor.Comparar(f->valor) == 0; });
            if (repetida) break;
            fijaciones.push_back(*f);
        }
        // Either break above leaves fewer fixings than branches, so this size test is what rejects
        // a candidate. On success fixing k belongs to branch k, an order the callers index by.
        if (fijaciones.size() == o.hijos.size()) return fijaciones;
    }
    return std::nullopt;
}

// The keys as integers, or nullopt when one is not a (small enough) integer.
std::optional<std::vector<long long>> ClavesEnteras(const std::vector<Fijacion>& fijaciones) {
    std::vector<long long> claves;
    for (const Fijacion& x : fijaciones) {
        const std::string t = x.valor.Texto();
        // At most 15 characters always fit a long long, so stoll cannot overflow and neither can
        // the differences of keys that callers compute.
        if (t.find('.') != std::string::npos || t.size() > 15) return std::nullopt;
        claves.push_back(std::stoll(t));
    }
    return claves;
}

// Serves one query: it keeps references to the query and the dialect, which must outlive it, and
// remembers the degree text once written.
class Traductor {
public:
    Traductor(const ConsultaFSQL& c, const DialectoFSQL& d) : c_(c), d_(d) {}

    std::string Consulta() {
        std::string sql = c_.distinta ? "SELECT DISTINCT " : "SELECT ";
        std::vector<std::string> partes;
        for (const ElementoSelectFSQL& s : c_.seleccion)
            partes.push_back(s.alias.empty()
                                 ? Valor(*s.expresion)
                                 : Valor(*s.expresion) + " AS " + Identificador(s.alias, {}));
        sql += fmt::format("{}", fmt::join(partes, ", "));
        partes.clear();
        for (const TablaFromFSQL& t : c_.tablas)
            partes.push_back(t.alias.empty()
                                 ? Identificador(t.nombre, {})
                                 : Identificador(t.nombre, {}) + " " + Identificador(t.alias, {}));
        sql += fmt::format(" FROM {}", fmt::join(partes, ", "));
        // Only here does a condition start as positivo: at the root of WHERE, unknown and false
        // both drop the row. AND and OR pass the flag down, NOT does not.
        if (c_.condicion) sql += " WHERE " + Filtro(*c_.condicion, true);
        if (!c_.agrupacion.empty()) {
            partes.clear();
            for (const PNodoFSQL& g : c_.agrupacion) partes.push_back(Valor(*g));
            sql += fmt::format(" GROUP BY {}", fmt::join(partes, ", "));
        }
        if (!c_.orden.empty()) {
            partes.clear();
            for (const ElementoOrdenFSQL& o : c_.orden)
                partes.push_back(Valor(*o.expresion) + (o.descendente ? " DESC" : ""));
            sql += fmt::format(" ORDER BY {}", fmt::join(partes, ", "));
        }
        return sql;
    }

private:
    // ---- values ----
    std::string Valor(const NodoFSQL& n) {
        // Valor and Filtro hand each other the node types they have no case for, so a condition
        // can stand where a value is expected and the reverse. Each Tipo needs a case in one of
        // the two, or the calls would never end.
        switch (n.tipo) {
            case Tipo::kColumna:
                return Columna(n);
            case Tipo::kNumero:
                return n.texto;
            case Tipo::kTexto:
                return d_.LiteralTexto(n.texto);
            case Tipo::kNulo:
                return "NULL";
            case Tipo::kEstrella:
                return "*";
            case Tipo::kBinario:
                // The tree has no parentheses of its own, so a binary operand gets them back: a -
                // (b - c) must not be written as a - b - c.
                return Operando(*n.hijos[0]) + " " + n.texto + " " + Operando(*n.hijos[1]);
            case Tipo::kMenos:
                return n.hijos[0]->tipo == Tipo::kNumero ? "(-" + n.hijos[0]->texto + ")"
                                                         : "(-(" + Valor(*n.hijos[0]) + "))";
            case Tipo::kFuncion:
                return Funcion(n);
            case Tipo::kCdeg:
                return Cdeg();
            default:
                return Filtro(n);
        }
    }

    std::string Operando(const NodoFSQL& n) {
        return n.tipo == Tipo::kBinario ? "(" + Valor(n) + ")" : Valor(n);
    }

    std::string Columna(const NodoFSQL& n) {
        std::string nombre = Identificador(n.texto, n.columnaReal);
        if (n.calificador.empty()) return nombre;
        return Identificador(n.calificador, {}) + "." + nombre;
    }

    std::string Funcion(const NodoFSQL& n) {
        if (n.texto == "MOD") return d_.Modulo(Valor(*n.hijos[0]), Valor(*n.hijos[1]));
        std::vector<std::string> args;
        for (const PNodoFSQL& h : n.hijos) args.push_back(Valor(*h));
        return fmt::format("{}({})", n.texto, fmt::join(args, ", "));
    }

    std::string Cdeg() {
        // The degree is always that of the entire WHERE condition, so one text serves each place
        // that asks for it. It may assume the condition holds, because Consulta writes the same
        // condition as the row filter. Without a condition the degree is 1.
        if (!cdeg_) cdeg_ = c_.condicion ? Grado(*c_.condicion, true) : "1";
        return *cdeg_;
    }

    // ---- the row filter ----
    // positivo: the value decides only whether the row is kept, so an unknown
    // (NULL) result counts the same as false; NOT breaks that.
    std::string Filtro(const NodoFSQL& n, bool positivo = false) {
        switch (n.tipo) {
            case Tipo::kY:
                return FiltroY(Conjuntos(n), positivo);
            case Tipo::kO:
                return FiltroO(n, positivo);
            case Tipo::kNo:
                return "NOT (" + Filtro(*n.hijos[0]) + ")";
            case Tipo::kComparacion:
                return Valor(*n.hijos[0]) + " " + (n.texto == "!=" ? "<>" : n.texto) + " " +
                       Valor(*n.hijos[1]);
            case Tipo::kEsNulo:
                return Valor(*n.hijos[0]) + (n.negado ? " IS NOT NULL" : " IS NULL");
            case Tipo::kDifusa:
                return FiltroDifuso(n);
            default:
                return Valor(n);
        }
    }

    // Crisp conjuncts first: they are cheap and usually decide the row.
    std::string FiltroY(Conjuncion orden, bool positivo) {
        // The partition is stable, so conjuncts keep their written order within the crisp and the
        // fuzzy group. Reordering an AND changes its cost, not its result, and orden is a copy, so
        // the caller's list stays as it was.
        std::stable_partition(orden.begin(), orden.end(),
                              [](const NodoFSQL* h) { return !ContieneDifusa(*h); });
        std::vector<std::string> partes;
        for (const NodoFSQL* h : orden)
            partes.push_back(h->tipo == Tipo::kO ? "(" + Filtro(*h, positivo) + ")"
                                                 : Filtro(*h, positivo));
        return fmt::format("{}", fmt::join(partes, " AND "));
    }

    std::string FiltroO(const NodoFSQL& o, bool positivo) {
        // Under a NOT the flag is false and the OR is written out branch by branch, since there
        // the difference between NULL and false would show.
        if (positivo)
            if (std::optional<std::vector<Fijacion>> f = FijacionesDistintas(o))
                return FiltroClave(o, *f);
        std::vector<std::string> ramas;
        for (const PNodoFSQL& h : o.hijos)
            ramas.push_back(h->tipo == Tipo::kY ? "(" + Filtro(*h, positivo) + ")"
                                                : Filtro(*h, positivo));
        return fmt::format("{}", fmt::join(ramas, " OR "));
    }

    // (k = 1 AND r1) OR (k = 2 AND r2) ... as k IN (1, 2, ...) AND the rest of
    // the branch k selects: one look-up instead of a test per branch. Equal
    // where NULL counts as false (a NULL k gives NULL instead of false).
    std::string FiltroClave(const NodoFSQL& o, const std::vector<Fijacion>& fijaciones) {
        std::vector<std::string> valores, restos;
        for (std::size_t k = 0; k < o.hijos.size(); ++k) {
            valores.push_back(fijaciones[k].constante->texto);
            Conjuncion resto = Conjuntos(*o.hijos[k]);
            // The search is by node address and succeeds because the fixing came from these same
            // conjuncts. Only the key comparison goes; the rest must still be tested.
            resto.erase(std::find(resto.begin(), resto.end(), fijaciones[k].comparacion));
            restos.push_back(resto.empty() ? std::string() : FiltroY(resto, true));
        }
        const std::string clave = Columna(*fijaciones.front().columna);
        std::string sql = Pertenencia(clave, fijaciones, valores);
        // When the remaining tests are the same text in each branch, the key no longer matters to
        // them and they are written once: (k = 1 AND a > 5) OR (k = 4 AND a > 5) becomes k IN (1,
        // 4) AND a > 5.
        if (std::all_of(restos.begin(), restos.end(),
                        [&](const std::string& r) { return r == restos[0]; }))
            return restos[0].empty() ? sql : sql + " AND " + restos[0];
        // With different rests, (k = 1 AND a > 5) OR (k = 4 AND b < 3) becomes k IN (1, 4) AND
        // CASE k WHEN 1 THEN (a > 5) WHEN 4 THEN (b < 3) END. No ELSE is needed, as the membership
        // test already rules out other keys; a branch with nothing but its key gets 1 = 1.
        sql += " AND CASE " + clave;
        for (std::size_t k = 0; k < restos.size(); ++k)
            sql += " WHEN " + valores[k] + " THEN " +
                   (restos[k].empty() ? "1 = 1" : "(" + restos[k] + ")");
        return sql + " END";
    }

    // Distinct integer keys without gaps are one range check where the column's
    // type makes that the same as the list.
    std::string Pertenencia(const std::string& clave, const std::vector<Fijacion>& fijaciones,
                            const std::vector<std::string>& valores) {
        if (const std::optional<std::vector<long long>> claves = ClavesEnteras(fijaciones)) {
            const auto [menor, mayor] = std::minmax_element(claves->begin(), claves->end());
            // The count proves there are no gaps only because the keys are pairwise different: 3,
            // 1, 2 span 3 values and are 3 keys, while 1, 2, 4 span 4 and stay a list. The dialect
            // can still decline the range for this column type.
            if (*mayor - *menor + 1 == static_cast<long long>(claves->size()))
                if (std::optional<std::string> rango = d_.EnRangoEntero(
                        clave, fijaciones.front().columna->tipoColumna,
                        Numero(std::to_string(*menor)), Numero(std::to_string(*mayor))))
                    return *rango;
        }
        return fmt::format("{} IN ({})", clave, fmt::join(valores, ", "));
    }

    // A threshold that cannot be read counts as not zero.
    static bool UmbralCero(const NodoFSQL& n) {
        const std::optional<DecimalFSQL> t = DecimalFSQL::Leer(n.umbral);
        return t && t->Signo() == 0;
    }
    // False for a missing, infinite or NaN margin as well as for one of 0 or less. Code that
    // dereferences n.margen or divides by it relies on this test having passed.
    static bool MargenPositivo(const NodoFSQL& n) {
        return n.margen && std::isfinite(*n.margen) && *n.margen > 0;
    }
    static std::string ValorDifuso(const NodoFSQL& n) {
        const std::optional<DecimalFSQL> v = DecimalFSQL::Leer(n.texto);
        return Numero(v ? v->Texto() : n.texto);
    }

    std::string FiltroDifuso(const NodoFSQL& n) {
        const std::string columna = Columna(*n.hijos[0]);
        // The zero threshold comes first, before the margin is looked at: a degree is never below
        // 0, so any non-NULL value passes, even where the margin allows equality only.
        if (UmbralCero(n)) return columna + " IS NOT NULL";
        if (!MargenPositivo(n)) return columna + " = " + ValorDifuso(n);
        if (std::optional<std::string> rango = Rango(n)) return columna + " BETWEEN " + *rango;
        // Reached when the range has no exact decimal form. The degree is then computed in full,
        // with cumplida false, because this very test is what establishes the condition.
        return GradoDifuso(n, false) + " >= " + n.umbral;
    }

    // |a - b| <= M (1 - t), computed exactly so the edge of the range is kept.
    static std::optional<std::string> Rango(const NodoFSQL& n) {
        // For the value 50, margin 10 and threshold 0.8 the width is 10 * (1 - 0.8) = 2 and the
        // range 48 AND 52. In doubles 1 - 0.8 falls just below 0.2. Any step without a result
        // makes the whole range nullopt.
        const auto b = DecimalFSQL::Leer(n.texto);
        const auto t = DecimalFSQL::Leer(n.umbral);
        const auto m = DecimalFSQL::DeDouble(*n.margen);
        if (!b || !t || !m) return std::nullopt;
        const auto complemento = DecimalFSQL::Restar(DecimalFSQL::Entero(1), *t);
        const auto ancho = complemento ? DecimalFSQL::Multiplicar(*m, *complemento) : std::nullopt;
        const auto desde = ancho ? DecimalFSQL::Restar(*b, *ancho) : std::nullopt;
        const auto hasta = ancho ? DecimalFSQL::Sumar(*b, *ancho) : std::nullopt;
        if (!desde || !hasta) return std::nullopt;
        return desde->Texto() + " AND " + hasta->Texto();
    }

    // ---- degrees; cumplida: the row filter guarantees this condition ----
    std::string Grado(const NodoFSQL& n, bool cumplida) {
        switch (n.tipo) {
            case Tipo::kY:
                return GradoConjuncion(Conjuntos(n), cumplida);
            case Tipo::kO:
                return GradoDisyuncion(n, cumplida);
            case Tipo::kNo:
                // A kept row satisfies the NOT, which says nothing of the condition inside it, so
                // the inner degree is written without assumptions.
                return "1 - (" + Grado(*n.hijos[0], false) + ")";
            case Tipo::kDifusa:
                return GradoDifuso(n, cumplida);
            default:
                // An unknown crisp test falls to ELSE and counts as 0.
                return cumplida ? "1" : "CASE WHEN " + Filtro(n) + " THEN 1 ELSE 0 END";
        }
    }

    // Crisp conjuncts are 0 or 1 and the fuzzy degrees lie in [0, 1], so the
    // minimum is the fuzzy one where the crisp part holds and 0 elsewhere: a
    // CASE computes the fuzzy degrees only in the rows that need them.
    std::string GradoConjuncion(const Conjuncion& conjuntos, bool cumplida) {
        Conjuncion nitidos;
        std::vector<std::string> grados;
        // If an AND holds, each of its conjuncts holds, so cumplida passes down unchanged.
        for (const NodoFSQL* h : conjuntos) {
            if (!ContieneDifusa(*h))
                nitidos.push_back(h);
            else
                grados.push_back(Grado(*h, cumplida));
        }
        // Crisp conjuncts of a kept row are 1, which cannot lower a minimum, so they are left out.
        // With no conjuncts at all, as for a branch that was only its key, the result is 1.
        if (cumplida || nitidos.empty()) return MinimoDeGrados(grados);
        if (grados.empty()) return "CASE WHEN " + FiltroY(nitidos, true) + " THEN 1 ELSE 0 END";
        return "CASE WHEN " + FiltroY(nitidos, true) + " THEN " + MinimoDeGrados(grados) +
               " ELSE 0 END";
    }

    std::string MinimoDeGrados(const std::vector<std::string>& grados) {
        if (grados.empty()) return "1";
        return grados.size() == 1 ? grados[0] : d_.Minimo(grados);
    }

    std::string GradoDisyuncion(const NodoFSQL& o, bool cumplida) {
        const std::optional<std::vector<Fijacion>> fijaciones = FijacionesDistintas(o);
        if (!fijaciones) {
            std::vector<std::string> grados;
            // A row kept by an OR may fail this particular branch, hence false even when the OR as
            // a whole is guaranteed.
            for (const PNodoFSQL& h : o.hijos) grados.push_back(Grado(*h, false));
            return d_.Maximo(grados);
        }
        // The shared form is tried only for kept rows, because it has no value for a key outside
        // the list.
        if (cumplida)
            if (std::optional<std::string> uniforme = GradoUniforme(o, *fijaciones))
                return *uniforme;
        // A row passes the filter through the one branch its key value selects.
        std::string sql = "CASE " + Columna(*fijaciones->front().columna);
        for (std::size_t k = 0; k < o.hijos.size(); ++k) {
            Conjuncion resto = Conjuntos(*o.hijos[k]);
            resto.erase(std::find(resto.begin(), resto.end(), (*fijaciones)[k].comparacion));
            // The key picks the branch, so where the OR is guaranteed the rest of that branch is
            // too, and cumplida can be passed on here.
            sql += " WHEN " + (*fijaciones)[k].constante->texto + " THEN " +
                   GradoConjuncion(resto, cumplida);
        }
        return sql + " ELSE 0 END";
    }

    // Branches that differ only in their FEQ constants (same attributes and
    // thresholds in the same order, integer keys) share one degree whose
    // constants are looked up by the key. Crisp conjuncts hold in every kept
    // row and count as 1.
    std::optional<std::string> GradoUniforme(const NodoFSQL& o, const std::vector<Fijacion>& f) {
        const std::optional<std::vector<long long>> enteras = ClavesEnteras(f);
        if (!enteras) return std::nullopt;
        const std::vector<long long>& claves = *enteras;
        const auto [menor, mayor] = std::minmax_element(claves.begin(), claves.end());
        const long long primera = *menor;
        // Limits the list to 1024 entries, counting the gaps: keys 1 and 1025 are refused although
        // they are only two.
        if (*mayor - primera >= kLongitudMaximaLista) return std::nullopt;
        std::vector<Conjuncion> difusas;
        for (std::size_t k = 0; k < o.hijos.size(); ++k) {
            std::optional<Conjuncion> d = DifusasDeRama(*o.hijos[k], f[k].comparacion);
            if (!d || (k > 0 && !MismaForma(*d, difusas[0]))) return std::nullopt;
            difusas.push_back(std::move(*d));
        }
        const std::string clave = Columna(*f.front().columna);
        // List positions count from 1. Keys 2, 3 and 5 give the index k - (1) and four entries,
        // where the one for 4 stays NULL; no kept row selects it.
        const std::string indice =
            primera == 1 ? clave : fmt::format("{} - ({})", clave, primera - 1);
        std::vector<std::string> grados;
        for (std::size_t p = 0; p < difusas[0].size(); ++p) {
            std::vector<std::string> valores(static_cast<std::size_t>(*mayor - primera + 1),
                                             "NULL");
            for (std::size_t k = 0; k < claves.size(); ++k)
                valores[static_cast<std::size_t>(claves[k] - primera)] =
                    ValorDifuso(*difusas[k][p]);
            // Each fuzzy position gets its own list, filled from the branches by key and not by
            // their written order. A dialect without such a look-up returns nothing, and the
            // caller falls back to the CASE.
            const std::optional<std::string> elemento = d_.ElementoDeLista(valores, indice);
            if (!elemento) return std::nullopt;
            grados.push_back(GradoDifuso(*difusas[0][p], true, *elemento));
        }
        return MinimoDeGrados(grados);
    }

    static constexpr long long kLongitudMaximaLista = 1024;

    // The FEQ conjuncts of a branch besides its key, or nullopt when it has a
    // conjunct that is neither crisp nor a plain FEQ.
    static std::optional<Conjuncion> DifusasDeRama(const NodoFSQL& rama, const NodoFSQL* clave) {
        Conjuncion difusas;
        for (const NodoFSQL* c : Conjuntos(rama)) {
            // Crisp conjuncts are skipped here since the row filter already tests them. A NOT or
            // an OR with a fuzzy comparison inside cannot share one formula and ends the attempt.
            if (c == clave || !ContieneDifusa(*c)) continue;
            if (c->tipo != Tipo::kDifusa) return std::nullopt;
            difusas.push_back(c);
        }
        return difusas;
    }

    // Compares position by position, so the same comparisons in another order do not match.
    // Thresholds are compared by value, because a zero threshold changes the form of the degree.
    static bool MismaForma(const Conjuncion& a, const Conjuncion& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t p = 0; p < a.size(); ++p) {
            const auto ta = DecimalFSQL::Leer(a[p]->umbral), tb = DecimalFSQL::Leer(b[p]->umbral);
            if (!MismaColumna(*a[p]->hijos[0], *b[p]->hijos[0]) || !ta || !tb ||
                ta->Comparar(*tb) != 0)
                return false;
        }
        return true;
    }

    std::string GradoDifuso(const NodoFSQL& n, bool cumplida) {
        return GradoDifuso(n, cumplida, ValorDifuso(n));
    }

    std::string GradoDifuso(const NodoFSQL& n, bool cumplida, const std::string& valor) {
        const std::string columna = Columna(*n.hijos[0]);
        if (!MargenPositivo(n)) {
            // With equality as the filter, a kept row has degree 1. A zero threshold filters only
            // NULL, so the equality must still be tested.
            if (cumplida && !UmbralCero(n)) return "1";
            return "CASE WHEN " + columna + " = " + valor + " THEN 1 ELSE 0 END";
        }
        const std::optional<DecimalFSQL> m = DecimalFSQL::DeDouble(*n.margen);
        const std::string margen = m ? m->Texto() : fmt::format("{}", *n.margen);
        // For the value 50 and margin 10, a column value of 53 gives 1 - 3 / 10 = 0.7 and 65 gives
        // -0.5, which has to be raised to 0 unless the filter excludes it. The margin is written
        // as a real literal, since dividing integers could turn 3 / 10 into 0.
        const std::string lineal =
            fmt::format("1 - ABS({} - {}) / {}", columna, valor, d_.LiteralReal(margen));
        // A kept row already reaches its threshold, so the line cannot be negative and needs no
        // lower bound. With threshold 0 distant values are kept too, and the maximum with 0 is
        // required.
        if (cumplida && !UmbralCero(n)) return "(" + lineal + ")";
        if (cumplida) return d_.Maximo({"0", lineal});
        return d_.GradoPositivo(lineal);
    }

    const ConsultaFSQL& c_;
    const DialectoFSQL& d_;
    // Empty until the first CDEG is written.
    std::optional<std::string> cdeg_;
};

}  // namespace

std::string TraducirConsulta(const ConsultaFSQL& consulta, const DialectoFSQL& dialecto) {
    return Traductor(consulta, dialecto).Consulta();
}

/*
 * Copies the tree of a condition or value into a smaller tree of its own, then evaluates that tree
 * against one image's columns at a time. Compilar settles each column and node kind once, so
 * evaluation compares no column names. Cumple reads the root as a condition through Verdad, and
 * Entero reads it as a value through Evaluar. Verdad calls Evaluar for the operands of comparisons
 * and null tests, never the other way round. Evaluar carries NULL as an empty Valor, Verdad
 * carries unknown as nullopt, and neither changes the tree.
 */
#include "search/memoria/ExpresionImagen.h"

#include <cmath>
#include <variant>

#include "db/fsql/CatalogoFSQL.h"

namespace {

using TipoNodo = NodoFSQL::Tipo;

// The sign is tested before the cast and the bound before the subscript, so a column without a
// valid table index gives false instead of reading outside c.tablas.
bool EsTablaImagen(const NodoFSQL& columna, const ConsultaFSQL& c) {
    return columna.tablaResuelta >= 0 &&
           static_cast<std::size_t>(columna.tablaResuelta) < c.tablas.size() &&
           NombreCanonico(c.tablas[columna.tablaResuelta].nombre) == "IMAGEN";
}

}  // namespace

// NULL, a number or a text.
struct CExpresionImagen::Valor {
    // The text is only a view, into the image's columns or the node's own texto_, so a Valor must
    // not outlive either.
    std::variant<std::monostate, double, std::string_view> v;
    bool Nulo() const { return std::holds_alternative<std::monostate>(v); }
    bool Numero() const { return std::holds_alternative<double>(v); }
};

enum class CExpresionImagen::Tipo {
    kColumna,
    kNumero,
    kTexto,
    kNulo,
    kBinario,
    kMenos,
    kModulo,
    kY,
    kO,
    kNo,
    kComparacion,
    kEsNulo,
    kOtro
};

ColumnaImagen ColumnaDeImagen(const NodoFSQL& n, const ConsultaFSQL& c) {
    if (n.tipo != TipoNodo::kColumna || !EsTablaImagen(n, c)) return ColumnaImagen::kNinguna;
    // The resolved name wins over the written one, which serves only when columnaReal is empty.
    const std::string nombre = NombreCanonico(n.columnaReal.empty() ? n.texto : n.columnaReal);
    if (nombre == "NOMBRE") return ColumnaImagen::kNombre;
    if (nombre == "NUMPUNTOS") return ColumnaImagen::kNumPuntos;
    if (nombre == "GRNOMBRE") return ColumnaImagen::kGrNombre;
    if (nombre == "PENALIZACION") return ColumnaImagen::kPenalizacion;
    return ColumnaImagen::kNinguna;
}

bool SoloDeImagen(const NodoFSQL& n, const ConsultaFSQL& c) {
    if (n.tipo == TipoNodo::kColumna) return ColumnaDeImagen(n, c) != ColumnaImagen::kNinguna;
    // These kinds are refused before their children are looked at; a literal, having no children,
    // passes.
    if (n.tipo == TipoNodo::kDifusa || n.tipo == TipoNodo::kCdeg || n.tipo == TipoNodo::kEstrella)
        return false;
    for (const PNodoFSQL& h : n.hijos)
        if (!SoloDeImagen(*h, c)) return false;
    return true;
}

CExpresionImagen::~CExpresionImagen() = default;

std::unique_ptr<CExpresionImagen> CExpresionImagen::Compilar(const NodoFSQL& n,
                                                             const ConsultaFSQL& c) {
    std::unique_ptr<CExpresionImagen> e(new CExpresionImagen());
    e->texto_ = n.texto;
    e->negado_ = n.negado;
    // Children keep their order, which Evaluar and Verdad rely on: hijos_[0] is the left operand
    // and hijos_[1] the right.
    for (const PNodoFSQL& h : n.hijos) e->hijos_.push_back(Compilar(*h, c));
    switch (n.tipo) {
        case TipoNodo::kColumna:
            e->tipo_ = Tipo::kColumna;
            e->columna_ = ColumnaDeImagen(n, c);
            break;
        case TipoNodo::kNumero:
            e->tipo_ = Tipo::kNumero;
            e->numero_ = std::stod(n.texto);
            break;
        case TipoNodo::kTexto:
            e->tipo_ = Tipo::kTexto;
            break;
        case TipoNodo::kNulo:
            e->tipo_ = Tipo::kNulo;
            break;
        case TipoNodo::kBinario:
            e->tipo_ = Tipo::kBinario;
            break;
        case TipoNodo::kMenos:
            e->tipo_ = Tipo::kMenos;
            break;
        case TipoNodo::kFuncion:
            // The count is checked here because Evaluar reads both children of a kModulo
            // unchecked. Any other function becomes kOtro, which evaluates to NULL as a value and
            // to unknown as a condition.
            e->tipo_ = n.texto == "MOD" && n.hijos.size() == 2 ? Tipo::kModulo : Tipo::kOtro;
            break;
        case TipoNodo::kY:
            e->tipo_ = Tipo::kY;
            break;
        case TipoNodo::kO:
            e->tipo_ = Tipo::kO;
            break;
        case TipoNodo::kNo:
            e->tipo_ = Tipo::kNo;
            break;
        case TipoNodo::kComparacion:
            e->tipo_ = Tipo::kComparacion;
            break;
        case TipoNodo::kEsNulo:
            e->tipo_ = Tipo::kEsNulo;
            break;
        default:
            e->tipo_ = Tipo::kOtro;
    }
    return e;
}

bool CExpresionImagen::Constante() const { return SoloLee(ColumnaImagen::kNinguna); }

// Walks the whole subtree and stops at the first column that is not the one asked for. With
// kNumPuntos, MOD(7,NumPuntos) + 1 passes and NumPuntos + Penalizacion does not. The separate test
// for kNinguna makes every column fail then, even one compiled as kNinguna itself.
bool CExpresionImagen::SoloLee(ColumnaImagen columna) const {
    if (tipo_ == Tipo::kColumna && (columna_ != columna || columna == ColumnaImagen::kNinguna))
        return false;
    for (const auto& h : hijos_)
        if (!h->SoloLee(columna)) return false;
    return true;
}

CExpresionImagen::Valor CExpresionImagen::Evaluar(const ColumnasImagen& im) const {
    switch (tipo_) {
        case Tipo::kColumna:
            switch (columna_) {
                case ColumnaImagen::kNombre:
                    return {im.nombre};
                case ColumnaImagen::kGrNombre:
                    return im.grupo ? Valor{*im.grupo} : Valor{};
                case ColumnaImagen::kNumPuntos:
                    return im.numPuntos ? Valor{static_cast<double>(*im.numPuntos)} : Valor{};
                case ColumnaImagen::kPenalizacion:
                    return {static_cast<double>(im.penalizacion)};
                case ColumnaImagen::kNinguna:
                    return {};
            }
            return {};
        case Tipo::kNumero:
            return {numero_};
        case Tipo::kTexto:
            return {std::string_view(texto_)};
        case Tipo::kMenos: {
            const Valor v = hijos_[0]->Evaluar(im);
            return v.Numero() ? Valor{-std::get<double>(v.v)} : Valor{};
        }
        case Tipo::kModulo: {
            // SQL's MOD of integers: the sign of the dividend; NULL for a zero divisor.
            const Valor a = hijos_[0]->Evaluar(im), b = hijos_[1]->Evaluar(im);
            if (!a.Numero() || !b.Numero() || std::get<double>(b.v) == 0) return {};
            // Both operands lose their fraction first: MOD(7.9,3) is 7 mod 3 = 1, and MOD(-7,3) is
            // -1.
            return {
                std::fmod(std::trunc(std::get<double>(a.v)), std::trunc(std::get<double>(b.v)))};
        }
        case Tipo::kBinario: {
            const Valor a = hijos_[0]->Evaluar(im), b = hijos_[1]->Evaluar(im);
            if (!a.Numero() || !b.Numero()) return {};
            const double x = std::get<double>(a.v), y = std::get<double>(b.v);
            if (texto_ == "+") return {x + y};
            if (texto_ == "-") return {x - y};
            if (texto_ == "*") return {x * y};
            // Division is in doubles, so 7 / 2 gives 3.5, which Entero then refuses; a zero
            // divisor falls through to NULL.
            if (texto_ == "/" && y != 0) return {x / y};
            return {};
        }
        default:
            return {};
    }
}

// Three-valued logic: true, false, or nullopt for unknown. Node kinds that are values and not
// conditions give unknown.
std::optional<bool> CExpresionImagen::Verdad(const ColumnasImagen& im) const {
    switch (tipo_) {
        case Tipo::kY:
        case Tipo::kO: {
            const bool y = tipo_ == Tipo::kY;
            // Starts from the value that decides nothing: true for AND, false for OR. A child with
            // the opposite value settles the result at once, while an unknown one is only noted,
            // since a later child may still settle it. Unknown AND false is false; unknown AND
            // true stays unknown.
            std::optional<bool> r = y;
            for (const auto& h : hijos_) {
                const std::optional<bool> v = h->Verdad(im);
                if (v && *v != y) return !y;
                if (!v) r = std::nullopt;
            }
            return r;
        }
        case Tipo::kNo: {
            const std::optional<bool> v = hijos_[0]->Verdad(im);
            return v ? std::optional<bool>(!*v) : std::nullopt;
        }
        case Tipo::kEsNulo:
            // Never unknown: a NULL operand gives true, or false when negado_ is set.
            return hijos_[0]->Evaluar(im).Nulo() != negado_;
        case Tipo::kComparacion: {
            const Valor a = hijos_[0]->Evaluar(im), b = hijos_[1]->Evaluar(im);
            // A number against a text is unknown too, as neither is converted to the other.
            if (a.Nulo() || b.Nulo() || a.v.index() != b.v.index()) return std::nullopt;
            int r = 0;
            if (a.Numero()) {
                const double x = std::get<double>(a.v), y = std::get<double>(b.v);
                r = x < y ? -1 : (x > y ? 1 : 0);
            } else {
                const int c =
                    std::get<std::string_view>(a.v).compare(std::get<std::string_view>(b.v));
                r = c < 0 ? -1 : (c > 0 ? 1 : 0);
            }
            if (texto_ == "=") return r == 0;
            if (texto_ == "<>" || texto_ == "!=") return r != 0;
            if (texto_ == "<") return r < 0;
            if (texto_ == "<=") return r <= 0;
            if (texto_ == ">") return r > 0;
            return r >= 0;
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::int64_t> CExpresionImagen::Entero(const ColumnasImagen& imagen) const {
    const Valor v = Evaluar(imagen);
    if (!v.Numero()) return std::nullopt;
    const double x = std::get<double>(v.v);
    // Up to 9e15, below 2^53, a double holds each integer exactly and the cast cannot overflow. A
    // NaN fails the first test because it differs from itself, an infinity the second.
    if (x != std::trunc(x) || std::abs(x) > 9e15) return std::nullopt;
    return static_cast<std::int64_t>(x);
}

// An empty optional does not equal true, so unknown counts as not met.
bool CExpresionImagen::Cumple(const ColumnasImagen& imagen) const { return Verdad(imagen) == true; }

#include "search/memoria/ExpresionImagen.h"

#include <cmath>
#include <string>
#include <variant>

#include "db/fsql/CatalogoFSQL.h"

namespace {

using Tipo = NodoFSQL::Tipo;

// NULL, a number or a text.
using Valor = std::variant<std::monostate, double, std::string_view>;

bool EsNulo(const Valor& v) { return std::holds_alternative<std::monostate>(v); }

Valor ValorDe(const NodoFSQL& n, const ConsultaFSQL& c, const ColumnasImagen& imagen);

Valor Columna(const NodoFSQL& n, const ConsultaFSQL& c, const ColumnasImagen& imagen) {
    switch (ColumnaDeImagen(n, c)) {
        case ColumnaImagen::kNombre:
            return imagen.nombre;
        case ColumnaImagen::kGrNombre:
            return imagen.grupo ? Valor(*imagen.grupo) : Valor();
        case ColumnaImagen::kNumPuntos:
            return imagen.numPuntos ? Valor(static_cast<double>(*imagen.numPuntos)) : Valor();
        case ColumnaImagen::kPenalizacion:
            return static_cast<double>(imagen.penalizacion);
        case ColumnaImagen::kNinguna:
            break;
    }
    return {};
}

// SQL's MOD of integers: the sign of the dividend; NULL for a zero divisor.
Valor Modulo(const Valor& a, const Valor& b) {
    if (EsNulo(a) || EsNulo(b)) return {};
    const double x = std::get<double>(a), y = std::get<double>(b);
    if (y == 0) return {};
    return std::fmod(std::trunc(x), std::trunc(y));
}

Valor Binario(const NodoFSQL& n, const ConsultaFSQL& c, const ColumnasImagen& imagen) {
    const Valor a = ValorDe(*n.hijos[0], c, imagen), b = ValorDe(*n.hijos[1], c, imagen);
    if (EsNulo(a) || EsNulo(b) || !std::holds_alternative<double>(a) ||
        !std::holds_alternative<double>(b))
        return {};
    const double x = std::get<double>(a), y = std::get<double>(b);
    if (n.texto == "+") return x + y;
    if (n.texto == "-") return x - y;
    if (n.texto == "*") return x * y;
    if (n.texto == "/" && y != 0) return x / y;
    return {};
}

Valor ValorDe(const NodoFSQL& n, const ConsultaFSQL& c, const ColumnasImagen& imagen) {
    switch (n.tipo) {
        case Tipo::kColumna:
            return Columna(n, c, imagen);
        case Tipo::kNumero:
            return std::stod(n.texto);
        case Tipo::kTexto:
            return std::string_view(n.texto);
        case Tipo::kBinario:
            return Binario(n, c, imagen);
        case Tipo::kMenos: {
            const Valor v = ValorDe(*n.hijos[0], c, imagen);
            return std::holds_alternative<double>(v) ? Valor(-std::get<double>(v)) : Valor();
        }
        case Tipo::kFuncion:
            if (n.texto == "MOD" && n.hijos.size() == 2)
                return Modulo(ValorDe(*n.hijos[0], c, imagen), ValorDe(*n.hijos[1], c, imagen));
            return {};
        default:
            return {};
    }
}

// -1, 0 or 1; nullopt when either side is NULL or they are of different kinds.
std::optional<int> Comparar(const Valor& a, const Valor& b) {
    if (EsNulo(a) || EsNulo(b) || a.index() != b.index()) return std::nullopt;
    if (std::holds_alternative<double>(a)) {
        const double x = std::get<double>(a), y = std::get<double>(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int r = std::get<std::string_view>(a).compare(std::get<std::string_view>(b));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Three-valued: nullopt is unknown.
std::optional<bool> Verdad(const NodoFSQL& n, const ConsultaFSQL& c, const ColumnasImagen& im) {
    switch (n.tipo) {
        case Tipo::kY: {
            std::optional<bool> r = true;
            for (const PNodoFSQL& h : n.hijos) {
                const std::optional<bool> v = Verdad(*h, c, im);
                if (v == false) return false;
                if (!v) r = std::nullopt;
            }
            return r;
        }
        case Tipo::kO: {
            std::optional<bool> r = false;
            for (const PNodoFSQL& h : n.hijos) {
                const std::optional<bool> v = Verdad(*h, c, im);
                if (v == true) return true;
                if (!v) r = std::nullopt;
            }
            return r;
        }
        case Tipo::kNo: {
            const std::optional<bool> v = Verdad(*n.hijos[0], c, im);
            return v ? std::optional<bool>(!*v) : std::nullopt;
        }
        case Tipo::kEsNulo:
            return EsNulo(ValorDe(*n.hijos[0], c, im)) != n.negado;
        case Tipo::kComparacion: {
            const std::optional<int> r =
                Comparar(ValorDe(*n.hijos[0], c, im), ValorDe(*n.hijos[1], c, im));
            if (!r) return std::nullopt;
            const std::string& op = n.texto;
            if (op == "=") return *r == 0;
            if (op == "<>" || op == "!=") return *r != 0;
            if (op == "<") return *r < 0;
            if (op == "<=") return *r <= 0;
            if (op == ">") return *r > 0;
            return *r >= 0;
        }
        default:
            return std::nullopt;
    }
}

bool EsTablaImagen(const NodoFSQL& columna, const ConsultaFSQL& c) {
    return columna.tablaResuelta >= 0 &&
           static_cast<std::size_t>(columna.tablaResuelta) < c.tablas.size() &&
           NombreCanonico(c.tablas[columna.tablaResuelta].nombre) == "IMAGEN";
}

}  // namespace

ColumnaImagen ColumnaDeImagen(const NodoFSQL& n, const ConsultaFSQL& c) {
    if (n.tipo != Tipo::kColumna || !EsTablaImagen(n, c)) return ColumnaImagen::kNinguna;
    const std::string nombre = NombreCanonico(n.columnaReal.empty() ? n.texto : n.columnaReal);
    if (nombre == "NOMBRE") return ColumnaImagen::kNombre;
    if (nombre == "NUMPUNTOS") return ColumnaImagen::kNumPuntos;
    if (nombre == "GRNOMBRE") return ColumnaImagen::kGrNombre;
    if (nombre == "PENALIZACION") return ColumnaImagen::kPenalizacion;
    return ColumnaImagen::kNinguna;
}

bool SoloDeImagen(const NodoFSQL& n, const ConsultaFSQL& c) {
    if (n.tipo == Tipo::kColumna) return ColumnaDeImagen(n, c) != ColumnaImagen::kNinguna;
    if (n.tipo == Tipo::kDifusa || n.tipo == Tipo::kCdeg || n.tipo == Tipo::kEstrella) return false;
    for (const PNodoFSQL& h : n.hijos)
        if (!SoloDeImagen(*h, c)) return false;
    return true;
}

std::optional<std::int64_t> EnteroDeImagen(const NodoFSQL& n, const ConsultaFSQL& c,
                                           const ColumnasImagen& imagen) {
    const Valor v = ValorDe(n, c, imagen);
    if (!std::holds_alternative<double>(v)) return std::nullopt;
    const double x = std::get<double>(v);
    if (x != std::trunc(x) || std::abs(x) > 9e15) return std::nullopt;
    return static_cast<std::int64_t>(x);
}

bool CumpleImagen(const NodoFSQL& n, const ConsultaFSQL& c, const ColumnasImagen& imagen) {
    return Verdad(n, c, imagen) == true;
}

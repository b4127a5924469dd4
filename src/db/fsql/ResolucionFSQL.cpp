/*
 * Checks a parsed query against the catalog and writes into its nodes what each name stands for.
 * Ejecutar loads the FROM tables first, refuses repeated names, then walks the select list, WHERE,
 * GROUP BY and ORDER BY in that order, stopping at the first error. Column nodes found in a table
 * receive its index in the loaded vector, which must therefore stay parallel to the query's own
 * table list. Nodes resolved before an error keep their values.
 */
#include "db/fsql/ResolucionFSQL.h"

#include <fmt/format.h>

#include "db/fsql/DecimalFSQL.h"

namespace {

class Resolucion {
public:
    Resolucion(ConsultaFSQL& c, CCatalogoFSQL& catalogo, std::vector<TablaCatalogo>* tablas)
        : c_(c), catalogo_(catalogo), tablas_(*tablas) {}

    ErrorFSQL Ejecutar() {
        tablas_.clear();
        for (const TablaFromFSQL& t : c_.tablas)
            if (ErrorFSQL e = CargarTabla(t); e.Hay()) return e;
        if (ErrorFSQL e = NombresRepetidos(); e.Hay()) return e;
        for (ElementoSelectFSQL& s : c_.seleccion)
            if (ErrorFSQL e = Resolver(*s.expresion, Lugar::kSeleccion); e.Hay()) return e;
        if (c_.condicion)
            if (ErrorFSQL e = Resolver(*c_.condicion, Lugar::kCondicion); e.Hay()) return e;
        for (PNodoFSQL& g : c_.agrupacion)
            if (ErrorFSQL e = Resolver(*g, Lugar::kFinal); e.Hay()) return e;
        for (ElementoOrdenFSQL& o : c_.orden)
            if (ErrorFSQL e = Resolver(*o.expresion, Lugar::kFinal); e.Hay()) return e;
        return {};
    }

private:
    // The clause being resolved: only kFinal, used for GROUP BY and ORDER BY, lets a column name a
    // select alias, and only kCondicion bars CDEG(*).
    enum class Lugar { kSeleccion, kCondicion, kFinal };

    // Adds exactly one entry or fails, which keeps tablas_[k] the description of c_.tablas[k]. A
    // table that does not exist and a catalog that could not be read give different errors.
    ErrorFSQL CargarTabla(const TablaFromFSQL& t) {
        TablaCatalogo tabla;
        switch (catalogo_.BuscarTabla(t.nombre, &tabla)) {
            case CCatalogoFSQL::Busqueda::kEncontrada:
                tablas_.push_back(std::move(tabla));
                return {};
            case CCatalogoFSQL::Busqueda::kNoExiste:
                return CrearErrorFSQL(CodigoFSQL::kTablaDesconocida, t.posicion,
                                      fmt::format("tabla desconocida {}", t.nombre));
            case CCatalogoFSQL::Busqueda::kFallo:
                break;
        }
        return CrearErrorFSQL(
            CodigoFSQL::kMetadatos, t.posicion,
            fmt::format("no se pudo consultar la tabla {}: {}", t.nombre, catalogo_.TextoFallo()));
    }

    // An alias hides the table's own name: after FROM Punto p, the qualifier Punto is refused and
    // p must be written.
    static std::string NombreVisible(const TablaFromFSQL& t) {
        return NombreCanonico(t.alias.empty() ? t.nombre : t.alias);
    }

    // FROM Punto, Punto fails at the second entry, while FROM Punto, Punto p passes because the
    // visible names differ.
    ErrorFSQL NombresRepetidos() const {
        for (std::size_t i = 0; i < c_.tablas.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (NombreVisible(c_.tablas[i]) == NombreVisible(c_.tablas[j]))
                    return CrearErrorFSQL(CodigoFSQL::kUsoNoValido, c_.tablas[i].posicion,
                                          fmt::format("tabla repetida {}", c_.tablas[i].nombre));
        return {};
    }

    bool EsAliasSeleccion(const std::string& nombre) const {
        for (const ElementoSelectFSQL& s : c_.seleccion)
            if (!s.alias.empty() && NombreCanonico(s.alias) == NombreCanonico(nombre)) return true;
        return false;
    }

    ErrorFSQL Resolver(NodoFSQL& n, Lugar lugar) {
        switch (n.tipo) {
            case NodoFSQL::Tipo::kColumna:
                return ResolverColumna(n, lugar);
            case NodoFSQL::Tipo::kDifusa:
                return ResolverDifusa(n);
            case NodoFSQL::Tipo::kCdeg:
                if (lugar == Lugar::kCondicion)
                    return CrearErrorFSQL(CodigoFSQL::kUsoNoValido, n.posicion,
                                          "CDEG(*) no se admite en WHERE");
                return {};
            default:
                // The place goes down unchanged, so an alias is also found inside an expression
                // such as ORDER BY n + 1.
                for (PNodoFSQL& h : n.hijos)
                    if (ErrorFSQL e = Resolver(*h, lugar); e.Hay()) return e;
                return {};
        }
    }

    ErrorFSQL ResolverColumna(NodoFSQL& n, Lugar lugar) {
        if (!n.calificador.empty()) return ResolverCalificada(n);
        int encontrada = -1;
        // The search goes on after a match, since a second table with the same column makes the
        // name ambiguous.
        for (std::size_t k = 0; k < tablas_.size(); ++k) {
            const ColumnaCatalogo* col = tablas_[k].Buscar(n.texto);
            if (!col) continue;
            if (encontrada >= 0)
                return CrearErrorFSQL(CodigoFSQL::kAtributoAmbiguo, n.posicion,
                                      fmt::format("atributo ambiguo {}", n.texto));
            encontrada = static_cast<int>(k);
            n.columnaReal = col->nombre;
            n.tipoColumna = col->tipo;
        }
        if (encontrada >= 0) {
            n.tablaResuelta = encontrada;
            return {};
        }
        // Tried last, so a real column wins over an alias of the same name. The node gets
        // kTablaAlias, which is negative and must not be used as an index into tablas_.
        if (lugar == Lugar::kFinal && EsAliasSeleccion(n.texto)) {
            n.tablaResuelta = kTablaAlias;
            return {};
        }
        return CrearErrorFSQL(CodigoFSQL::kAtributoDesconocido, n.posicion,
                              fmt::format("atributo desconocido {}", n.texto));
    }

    ErrorFSQL ResolverCalificada(NodoFSQL& n) {
        for (std::size_t k = 0; k < c_.tablas.size(); ++k) {
            // The first match decides, because NombresRepetidos has already ruled out a second
            // table with this visible name.
            if (NombreVisible(c_.tablas[k]) != NombreCanonico(n.calificador)) continue;
            const ColumnaCatalogo* col = tablas_[k].Buscar(n.texto);
            if (!col)
                return CrearErrorFSQL(
                    CodigoFSQL::kAtributoDesconocido, n.posicion,
                    fmt::format("atributo desconocido {}.{}", n.calificador, n.texto));
            n.tablaResuelta = static_cast<int>(k);
            n.columnaReal = col->nombre;
            n.tipoColumna = col->tipo;
            return {};
        }
        return CrearErrorFSQL(CodigoFSQL::kTablaDesconocida, n.posicion,
                              fmt::format("tabla desconocida {}", n.calificador));
    }

    ErrorFSQL ResolverDifusa(NodoFSQL& n) {
        NodoFSQL& columna = *n.hijos[0];
        // The parser puts a column in hijos[0]. Resolving it as kCondicion rules out kTablaAlias,
        // so on success tablaResuelta is a valid index for the lookup that follows.
        if (ErrorFSQL e = ResolverColumna(columna, Lugar::kCondicion); e.Hay()) return e;
        const ColumnaCatalogo* col = tablas_[columna.tablaResuelta].Buscar(columna.columnaReal);
        if (!col->margen)
            return CrearErrorFSQL(CodigoFSQL::kAtributoNoDifuso, columna.posicion,
                                  fmt::format("{} no es un atributo difuso", columna.texto));
        n.margen = col->margen;
        const std::optional<DecimalFSQL> umbral = DecimalFSQL::Leer(n.umbral);
        // Both ends are included: 0 and 1 pass, while 1.01 and text that cannot be read as a
        // decimal do not.
        if (!umbral || umbral->Signo() < 0 || umbral->Comparar(DecimalFSQL::Entero(1)) > 0)
            return CrearErrorFSQL(
                CodigoFSQL::kUsoNoValido, n.posicion,
                fmt::format("umbral {} no válido: ha de ser un número de 0 a 1", n.umbral));
        return {};
    }

    ConsultaFSQL& c_;
    CCatalogoFSQL& catalogo_;
    // The caller's vector, emptied when Ejecutar starts; after an error it holds the tables loaded
    // so far.
    std::vector<TablaCatalogo>& tablas_;
};

}  // namespace

ErrorFSQL ResolverFSQL(ConsultaFSQL& consulta, CCatalogoFSQL& catalogo,
                       std::vector<TablaCatalogo>* tablas) {
    return Resolucion(consulta, catalogo, tablas).Ejecutar();
}

#pragma once
// The tree of one FSQL query. Conditions and values share one node type, as
// they share one grammar; the parser checks that each sits where it may.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct NodoFSQL {
    enum class Tipo {
        // values
        kColumna,   // [calificador.]texto
        kNumero,    // texto as written
        kTexto,     // texto = the value, quotes removed
        kNulo,      // NULL
        kEstrella,  // * in COUNT(*) or the select list
        kBinario,   // hijos[0] texto hijos[1]; texto in + - * / ||
        kMenos,     // -hijos[0]
        kFuncion,   // texto (upper case) ( hijos... )
        kCdeg,      // CDEG(*)
        // conditions
        kY,            // hijos joined by AND (two or more)
        kO,            // hijos joined by OR (two or more)
        kNo,           // NOT hijos[0]
        kComparacion,  // hijos[0] texto hijos[1]; texto in = <> != < <= > >=
        kDifusa,       // hijos[0] (a column) FEQ texto (a number) THOLD umbral
        kEsNulo,       // hijos[0] IS [NOT] NULL
    };

    Tipo tipo = Tipo::kNumero;
    std::size_t posicion = 0;  // 1-based position of the node's first token
    std::string texto;
    std::string calificador;  // kColumna: table name or alias, may be empty
    std::string umbral;       // kDifusa: threshold as written
    bool negado = false;      // kEsNulo: IS NOT NULL
    int profundidad = 1;      // height of the subtree
    std::vector<std::unique_ptr<NodoFSQL>> hijos;

    // Set by the resolution against the catalog.
    std::string columnaReal;       // kColumna: name as the database has it
    std::string tipoColumna;       // kColumna: its declared type, if known
    std::optional<double> margen;  // kDifusa: Margen of its attribute
    int tablaResuelta = -1;        // kColumna: index into the FROM list

    bool EsCondicion() const { return tipo >= Tipo::kY; }
};

using PNodoFSQL = std::unique_ptr<NodoFSQL>;

struct ElementoSelectFSQL {
    PNodoFSQL expresion;
    std::string alias;  // empty when none
};

struct TablaFromFSQL {
    std::string nombre;
    std::string alias;  // empty when none
    std::size_t posicion = 0;
};

struct ElementoOrdenFSQL {
    PNodoFSQL expresion;
    bool descendente = false;
};

struct ConsultaFSQL {
    bool distinta = false;
    std::vector<ElementoSelectFSQL> seleccion;
    std::vector<TablaFromFSQL> tablas;
    PNodoFSQL condicion;  // null without WHERE
    std::vector<PNodoFSQL> agrupacion;
    std::vector<ElementoOrdenFSQL> orden;
};

#pragma once
// A similarity or pattern query in FSQL, parsed and resolved by the fuzzy SQL
// server against the database's catalog (so its margins are FAM's), and
// evaluated over points held in memory instead of being translated to SQL.
//
// The query must have the shape the engine writes: Imagen joined by name to
// one point table (Punto or PuntoCons), conditions on the image alone, and
// one condition on the points that is an OR of terms, each fixing Orden to an
// expression of the image and comparing point columns with FEQ; the select
// list is Nombre and AVG(CDEG(*)) times a number. The semantics are the
// server's: FEQ degree max(0, 1 - |a - b| / M) (equality when M <= 0), a term
// holds when its order matches and each comparison reaches its threshold on
// a value that is not NULL, CDEG(*) is the best degree of the terms that hold
// on the row (minimum within a term), and Parec averages it over the image's
// rows kept.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "search/memoria/CInstantanea.h"
#include "search/memoria/ExpresionImagen.h"

class CCatalogoFSQL;
struct ConsultaFSQL;
struct NodoFSQL;

class CConsultaMemoria {
public:
    // Parses and resolves fsql. nullptr with *error (the server's message, or
    // why the shape is not one this evaluator runs) on failure.
    static std::unique_ptr<CConsultaMemoria> Compilar(const std::string& fsql,
                                                      CCatalogoFSQL& catalogo, std::string* error);
    ~CConsultaMemoria();

    // True when the points come from PuntoCons (the search's candidates),
    // false when from Punto (the stored points).
    bool SobreCandidatos() const { return sobreCandidatos_; }

    // Whether the image passes the conditions on the image alone.
    bool AdmiteImagen(const ColumnasImagen& imagen) const;

    // Which term each order of an image selects: primera[orden - base], then
    // siguiente[term]; indexado false when the keys spread too wide for that
    // (claves[term] is then looked up term by term).
    struct Indice {
        std::vector<std::int64_t> claves;
        std::vector<std::int32_t> primera, siguiente;
        std::int64_t base = 0;
        bool indexado = false;
    };
    // Per-thread working memory of Evaluar, reused from one image to the
    // next. Where the keys read no column but NumPuntos, as the pattern
    // search's MOD(q,NumPuntos) + 1 does, each point count's index is worked
    // out once and kept, instead of once per image.
    struct Memoria {
        Indice actual;
        std::vector<Indice> porNumPuntos;
        std::vector<bool> hechoPorNumPuntos;
    };
    // Parec of the image over its points [inicio, inicio + cuantos), or
    // kSinFilas (NaN) when no row of it is kept. REQUIRES: AdmiteImagen(imagen).
    static constexpr double kSinFilas = std::numeric_limits<double>::quiet_NaN();
    double Evaluar(const ColumnasImagen& imagen, const ColumnasPuntos& puntos, std::size_t inicio,
                   std::size_t cuantos, Memoria& memoria) const;

private:
    enum class ColumnaPunto { kCurvatura, kDistancia, kDistanciaReal, kSigno };
    struct Comparacion {
        ColumnaPunto columna;
        std::uint8_t nulo = 0;  // the column's NuloPunto flag
        double valor = 0;
        bool valorEntero = false;  // valor is an integer, held in entero too
        std::int64_t entero = 0;
        double margen = 0;  // <= 0: equality
        double umbral = 0;
        // With an integer valor, the degree of each integer difference up to
        // the margin: a lookup in the innermost loop instead of a division.
        // Past the table the degree is 0 when it covers the whole margin
        // (ceroMasAlla), else the formula's.
        std::vector<double> porDiferencia;
        bool ceroMasAlla = false;
    };
    struct Termino {
        std::unique_ptr<CExpresionImagen> clave;  // the value Orden must equal
        std::vector<Comparacion> comparaciones;
    };

    CConsultaMemoria();
    bool Preparar(std::string* error);
    bool PrepararTerminos(const NodoFSQL& condicion, std::string* error);
    bool PrepararTermino(const NodoFSQL& rama, std::string* error);
    bool PrepararSeleccion(std::string* error);
    bool EsUnion(const NodoFSQL& n) const;
    void Indexar(const ColumnasImagen& imagen, Indice& indice) const;
    // The image's index: the query's own, one kept for its point count, or
    // worked out into memoria.actual.
    const Indice& IndiceDe(const ColumnasImagen& imagen, Memoria& memoria) const;
    static std::int64_t Valor(ColumnaPunto columna, const ColumnasPuntos& p, std::size_t i);
    // The degree of the term on point i when it holds there, else
    // kNoSeCumple. Not an optional: returned through memory, its flag byte
    // stalled every call in the innermost loop.
    static constexpr double kNoSeCumple = -1;
    double Grado(const Termino& t, const ColumnasPuntos& p, std::size_t i) const;

    std::unique_ptr<ConsultaFSQL> consulta_;
    bool sobreCandidatos_ = false;
    std::vector<std::unique_ptr<CExpresionImagen>> deImagen_;
    std::vector<Termino> terminos_;
    bool clavesFijas_ = false;  // no key reads the image: indexed once
    Indice fijas_;
    bool clavesDeNumPuntos_ = false;  // keys read NumPuntos alone
    double factor_ = 1;
};

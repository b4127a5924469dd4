#pragma once
// The crisp parts of an FSQL condition that speak of an image alone (its
// group, its point count, the key of a term such as MOD(q,NumPuntos) + 1),
// compiled once from the query's tree and evaluated for each image with
// SQL's rules: NULL spreads through arithmetic and comparisons, and a
// condition holds only when it is true.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/fsql/AstFSQL.h"

// What the image's columns hold for the evaluation.
struct ColumnasImagen {
    std::string_view nombre;
    std::optional<std::string_view> grupo;  // GrNombre, nullopt for NULL
    std::optional<std::int64_t> numPuntos;  // nullopt for NULL
    std::int64_t penalizacion = 0;
};

// The Imagen column a resolved column node names, or kNinguna.
enum class ColumnaImagen { kNinguna, kNombre, kNumPuntos, kGrNombre, kPenalizacion };
ColumnaImagen ColumnaDeImagen(const NodoFSQL& columna, const ConsultaFSQL& consulta);

// True when every column the node reads is one of Imagen's (above).
bool SoloDeImagen(const NodoFSQL& nodo, const ConsultaFSQL& consulta);

class CExpresionImagen {
public:
    // REQUIRES: SoloDeImagen(nodo, consulta).
    static std::unique_ptr<CExpresionImagen> Compilar(const NodoFSQL& nodo,
                                                      const ConsultaFSQL& consulta);
    ~CExpresionImagen();

    // The value as an integer; nullopt for NULL or a value that is not one.
    std::optional<std::int64_t> Entero(const ColumnasImagen& imagen) const;
    // Whether the condition holds (true, not false nor unknown).
    bool Cumple(const ColumnasImagen& imagen) const;
    // True when no image column is read: the value is the same for all.
    bool Constante() const;
    // True when no image column but `columna` is read (kNinguna: Constante).
    bool SoloLee(ColumnaImagen columna) const;

private:
    struct Valor;
    enum class Tipo;
    CExpresionImagen() = default;
    Valor Evaluar(const ColumnasImagen& imagen) const;
    std::optional<bool> Verdad(const ColumnasImagen& imagen) const;

    Tipo tipo_;
    ColumnaImagen columna_ = ColumnaImagen::kNinguna;
    double numero_ = 0;
    std::string texto_;  // a text literal, or the operator
    bool negado_ = false;
    std::vector<std::unique_ptr<CExpresionImagen>> hijos_;
};

#pragma once
// The crisp parts of an FSQL condition that speak of an image alone (its
// group, its point count, the key of a term such as MOD(q,NumPuntos) + 1),
// evaluated for one image with SQL's rules: NULL spreads through arithmetic
// and comparisons, and a condition holds only when it is true.

#include <cstdint>
#include <optional>
#include <string_view>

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

// The node as an integer; nullopt for NULL or a value that is not one.
std::optional<std::int64_t> EnteroDeImagen(const NodoFSQL& nodo, const ConsultaFSQL& consulta,
                                           const ColumnasImagen& imagen);
// Whether the condition holds (true, not false nor unknown).
bool CumpleImagen(const NodoFSQL& nodo, const ConsultaFSQL& consulta, const ColumnasImagen& imagen);

#pragma once
// The FSQL texts of the similarity and pattern queries, built piece by piece.

#include <optional>
#include <string>
#include <vector>

// The values one term of a query compares.
struct ValoresTermino {
    int curvatura = 0;
    int distancia = 0;
    int signo = 0;  // the sign code, 0 or 1
};

// An SQL string literal: quoted, with every single quote doubled.
std::string LiteralFSQL(const std::string& texto);

// " AND GrNombre = '...'", or empty when all groups are searched.
std::string CondicionGrupoFSQL(const std::optional<std::string>& grupo);

// The similarity query of rotation r over the model points (term j compares
// order j + 1 with point ((j + r) mod m) + 1); ordenado adds ORDER BY Nombre.
// REQUIRES: puntos not empty, 0 <= r < puntos.size().
std::string TextoConsultaSimilitud(const std::vector<ValoresTermino>& puntos, int r,
                                   const std::string& condicionGrupo, bool ordenado);

// The pattern query for start position b; distancia holds the real distance.
// REQUIRES: puntos not empty, b >= 1.
std::string TextoConsultaPatron(const std::vector<ValoresTermino>& puntos, int b,
                                const std::string& condicionGrupo);

#pragma once
// A bulk read's row (db/FilaCruda.h) kept past its call: its texts copied,
// NULLs as nullopt, so that whole reads compare with one EXPECT_EQ.

#include <optional>
#include <string>
#include <vector>

#include "db/FilaCruda.h"

struct FilaLeida {
    std::vector<std::optional<std::string>> textos;
    std::vector<std::optional<long long>> enteros;

    bool operator==(const FilaLeida&) const = default;

    static FilaLeida De(const FilaCruda& f, FormaFilas forma) {
        FilaLeida fila;
        for (int t = 0; t < forma.textos; ++t)
            fila.textos.push_back(f.textoNulo[t] ? std::nullopt
                                                 : std::optional<std::string>(f.textos[t]));
        for (int e = 0; e < forma.enteros; ++e)
            fila.enteros.push_back(f.enteroNulo[e] ? std::nullopt
                                                   : std::optional<long long>(f.enteros[e]));
        return fila;
    }
};

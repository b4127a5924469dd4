#pragma once
// One row of a bulk read (ODatabase::LeerFilasCrudas): a few text columns
// first, then integer columns, read straight from the backend without a
// materialised result. For reading whole tables into the client's own
// columns, where a row at a time through the general cursor would cost more
// than the data itself.

#include <functional>
#include <string_view>

struct FilaCruda {
    static constexpr int kMaxTextos = 2;
    static constexpr int kMaxEnteros = 8;

    // Valid only during the call that receives the row.
    std::string_view textos[kMaxTextos];
    bool textoNulo[kMaxTextos] = {};
    long long enteros[kMaxEnteros] = {};
    bool enteroNulo[kMaxEnteros] = {};
};

using AlLeerFila = std::function<void(const FilaCruda&)>;

// The shape of a bulk read: how many text columns, then how many integer ones.
struct FormaFilas {
    int textos = 1;
    int enteros = 0;
};

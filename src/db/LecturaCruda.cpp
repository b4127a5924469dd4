/*
 * Streams a query's rows to a callback through one reused row shape, texts first and integers
 * after, so a whole table can be read without holding its result.
 */
#include <string>

#include "db/CBackend.h"
#include "db/Soci.h"

namespace {

// Picks the getter by the type SOCI reports for the column, because row::get throws when asked for
// another one. A double loses its fraction: 3.9 gives 3.
long long EnteroDe(const soci::row& fila, std::size_t i) {
    switch (fila.get_properties(i).get_data_type()) {
        case soci::dt_integer:
            return fila.get<int>(i);
        case soci::dt_long_long:
            return fila.get<long long>(i);
        case soci::dt_unsigned_long_long:
            return static_cast<long long>(fila.get<unsigned long long>(i));
        case soci::dt_double:
            return static_cast<long long>(fila.get<double>(i));
        default:
            return std::stoll(fila.get<std::string>(i));
    }
}

}  // namespace

void CBackend::LeerFilasCrudas(const std::string& sql, FormaFilas forma, const AlLeerFila& alLeer) {
    soci::rowset<soci::row> filas = Sesion().prepare << sql;
    std::string textos[FilaCruda::kMaxTextos];
    for (const soci::row& fila : filas) {
        FilaCruda cruda;
        for (int t = 0; t < forma.textos; ++t) {
            cruda.textoNulo[t] = fila.get_indicator(t) == soci::i_null;
            textos[t] = cruda.textoNulo[t] ? std::string() : fila.get<std::string>(t);
            cruda.textos[t] = textos[t];
        }
        for (int e = 0; e < forma.enteros; ++e) {
            // Integers follow the texts in the result: with two texts, integer 0 is column 2.
            const std::size_t i = static_cast<std::size_t>(forma.textos + e);
            cruda.enteroNulo[e] = fila.get_indicator(i) == soci::i_null;
            if (!cruda.enteroNulo[e]) cruda.enteros[e] = EnteroDe(fila, i);
        }
        alLeer(cruda);
    }
}

// Differential libFuzzer target for the clean-up: the fast clean-up (row skipping,
// all-white runs passed over, repeated-picture stop) must leave exactly the picture
// that the rules applied plainly, pixel by pixel, leave; and it must not touch the
// padding bytes after each row.
//
// Input: width (1..64), height (1..64), a byte whose low two bits are numVecinos and
// whose high bits give the row padding, then one bit per pixel, row 0 first.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "LimpiezaReferencia.h"
#include "analysis/Limpieza.h"

namespace {

void Comprobar(bool condicion) {
    if (!condicion) __builtin_trap();
}

constexpr std::uint8_t kRelleno = 0x5A;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    if (tamano < 3) return 0;
    const std::int32_t ancho = 1 + datos[0] % 64, alto = 1 + datos[1] % 64;
    const std::int32_t k = datos[2] & 3, relleno = datos[2] >> 5;
    prueba::Rejilla referencia{ancho, alto, std::vector<std::uint8_t>(ancho * alto)};
    for (std::size_t i = 0; i < referencia.datos.size(); ++i) {
        const std::size_t byte = 3 + i / 8;
        const bool blanco = byte < tamano && ((datos[byte] >> (i % 8)) & 1);
        referencia.datos[i] = blanco ? 255 : 0;
    }
    const std::ptrdiff_t paso = ancho + relleno;
    std::vector<std::uint8_t> rapida(paso * alto, kRelleno);
    for (std::int32_t y = 0; y < alto; ++y)
        for (std::int32_t x = 0; x < ancho; ++x)
            rapida[y * paso + x] = referencia.datos[y * ancho + x];

    LimpiarRejilla({rapida.data(), ancho, alto, paso}, k);
    referencia = prueba::Referencia(referencia, k);

    for (std::int32_t y = 0; y < alto; ++y) {
        for (std::int32_t x = 0; x < ancho; ++x)
            Comprobar(rapida[y * paso + x] == referencia.datos[y * ancho + x]);
        for (std::ptrdiff_t x = ancho; x < paso; ++x) Comprobar(rapida[y * paso + x] == kRelleno);
    }
    return 0;
}

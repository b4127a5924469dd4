#include "analysis/MemoriaAnalisis.h"

#include <gtest/gtest.h>

#include "GeneradorBmp.h"
#include "analysis/BytesLE.h"

using namespace prueba;

namespace {

std::vector<std::uint8_t> Cabecera(std::int32_t ancho, std::int32_t alto, std::uint16_t bits) {
    std::vector<std::uint8_t> c(54, 0);
    c[0] = 'B';
    c[1] = 'M';
    EscribirU32(&c[14], 40);
    EscribirI32(&c[18], ancho);
    EscribirI32(&c[22], alto);
    EscribirU16(&c[28], bits);
    return c;
}

// The file, the block it becomes, and two bytes per pixel for an 8-bit picture.
TEST(MemoriaAnalisis, DesdeLaCabecera) {
    const struct {
        std::int32_t ancho, alto;
        std::uint16_t bits;
        std::int64_t fichero, esperada;
    } casos[] = {
        {5, 3, 8, 1102, 1102 + (54 + 1024 + 8 * 3) + 2 * 15},
        {5, -3, 8, 1102, 1102 + (54 + 1024 + 8 * 3) + 2 * 15},
        {33, 2, 1, 78, 78 + (54 + 8 + 8 * 2)},
        {3, 2, 24, 78, 78 + (54 + 16 + 12 * 2)},
        // A small RLE8 file that declares 20000 x 20000 pixels: 1.2 GB.
        {20000, 20000, 8, 4000, 4000 + (54 + 1024 + 400'000'000LL) + 800'000'000LL},
        // A block beyond 2 GiB is refused before it is allocated: only the file counts.
        {0x7FFFFFFF, 0x7FFFFFFF, 8, 1102, 1102},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MemoriaAnalisis(Cabecera(c.ancho, c.alto, c.bits), c.fichero), c.esperada)
            << c.ancho << "x" << c.alto << "x" << c.bits;
}

TEST(MemoriaAnalisis, SinCabeceraDeBmpNoHayEstimacion) {
    auto firma = Cabecera(5, 3, 8);
    firma[1] = 'A';
    for (const auto& c : {firma, Cabecera(0, 3, 8), Cabecera(5, 0, 8), Cabecera(5, 3, 0),
                          std::vector<std::uint8_t>{'B', 'M', 0, 0}})
        EXPECT_FALSE(MemoriaAnalisis(c, 1000).has_value());
    EXPECT_FALSE(MemoriaAnalisis(std::string("/no/existe.bmp")).has_value());
}

}  // namespace

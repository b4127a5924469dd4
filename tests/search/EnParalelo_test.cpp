#include "search/memoria/EnParalelo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

TEST(EnParalelo, CadaIndiceUnaVezYLaExcepcionDeOtroHiloLlegaAlQueLlama) {
    constexpr std::size_t n = 100000;
    std::vector<std::atomic<int>> vistos(n);
    EnParalelo(n, [&](std::size_t desde, std::size_t hasta) {
        for (std::size_t i = desde; i < hasta; ++i) ++vistos[i];
    });
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(vistos[i], 1) << i;

    // The stretch that does not start at 0 runs on another thread where
    // there are several processors; its failure must not end the process.
    std::atomic<int> terminados = 0;
    EXPECT_THROW(EnParalelo(n,
                            [&](std::size_t desde, std::size_t) {
                                ++terminados;
                                if (desde > 0) throw std::runtime_error("sin memoria");
                            }),
                 std::runtime_error);
    EXPECT_GE(terminados, 1);
}

#pragma once
// The one way a suite runs on each backend: a fixture parameterized by the
// backend's name, instantiated with
//   TRAZALIA_EN_CADA_BACKEND(Fixture);
// Its cases are named Backends/Suite.Case/sqlite and .../postgresql, so that
// one filter picks one backend's cases of every suite. The fixture makes its
// database from GetParam() (tests/db/support/CBaseDatosPrueba.h for a
// connection, tests/search/CColeccionPrueba.h for a collection) and skips
// PostgreSQL when TRAZALIA_TEST_PG is unset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline const std::vector<std::string>& BackendsPrueba() {
    static const std::vector<std::string> backends{"sqlite", "postgresql"};
    return backends;
}

#define TRAZALIA_EN_CADA_BACKEND(Fixture)                                              \
    INSTANTIATE_TEST_SUITE_P(Backends, Fixture, ::testing::ValuesIn(BackendsPrueba()), \
                             [](const auto& info) { return info.param; })

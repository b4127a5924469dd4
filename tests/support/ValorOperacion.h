#pragma once
// The value of an operation a test needs to have succeeded: a failure fails
// the test with its message and detail, and gives an empty value, so that the
// expectations after it still run.

#include <gtest/gtest.h>

#include <utility>
#include <variant>

#include "settings/FalloOperacion.h"

template <class T>
T Valor(std::variant<T, FalloOperacion> resultado) {
    if (const auto* fallo = std::get_if<FalloOperacion>(&resultado)) {
        ADD_FAILURE() << "the operation failed: " << fallo->mensaje.texto << " (" << fallo->detalle
                      << ")";
        return T{};
    }
    return std::get<T>(std::move(resultado));
}

/*
 * Stores the code and position and formats both with the detail into one message; position 0
 * selects the wording that leaves the position out.
 */
#include "db/fsql/ErrorFSQL.h"

#include <fmt/format.h>

ErrorFSQL CrearErrorFSQL(CodigoFSQL codigo, std::size_t posicion, const std::string& detalle) {
    ErrorFSQL error;
    error.codigo = codigo;
    error.posicion = posicion;
    const int numero = static_cast<int>(codigo);
    error.mensaje = posicion == 0 ? fmt::format("Error FSQL {}: {}", numero, detalle)
                                  : fmt::format("Error FSQL {} en la posición {}: {}", numero,
                                                posicion, detalle);
    return error;
}

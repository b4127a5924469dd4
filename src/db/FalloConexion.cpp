#include "db/FalloConexion.h"

#include <utility>

#include "db/ODatabase.h"

FalloOperacion FalloDeLaConexion(const ODatabase& db, Mensaje mensaje) {
    return FalloOperacion{CausaFallo::BaseDeDatos, std::move(mensaje), db.GetErrorText(),
                          db.FalloDeLaBase()};
}

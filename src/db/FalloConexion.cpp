/*
 * Packs the connection's last error into a failure value; FalloExplicado only builds the message,
 * with que above the cause, and leaves the rest to FalloDeLaConexion.
 */
#include "db/FalloConexion.h"

#include <utility>

#include "db/ODatabase.h"

FalloOperacion FalloDeLaConexion(const ODatabase& db, Mensaje mensaje) {
    return FalloOperacion{CausaFallo::BaseDeDatos, std::move(mensaje), db.GetErrorText(),
                          db.FalloDeLaBase()};
}

FalloOperacion FalloExplicado(const ODatabase& db, const std::string& que) {
    const std::string causa = db.ExplicarError();
    return FalloDeLaConexion(db, {que.empty() ? causa : que + "\n" + causa, IconoMensaje::Stop});
}

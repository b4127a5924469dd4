#include "db/CausaFallo.h"

#include "db/CDialecto.h"
#include "db/ODatabase.h"

bool NumeroPropio(long numero) {
    return numero == ODatabase::kLogonFallido ||
           (numero >= ODatabase::kErrorSinConexion && numero <= ODatabase::kErrorSinPrincipal);
}

std::string ExplicarFallo(const CDialecto& dialecto, long numero, const std::string& texto) {
    if (NumeroPropio(numero)) return texto;
    const auto causa = dialecto.CausaFallo(numero, texto);
    return (causa ? *causa : std::string("Error de la base de datos.")) + "\nDetalle: " + texto;
}

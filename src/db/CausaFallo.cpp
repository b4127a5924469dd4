/*
 * Turns an error number and the database's text into what the user reads, and adds the front end's
 * advice to sentences about damage.
 */
#include "db/CausaFallo.h"

#include "db/CDialecto.h"
#include "db/ODatabase.h"
#include "db/TextosFallo.h"

bool NumeroPropio(long numero) {
    // Relies on the kError... numbers between these two being reserved for the connection layer.
    return numero == ODatabase::kLogonFallido ||
           (numero >= ODatabase::kErrorSinConexion && numero <= ODatabase::kErrorSinPrincipal);
}

std::string ExplicarFallo(const CDialecto& dialecto, long numero, const std::string& texto) {
    if (NumeroPropio(numero)) return texto;
    const auto causa = dialecto.CausaFallo(numero, texto);
    return (causa ? *causa : std::string("Error de la base de datos.")) + "\nDetalle: " + texto;
}

std::string ConPasoTrasDano(const std::string& texto, const std::string& paso) {
    std::string resultado = texto;
    for (const std::string dano : {kFalloCorrupta, kFalloPosibleDano}) {
        // The search resumes after the inserted space and paso, so a paso that itself contains the
        // sentence cannot make the loop endless.
        for (auto i = resultado.find(dano); i != std::string::npos;
             i = resultado.find(dano, i + dano.size() + paso.size() + 1))
            resultado.insert(i + dano.size(), " " + paso);
    }
    return resultado;
}

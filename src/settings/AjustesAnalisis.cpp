#include "settings/AjustesAnalisis.h"

#include <fmt/core.h>

#include "settings/COpciones.h"

AjustesAnalisis AjustesDe(const COpciones& o) {
    return {o.margenUmbral, o.numVecinos, o.maxPuntos, o.umbralCurvInferior, o.umbralCurvSuperior};
}

COpciones ConAjustes(COpciones o, const AjustesAnalisis& a) {
    o.margenUmbral = a.margenUmbral;
    o.numVecinos = a.numVecinos;
    o.maxPuntos = a.maxPuntos;
    o.umbralCurvInferior = a.umbralCurvInferior;
    o.umbralCurvSuperior = a.umbralCurvSuperior;
    return o;
}

std::optional<std::string> AjusteFueraDeRango(const AjustesAnalisis& a) {
    const COpciones valores = ConAjustes(COpciones{}, a);
    for (const std::string_view nombre : kAjustesDeAnalisis) {
        const Ajuste& fila = AjusteDe(nombre);
        if (!EnRango(fila, valores.*fila.campo)) return NombreConRango(fila);
    }
    return std::nullopt;
}

std::string DescribirAjustes(const AjustesAnalisis& a) {
    return "umbrales " + std::to_string(a.umbralCurvInferior) + "/" +
           std::to_string(a.umbralCurvSuperior) + ", máx. " + std::to_string(a.maxPuntos) +
           " puntos, margen umbraliz. " + std::to_string(a.margenUmbral) + ", " +
           std::to_string(a.numVecinos) + " vecinos";
}

std::string NombreConRango(const Ajuste& a) {
    std::string nombre(a.etiqueta);
    std::erase(nombre, '&');
    if (nombre.find('(') != std::string::npos) return nombre;
    return fmt::format("{} ({}-{})", nombre, a.minimo, a.maximo);
}

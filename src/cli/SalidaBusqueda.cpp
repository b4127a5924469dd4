/*
 * Turns the results of a search into table text or a JSON document, both built in memory and
 * returned to the caller. The table passes image and folder names through TextoVisible, while the
 * JSON carries the names unescaped.
 */
#include "cli/SalidaBusqueda.h"

#include <fmt/core.h>

#include "cli/TablaTexto.h"
#include "cli/TextoVisible.h"

namespace {

// ordered_json keeps insertion order, so the keys are printed in the order written here.
nlohmann::ordered_json Elemento(const std::string& nombre, int parecido, int numPuntos) {
    return {{"nombre", nombre}, {"parecido", parecido}, {"numPuntos", numPuntos}};
}

}  // namespace

std::string TablaResultados(const std::vector<FilaResultado>& lista) {
    std::vector<FilaTexto> filas{{"Imagen", "Carpeta", "Parecido (%)", "Ptos"}};
    for (const auto& fila : lista) {
        filas.push_back({TextoVisible(fila.imagen), TextoVisible(fila.carpeta),
                         std::to_string(fila.parecido), std::to_string(fila.numPuntos)});
    }
    // One alignment per header column, in the same order: names to the left, numbers to the right
    // so that their digits line up.
    return TablaTexto(filas, {Alineacion::Izquierda, Alineacion::Izquierda, Alineacion::Derecha,
                              Alineacion::Derecha});
}

nlohmann::ordered_json JsonResultados(const std::vector<FilaResultado>& lista,
                                      const std::vector<ResultadoImagen>& resultado) {
    auto jsonLista = nlohmann::ordered_json::array();
    for (const auto& fila : lista) {
        jsonLista.push_back(Elemento(fila.nombre, fila.parecido, fila.numPuntos));
    }
    auto jsonResultado = nlohmann::ordered_json::array();
    for (const auto& slot : resultado) {
        jsonResultado.push_back(Elemento(slot.Nombre, slot.Parecido, slot.NumPuntos));
    }
    return {{"lista", jsonLista}, {"resultado", jsonResultado}};
}

#include "cli/SalidaBusqueda.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "cli/TextoVisible.h"

namespace {

using Celdas = std::array<std::string, 4>;

// Characters, not bytes: names are UTF-8.
std::size_t Anchura(const std::string& texto) {
    return std::count_if(texto.begin(), texto.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

std::string Rellenar(const std::string& texto, std::size_t anchura) {
    return texto + std::string(anchura - std::min(anchura, Anchura(texto)), ' ');
}

std::string Linea(const Celdas& celdas, const std::array<std::size_t, 4>& anchuras) {
    return fmt::format("{}  {}  {:>{}}  {:>{}}", Rellenar(celdas[0], anchuras[0]),
                       Rellenar(celdas[1], anchuras[1]), celdas[2], anchuras[2], celdas[3],
                       anchuras[3]);
}

nlohmann::ordered_json Elemento(const std::string& nombre, int parecido, int numPuntos) {
    return {{"nombre", nombre}, {"parecido", parecido}, {"numPuntos", numPuntos}};
}

}  // namespace

std::string TablaResultados(const std::vector<FilaResultado>& lista) {
    std::vector<Celdas> filas{{"Imagen", "Carpeta", "Parecido (%)", "Ptos"}};
    for (const auto& fila : lista) {
        filas.push_back({TextoVisible(fila.imagen), TextoVisible(fila.carpeta),
                         std::to_string(fila.parecido), std::to_string(fila.numPuntos)});
    }
    std::array<std::size_t, 4> anchuras{};
    for (const auto& celdas : filas) {
        for (std::size_t c = 0; c < celdas.size(); ++c) {
            anchuras[c] = std::max(anchuras[c], Anchura(celdas[c]));
        }
    }
    std::string texto;
    for (const auto& celdas : filas) {
        auto linea = Linea(celdas, anchuras);
        linea.erase(linea.find_last_not_of(' ') + 1);
        texto += linea + "\n";
    }
    return texto;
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

#pragma once
// What `trazalia-cli buscar` prints once its search has ended.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "search/ListaResultados.h"
#include "search/ResultadoImagen.h"

// The results list as a table with its four columns: "Imagen", "Carpeta",
// "Parecido (%)", "Ptos". Ends with a newline.
std::string TablaResultados(const std::vector<FilaResultado>& lista);

// {"lista": [...], "resultado": [...]}, each element {"nombre", "parecido",
// "numPuntos"}: the list as shown, and every row of Resultado in the order
// the search wrote it.
nlohmann::ordered_json JsonResultados(const std::vector<FilaResultado>& lista,
                                      const std::vector<ResultadoImagen>& resultado);

#pragma once
// What `trazalia-cli evaluar --ajustar` prints: the best combinations, the
// default and the tuned settings measured on the halves they were not tuned
// on, and the command lines that use the winner; or the whole table as JSON.

#include <nlohmann/json.hpp>
#include <string>

#include "evaluation/CAjuste.h"

// `grupo`: the group the command lines name ("GRUPO" when none was given).
std::string TextoAjuste(const ResultadoAjuste& r, const ConjuntoEvaluacion& conjunto,
                        MedidaAjuste medida, const std::string& grupo);

// {"medida", "segundos", "cancelada", "porOmision": {...}, "combinaciones":
// [{... "mitad0", "mitad1", "todas"}], "pliegues": [...], "validacion":
// {"porOmision", "ajustada"}, "ganadora": {..., "todas"}, "ordenes": {...}}.
nlohmann::ordered_json JsonAjuste(const ResultadoAjuste& r, MedidaAjuste medida,
                                  const std::string& grupo);

// The two command lines that use the combination in `grupo`.
std::string OrdenGrupo(const Combinacion& c, const std::string& grupo);
std::string OrdenBusqueda(const Combinacion& c, const std::string& grupo);

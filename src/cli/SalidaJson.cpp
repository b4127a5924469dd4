/*
 * Writes JSON to stdout, leaving valid non-ASCII letters unescaped.
 */
#include "cli/SalidaJson.h"

#include <fmt/core.h>

void ImprimirJson(const nlohmann::ordered_json& json, int sangria) {
    fmt::print("{}\n",
               json.dump(sangria, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

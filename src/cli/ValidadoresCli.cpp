/*
 * Builds CLI11 validators for option values. Each lambda returns an empty string to accept the
 * text or a message to refuse it, and the text given after it describes the accepted values in the
 * help. What a lambda needs is captured by copy, because it runs after the function that built it
 * has returned.
 */
#include "cli/ValidadoresCli.h"

#include <fmt/core.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "collection/Grupos.h"
#include "session/ValorTecleado.h"
#include "settings/Numeros.h"

CLI::Validator Entre(int minimo, int maximo) {
    const std::string rango = fmt::format("{}-{}", minimo, maximo);
    return CLI::Validator(
        [minimo, maximo](std::string& texto) -> std::string {
            const auto valor = EnteroTecleado(texto, minimo, maximo);
            if (!valor)
                return fmt::format("«{}» no es válido: se espera un número entero de {} a {}.",
                                   texto, minimo, maximo);
            // Rewritten in plain decimal, so "+010" reaches the conversion as "10".
            texto = std::to_string(*valor);
            return "";
        },
        rango);
}

CLI::Validator RealPositivo() {
    return CLI::Validator(
        [](std::string& texto) -> std::string {
            const auto valor = RealDeTexto(texto);
            // The empty case is tested first, so *valor is read only when the text was a number.
            // The text itself stays as typed.
            if (!valor || *valor <= 0)
                return fmt::format("«{}» no es válido: se espera un número mayor que 0.", texto);
            return "";
        },
        ">0");
}

CLI::Validator SigmaDeGrupo() {
    return CLI::Validator(
        [](std::string& texto) -> std::string {
            // The text is only checked, not rewritten.
            if (SigmaValida(texto)) return "";
            return fmt::format(
                "«{}» no es válido: se espera un sigma de cifras y punto, de 0.01 a {}.", texto,
                kSigmaMaxima);
        },
        fmt::format("0.01-{}", kSigmaMaxima));
}

CLI::Validator UnoDe(const std::map<std::string, int>& nombres) {
    std::vector<std::string> lista;
    for (const auto& par : nombres) lista.push_back(par.first);
    return CLI::Validator(
        [nombres, lista](std::string& texto) -> std::string {
            // Lowered in a copy, so the message quotes what was typed. The keys of nombres must be
            // lower case, or no text could match them.
            std::string minusculas = texto;
            std::transform(minusculas.begin(), minusculas.end(), minusculas.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            const auto it = nombres.find(minusculas);
            if (it == nombres.end())
                return fmt::format("«{}» no es válido: se espera {}.", texto,
                                   fmt::join(lista, ", "));
            // With a pair {"uno", 1}, typing "UNO" leaves "1" for the conversion.
            texto = std::to_string(it->second);
            return "";
        },
        fmt::format("{}", fmt::join(lista, "|")));
}

#include "cli/ErroresArgumentos.h"

#include <fmt/args.h>
#include <fmt/core.h>

#include <regex>

namespace {

struct Patron {
    const char* error;    // CLI11's error class
    const char* ingles;   // the whole message, with its variable parts as groups
    const char* espanol;  // fmt text with {0}, {1}, ... for the groups
};

// The messages CLI11 2.x gives for the options and subcommands we declare.
const Patron kPatrones[] = {
    {"RequiredError", "A subcommand is required", "Falta la orden."},
    {"RequiredError", "(.+) is required", "Falta {0}."},
    {"ConversionError", "Could not convert: (\\S+) = (.*)", "{1}: valor no válido para {0}."},
    {"ConversionError", "The value (.*) is not an allowed value for (\\S+)",
     "{0}: valor no válido para {1}."},
    {"ConversionError", "(\\S+): too many inputs for a flag", "{0} no admite ningún valor."},
    {"ArgumentMismatch", "(\\S+): \\d+ required .* missing", "Falta el valor de {0}."},
    {"ArgumentMismatch", "Expected .* arguments to (\\S+), got .*", "Falta el valor de {0}."},
    {"ArgumentMismatch", "(\\S+): At Most .*", "{0} admite menos valores."},
    {"ExcludesError", "(\\S+) excludes (\\S+)", "{0} y {1} no pueden usarse juntas."},
    {"RequiresError", "(\\S+) requires (\\S+)", "{0} necesita {1}."},
};

std::string Traducir(const Patron& patron, const std::smatch& partes) {
    fmt::dynamic_format_arg_store<fmt::format_context> valores;
    for (std::size_t k = 1; k < partes.size(); ++k) valores.push_back(partes[k].str());
    return fmt::vformat(patron.espanol, valores);
}

// The deepest subcommand the parse had reached.
const CLI::App* Alcanzada(const CLI::App* app) {
    while (!app->get_subcommands().empty()) app = app->get_subcommands().front();
    return app;
}

// An extra word is an unknown subcommand where one was expected, an unknown
// option when it starts with "-", else a positional argument too many.
std::string Sobrante(const CLI::App* app, const std::string& palabras) {
    const std::string primera = palabras.substr(0, palabras.find(' '));
    if (!primera.empty() && primera.front() == '-')
        return fmt::format("Opción desconocida: {}.", primera);
    const CLI::App* alcanzada = Alcanzada(app);
    if (!alcanzada->get_subcommands({}).empty())
        return fmt::format("Orden desconocida: {}.", primera);
    return fmt::format("Argumento de más: {}.", palabras);
}

// CLI11 names an extras error after the subcommand that raised it, so it is
// known by its text; a missing subcommand may be an unknown one left over.
std::string Texto(const CLI::App* app, const CLI::Error& error) {
    const std::string ingles = error.what();
    const std::regex sobra("The following arguments? (?:was|were) not expected: (.*)");
    std::smatch partes;
    if (std::regex_match(ingles, partes, sobra)) return Sobrante(app, partes[1].str());
    const auto sobrantes = app->remaining(true);
    if (ingles == "A subcommand is required" && !sobrantes.empty())
        return Sobrante(app, sobrantes.front());
    if (error.get_name() == "ValidationError") return ingles;  // our validators speak Spanish
    for (const Patron& patron : kPatrones)
        if (error.get_name() == patron.error &&
            std::regex_match(ingles, partes, std::regex(patron.ingles)))
            return Traducir(patron, partes);
    return fmt::format("Argumentos no válidos.\nDetalle: {}", ingles);
}

}  // namespace

std::string MensajeErrorArgumentos(const CLI::App* app, const CLI::Error& error) {
    return Texto(app, error) + "\nEjecute con --help para ver el uso.\n";
}

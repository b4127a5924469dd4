/*
 * Turns CLI11's help into Spanish in two passes, one before and one after the commands are
 * registered. The first sets labels, option group, flags and failure message on the root app, for
 * later subcommands to inherit. The second walks the finished tree, since an option's type and a
 * subcommand's group can be set only once they exist.
 */
#include "cli/AyudaEnEspanol.h"

#include <map>
#include <string>

#include "cli/ErroresArgumentos.h"

namespace {

constexpr const char* kGrupoOrdenes = "Órdenes";
constexpr const char* kGrupoOpciones = "Opciones";

// The first argument is the word CLI11 looks up, so it must match exactly; a word without an entry
// is shown in English.
void Etiquetas(CLI::FormatterBase& formato) {
    formato.label("Usage", "Uso");
    formato.label("OPTIONS", "OPCIONES");
    formato.label("SUBCOMMAND", "ORDEN");
    formato.label("SUBCOMMANDS", "ORDENES");
    formato.label("Positionals", "Argumentos");
    formato.label("REQUIRED", "OBLIGATORIO");
    formato.label("Env", "Entorno");
    formato.label("Needs", "Necesita");
    formato.label("Excludes", "Excluye");
    formato.label("TEXT", "TEXTO");
    formato.label("INT", "ENTERO");
    formato.label("FLOAT", "REAL");
    formato.label("UINT", "ENTERO");
}

// The help shows an option's type followed by its checks ("INT:0-100"): the
// type alone is set, in Spanish, and the checks follow it again.
void TraducirTipo(CLI::Option& opcion) {
    static const std::map<std::string, std::string> kTipos{{"TEXT", "TEXTO"},
                                                           {"INT", "ENTERO"},
                                                           {"UINT", "ENTERO"},
                                                           {"FLOAT", "REAL"},
                                                           {"ENUM", "NOMBRE"}};
    const std::string completo = opcion.get_type_name();
    // "INT:0-100" is looked up as "INT"; without a colon, find returns npos and substr keeps the
    // whole name. Names missing from the table stay as they are, the Spanish ones included, so a
    // second pass changes nothing.
    const auto tipo = kTipos.find(completo.substr(0, completo.find(':')));
    if (tipo != kTipos.end()) opcion.type_name(tipo->second);
}

}  // namespace

void PrepararAyudaEnEspanol(CLI::App& app) {
    Etiquetas(*app.get_formatter());
    // Set before the two flags below, because an option takes its group from these defaults when
    // it is created.
    app.option_defaults()->group(kGrupoOpciones);
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    app.set_version_flag("--version", "trazalia-cli " TRAZALIA_VERSION,
                         "Muestra la versión y termina");
    app.failure_message(MensajeErrorArgumentos);
}

void CompletarAyudaEnEspanol(CLI::App& app) {
    for (CLI::Option* opcion : app.get_options()) TraducirTipo(*opcion);
    // The empty filter selects every registered subcommand; a call without argument would return
    // only those already parsed.
    for (CLI::App* orden : app.get_subcommands({})) {
        orden->group(kGrupoOrdenes);
        // Made before the subcommand took the defaults of its parent's options.
        if (CLI::Option* ayuda = orden->get_help_ptr()) ayuda->group(kGrupoOpciones);
        CompletarAyudaEnEspanol(*orden);
    }
}

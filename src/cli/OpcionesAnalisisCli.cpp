#include "cli/OpcionesAnalisisCli.h"

#include "cli/ValidadoresCli.h"
#include "settings/TablaAjustes.h"

namespace {

// The option of a row of the settings' table, with its range.
CLI::Option* AnadirOpcion(CLI::App& cmd, std::string_view nombre, COpciones& o) {
    const Ajuste& a = AjusteDe(nombre);
    return cmd.add_option(std::string(a.opcion), o.*a.campo, std::string(a.ayuda))
        ->transform(Entre(a.minimo, a.maximo));
}

bool Dada(const CLI::App& cmd, const Ajuste& a) { return cmd.count(std::string(a.opcion)) > 0; }

}  // namespace

void AnadirOpcionesAnalisis(CLI::App& cmd, COpciones& o) {
    for (const std::string_view nombre : kAjustesDeAnalisis)
        AnadirOpcion(cmd, nombre, o)->capture_default_str()->group("Análisis");
}

bool AjustesDados(const CLI::App& cmd) {
    for (const std::string_view nombre : kAjustesDeAnalisis)
        if (Dada(cmd, AjusteDe(nombre))) return true;
    return false;
}

AjustesAnalisis AjustesConDados(AjustesAnalisis base, const COpciones& dados, const CLI::App& cmd) {
    COpciones resultado = ConAjustes(COpciones{}, base);
    for (const std::string_view nombre : kAjustesDeAnalisis) {
        const Ajuste& a = AjusteDe(nombre);
        if (Dada(cmd, a)) resultado.*a.campo = dados.*a.campo;
    }
    return AjustesDe(resultado);
}

std::shared_ptr<COpciones> AnadirOpcionesAnalisis(CLI::App& cmd) {
    auto opciones = std::make_shared<COpciones>();
    opciones->ValoresPorDefecto();
    AnadirOpcionesAnalisis(cmd, *opciones);
    return opciones;
}

void AnadirOpcionConvertirColor(CLI::App& cmd, COpciones& o) {
    cmd.add_flag_callback(
           "--convertir-color", [&o] { o.convertirColor = 1; },
           "Convertir a grises los BMP de 256 colores en color (por luminancia) en vez de "
           "rechazarlos")
        ->group("Análisis");
}

void AnadirOpcionesReduccion(CLI::App& cmd, COpciones& o) {
    for (const char* nombre : {"margenMayor", "margenMenor", "penalizacion"})
        AnadirOpcion(cmd, nombre, o);
}

void AnadirOpcionesVistas(CLI::App& cmd, COpciones& o) {
    auto* grupo = "Vistas";
    cmd.add_option("--vistas", o.dirVistas, "Carpeta de las vistas")
        ->capture_default_str()
        ->group(grupo);
    auto* sin = cmd.add_flag_callback(
        "--sin-vistas",
        [&o] {
            o.guardarContrastada = o.guardarUmbralizada = o.guardarContorno = o.guardarGrafica = 0;
        },
        "No escribir ninguna vista");
    sin->group(grupo);
    cmd.add_flag_callback(
           "--vista-contrastada", [&o] { o.guardarContrastada = 1; },
           "Escribir también la vista contrastada")
        ->excludes(sin)
        ->group(grupo);
}

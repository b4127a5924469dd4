#include "settings/COpciones.h"

#include <filesystem>
#include <system_error>

#include "settings/CarpetaVistas.h"
#include "settings/Entorno.h"
#include "settings/TablaAjustes.h"

namespace {

// A current directory that cannot be read (removed while we run) is named "." rather
// than left empty, which would put the views folder at the root of the file system.
std::string DirectorioActual() {
    std::error_code error;
    const auto actual = std::filesystem::current_path(error);
    return error ? std::string(".") : actual.string();
}

}  // namespace

void COpciones::AjustesPorDefecto() {
    for (const Ajuste& a : kAjustes)
        if (a.campo) this->*a.campo = a.defecto;
    motor = MotorBusqueda::Memoria;
}

void COpciones::ValoresPorDefecto() {
    AjustesPorDefecto();

    dirInicio = DirectorioActual();
    dirVistas = CarpetaVistasPorDefecto();
    // Without a data folder the start folder is named, but not created: nothing is
    // ever created in the current folder.
    if (dirVistas.empty())
        dirVistas = dirInicio + std::filesystem::path::preferred_separator + "Vistas";

    ConexionPorDefecto();
}

void COpciones::ConexionPorDefecto() {
    usuario = VariableDeEntorno(kVariableUsuario);
    contrasena = VariableDeEntorno(kVariableContrasena);
    baseDatos = VariableDeEntorno(kVariableBaseDatos);
}

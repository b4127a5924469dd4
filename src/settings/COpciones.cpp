#include "settings/COpciones.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "settings/CarpetaVistas.h"

namespace {

std::string VariableDeEntorno(const char* nombre) {
    const char* valor = std::getenv(nombre);
    return valor ? std::string(valor) : std::string();
}

// A current directory that cannot be read (removed while we run) is named "." rather
// than left empty, which would put the views folder at the root of the file system.
std::string DirectorioActual() {
    std::error_code error;
    const auto actual = std::filesystem::current_path(error);
    return error ? std::string(".") : actual.string();
}

}  // namespace

void COpciones::ValoresPorDefecto() {
    margenMayor = 5;
    margenMenor = 5;
    maxPuntos = 25;
    margenUmbral = 5;
    numVecinos = 2;
    umbralCurvInferior = 10;
    umbralCurvSuperior = 10;
    penalizacion = 5;
    guardarContrastada = 0;
    guardarUmbralizada = 1;
    guardarContorno = 1;
    guardarGrafica = 1;
    motor = MotorBusqueda::Memoria;
    convertirColor = 0;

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

// trazalia-cli: the command-line twin of the desktop application.

#include <fmt/core.h>
#include <malloc.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>

#include "analysis/LimitePixeles.h"
#include "cli/AvisosCli.h"
#include "cli/AyudaEnEspanol.h"
#include "cli/Comandos.h"
#include "cli/ConexionCli.h"
#include "cli/ContrasenaEnArgumentos.h"
#include "cli/ErroresArgumentos.h"
#include "cli/EstadosSalida.h"
#include "cli/SalidaJson.h"
#include "cli/SalidaProtegida.h"
#include "cli/ValidadoresCli.h"
#include "formatos/DecodificadorQt.h"

namespace {

// A caller that asked for JSON reads its failures as JSON, usage errors too.
bool PideJson(const std::vector<std::string>& argumentos) {
    return std::find(argumentos.begin(), argumentos.end(), "--json") != argumentos.end();
}

nlohmann::ordered_json JsonUso(std::string mensaje) {
    while (!mensaje.empty() && mensaje.back() == '\n') mensaje.pop_back();
    return {{"code", kSalidaUso}, {"message", mensaje.substr(0, mensaje.find('\n'))}};
}

int Ejecutar(int argc, char** argv) {
    auto argumentos = ArgumentosSinContrasena(argc, argv);
    CLI::App app{"Trazalia: busca formas bidimensionales por su contorno.", "trazalia-cli"};
    PrepararAyudaEnEspanol(app);
    app.require_subcommand(1);
    int estado = 0;
    RegistrarOpcionesConexion(app);
    app.add_option_function<std::int64_t>(
           "--max-megapixeles", [](std::int64_t m) { FijarMaxMegapixeles(m); },
           fmt::format("Megapíxeles de la imagen más grande que se analiza (por omisión, {})",
                       kMegapixelesPorDefecto))
        ->transform(Entre(1, 100000));
    RegistrarBd(app, estado);
    RegistrarFsql(app, estado);
    RegistrarAnalizar(app, estado);
    RegistrarBuscar(app, estado);
    RegistrarComandoGrupo(app, estado);
    RegistrarComandoImagen(app, estado);
    RegistrarComandoDemo(app, estado);
    RegistrarComandoEvaluar(app, estado);
    CompletarAyudaEnEspanol(app);
    const bool json = PideJson(argumentos);
    try {
        argumentos.erase(argumentos.begin());
        std::reverse(argumentos.begin(), argumentos.end());
        app.parse(argumentos);  // consumes argumentos
    } catch (const CLI::ParseError& e) {
        if (app.exit(e) == kSalidaBien) return kSalidaBien;
        if (json) ImprimirJson(JsonUso(MensajeErrorArgumentos(&app, e)), -1);
        return kSalidaUso;
    }
    return estado;
}

// What a command did not catch still ends with a message and a status, never
// with an abort: a write to a full or closed stdout, a folder the system
// refused.
int EjecutarSinAbortar(int argc, char** argv) {
    try {
        return Ejecutar(argc, argv);
    } catch (const std::filesystem::filesystem_error& e) {
        MostrarAviso(fmt::format("Error del sistema de archivos en «{}»: {}.", e.path1().string(),
                                 std::strerror(e.code().value())));
    } catch (const std::system_error& e) {
        MostrarAviso(fmt::format("Error del sistema: {}.", std::strerror(e.code().value())));
    } catch (const std::exception& e) {
        MostrarAviso(fmt::format("Error interno: {}", e.what()));
    }
    return kSalidaFallo;
}

}  // namespace

namespace {

// A search allocates and frees arrays of megabytes over and over: handed back
// to the system at each free, each would be faulted in again page by page.
// Kept in the process instead (it ends with the command), they are reused.
void GuardarMemoriaLiberada() {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
}

}  // namespace

int main(int argc, char** argv) {
    GuardarMemoriaLiberada();
    std::setlocale(LC_ALL, "C.UTF-8");
    ProtegerDescriptoresEstandar();
    // The messages of a refused picture are the command's own.
    CallarAvisosQt();
    const int estado = EjecutarSinAbortar(argc, argv);
    return SalidaCompleta() || estado != kSalidaBien ? estado : kSalidaFallo;
}

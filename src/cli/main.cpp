// trazalia-cli: the command-line twin of the desktop application.

#include <algorithm>
#include <clocale>

#include "cli/AyudaEnEspanol.h"
#include "cli/Comandos.h"
#include "cli/ConexionCli.h"
#include "cli/ContrasenaEnArgumentos.h"
#include "cli/EstadosSalida.h"
#include "formatos/DecodificadorQt.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C.UTF-8");
    // The messages of a refused picture are the command's own.
    CallarAvisosQt();
    auto argumentos = ArgumentosSinContrasena(argc, argv);
    CLI::App app{"Trazalia: busca formas bidimensionales por su contorno.", "trazalia-cli"};
    PrepararAyudaEnEspanol(app);
    app.require_subcommand(1);
    int estado = 0;
    RegistrarOpcionesConexion(app);
    RegistrarBd(app, estado);
    RegistrarFsql(app, estado);
    RegistrarAnalizar(app, estado);
    RegistrarBuscar(app, estado);
    RegistrarComandoGrupo(app, estado);
    RegistrarComandoImagen(app, estado);
    RegistrarComandoDemo(app, estado);
    RegistrarComandoEvaluar(app, estado);
    CompletarAyudaEnEspanol(app);
    try {
        argumentos.erase(argumentos.begin());
        std::reverse(argumentos.begin(), argumentos.end());
        app.parse(argumentos);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == kSalidaBien ? kSalidaBien : kSalidaUso;
    }
    return estado;
}

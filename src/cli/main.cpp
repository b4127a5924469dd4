// trazalia-cli: the command-line twin of the desktop application.

#include <clocale>

#include "cli/Comandos.h"
#include "cli/ConexionCli.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C.UTF-8");
    CLI::App app{"Trazalia: busca formas bidimensionales por su contorno."};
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
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return estado;
}

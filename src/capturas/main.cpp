// trazalia-capturas: screenshots of the desktop application for the
// documentation and for review, taken by driving the real main window and its
// dialogs. Not installed: scripts/screenshots runs it under Xvfb.
//
//   trazalia-capturas CARPETA EJEMPLO [POSTGRESQL]
//
// saves one PNG per window into CARPETA (EJEMPLO is the picture the search by
// image loads; POSTGRESQL a collection on a server to log on to at the end,
// with the user name and password of TRAZALIA_DB_USER and
// TRAZALIA_DB_PASSWORD) and exits with 1 when a window did not open.

#include <cstdio>

#include "app/CFrenteQt.h"
#include "app/CMainFrame.h"
#include "app/CVelmoraApp.h"
#include "app/CVelmoraDoc.h"
#include "capturas/CCapturas.h"

int main(int argc, char** argv) {
    CVelmoraApp aplicacion(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "Uso: trazalia-capturas CARPETA EJEMPLO [POSTGRESQL]\n");
        return 2;
    }
    CVelmoraDoc documento;
    CFrenteQt frente;
    CMainFrame ventana(documento, frente);
    ventana.show();
    const QString postgresql = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
    (new CCapturas(ventana, QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                   postgresql))
        ->Empezar();
    return aplicacion.exec();
}

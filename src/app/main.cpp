// trazalia: the desktop application.

#include "app/CCapturas.h"
#include "app/CFrenteQt.h"
#include "app/CMainFrame.h"
#include "app/CVelmoraApp.h"
#include "app/CVelmoraDoc.h"
#include "app/collection/OfertaEjemplos.h"

int main(int argc, char** argv) {
    CVelmoraApp aplicacion(argc, argv);
    CVelmoraDoc documento;
    CFrenteQt frente;
    CMainFrame ventana(documento, frente);
    ventana.show();
    OfrecerEjemplosAlEmpezar(documento.Sesion().Bd(), documento.Opciones(), frente, ventana);
    const QString capturas = qEnvironmentVariable("TRAZALIA_CAPTURAS");
    if (!capturas.isEmpty()) (new CCapturas(ventana, capturas))->Empezar();
    return aplicacion.exec();
}

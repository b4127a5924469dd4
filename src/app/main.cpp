// trazalia: the desktop application.

#include "app/CFrenteQt.h"
#include "app/CMainFrame.h"
#include "app/CVelmoraApp.h"
#include "app/CVelmoraDoc.h"
#include "app/collection/OfertaEjemplos.h"
#include "formatos/DecodificadorQt.h"

int main(int argc, char** argv) {
    CVelmoraApp aplicacion(argc, argv);
    // The thumbnails and registrations decode on worker threads.
    PrepararDecodificadores();
    CVelmoraDoc documento;
    CFrenteQt frente;
    CMainFrame ventana(documento, frente);
    ventana.show();
    OfrecerEjemplosAlEmpezar(documento.Sesion().Bd(), documento.Opciones(), frente, ventana);
    return aplicacion.exec();
}

#include "search/ModeloImagen.h"

#include "search/CInterfazBusqueda.h"
#include "search/CModelo.h"

bool ModeloDeImagen(CInterfazBusqueda& frente, const COpciones&, CModelo*) {
    frente.Mensaje("Error I/O: no se puede abrir el archivo. Utilice solo ficheros bmp.",
                   IconoMensaje::Stop);
    return false;
}

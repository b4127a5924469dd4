#include "app/CVelmoraDoc.h"

CVelmoraDoc::CVelmoraDoc() {
    opciones_.ValoresPorDefecto();
    COpciones inicio = opciones_;
    inicio.baseDatos.clear();
    sesion_.Abrir(inicio);  // not examined: a failed first log-on is silent
}

CVelmoraDoc::~CVelmoraDoc() { sesion_.Cerrar(); }

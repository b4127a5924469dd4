#pragma once
// The first start: when the collection holds no group, one question offers
// the sample collection; on Yes it is loaded with the wait cursor and the
// user reads what the "Ejemplos" group now holds, or what failed.

class CFrenteDialogos;
class COpciones;
class ODatabase;
class QWidget;

void OfrecerColeccionEjemplos(ODatabase& db, const COpciones& opciones, CFrenteDialogos& frente,
                              QWidget* padre);

// The same, once the event loop runs and `ventana` is on screen.
void OfrecerEjemplosAlEmpezar(ODatabase& db, const COpciones& opciones, CFrenteDialogos& frente,
                              QWidget& ventana);

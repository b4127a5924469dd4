#pragma once
// The first start of the desktop application: a collection without any
// group is offered the sample collection, with one question, so that a new
// user has something to browse and search at once.

#include "session/ColeccionEjemplos.h"
#include "settings/Mensaje.h"

class COpciones;
class ODatabase;

// True when the collection is open and its Grupo table can be read and is
// empty. A failed read offers nothing: the collection may not be empty.
bool OfrecerEjemplos(ODatabase& db);

// The offer, with the buttons Yes and No and the question icon.
Mensaje PreguntaEjemplos();

// Loads the samples into CarpetaEjemplos() with the settings' analysis
// options. Their views go to the settings' views folder, where the collection
// browser looks for them, as trazalia-cli demo's do.
CargaEjemplos CargarEjemplosIniciales(ODatabase& db, const COpciones& opciones);

// What the user reads afterwards: how many samples the group holds and where
// to find them, or every failure (stop icon).
Mensaje ResumenEjemplos(ODatabase& db, const CargaEjemplos& carga);

#pragma once
// A group re-analysed from the collection browser: the collection's
// re-analysis behind a progress dialog whose "Cancelar" stops it between
// files, and its summary as one message.

#include <string>

#include "collection/Reanalisis.h"
#include "settings/Mensaje.h"

class COpciones;
class ODatabase;
class QWidget;

// Runs the re-analysis with its progress dialog (modal to `padre`). The
// images done before a cancellation keep their new points.
ResultadoReanalisis ReanalizarConProgreso(QWidget* padre, ODatabase& db, const std::string& grupo,
                                          const AjustesAnalisis& ajustes, double sigma,
                                          const COpciones& sesion);

// The summary lines in one message: information when every image holds its
// new points, a warning otherwise.
Mensaje ResumenReanalisis(const ResultadoReanalisis& resultado);

#pragma once
// Registration of several files from the maintenance dialog: the batch of the
// session layer behind a progress dialog whose "Cancelar" stops it between
// files, and the summary the command line prints, as one message.

#include <string>
#include <vector>

#include "session/RegistroImagenes.h"

class COpciones;
class ODatabase;
class QWidget;

// Runs the batch with its progress dialog (modal to `padre`). What was
// registered before a cancellation stays.
LoteRegistrado RegistrarConProgreso(QWidget* padre, ODatabase& db, const COpciones& opciones,
                                    const std::string& grupo,
                                    const std::vector<std::string>& ficheros);

// The summary lines in one message: information when every file is
// registered, a warning otherwise.
Mensaje ResumenLote(const LoteRegistrado& lote);

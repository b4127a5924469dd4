#pragma once
// How the collection commands talk to the user on a terminal: messages on
// stderr, and the Yes/No confirmations of deletions.

#include <string>

#include "settings/FalloOperacion.h"
#include "settings/Mensaje.h"

// Writes the text on stderr as it is. Never throws: a closed or full stderr
// loses the text and nothing else.
void EscribirError(const std::string& texto);

// The text with the terminal's next step after a damaged database: the
// command that checks it.
std::string ConPasoCli(const std::string& texto);

// Prints the message on stderr, with ConPasoCli, one line per line of text; never throws.
void MostrarAviso(const Mensaje& aviso);
void MostrarAviso(const std::string& texto);

// A command's failure: prints its message. Returns the exit status:
// kSalidaBaseDatos when the database itself failed (busy, read-only, full,
// lost: fallo.falloDeLaBase), else kSalidaFallo. Such a failure's message
// explains its cause (FalloDeLaConexion's callers quote db.ExplicarError());
// one that does not quote the database's text gets it as a "Detalle:" line.
int FalloCli(const FalloOperacion& fallo);

// A listing or lookup that failed: prints its message. Returns
// kSalidaBaseDatos when the collection could not be read (CausaFallo::
// BaseDeDatos), whatever the database's cause: a damaged index, a dropped
// column; else kSalidaFallo (no such group or image).
int FalloLecturaCli(const FalloOperacion& fallo);

// Asks the Yes/No question on the terminal and reads the answer ("s" or "si"
// is yes). With `si` the answer is yes without asking. Without a terminal to
// ask on, nothing is deleted: the answer is no and the user is told to pass --si.
bool Confirmar(const Mensaje& pregunta, bool si);

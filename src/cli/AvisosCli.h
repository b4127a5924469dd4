#pragma once
// How the collection commands talk to the user on a terminal: messages on
// stderr, and the Yes/No confirmations of deletions.

#include <string>

#include "settings/Mensaje.h"

class ODatabase;

// Prints the message on stderr, one line per line of text.
void MostrarAviso(const Mensaje& aviso);
void MostrarAviso(const std::string& texto);

// A command's failure: prints the message, then, when the database itself
// failed (busy, read-only, full, lost), its cause unless the message already
// says it. Returns the exit status: kSalidaBaseDatos then, else kSalidaFallo.
int FalloCli(const Mensaje& aviso, const ODatabase& db);

// Asks the Yes/No question on the terminal and reads the answer ("s" or "si"
// is yes). With `si` the answer is yes without asking. Without a terminal to
// ask on, nothing is deleted: the answer is no and the user is told to pass --si.
bool Confirmar(const Mensaje& pregunta, bool si);

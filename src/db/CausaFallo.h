#pragma once
// What a user reads about a database failure. The databases speak English
// ("database is locked", "server closed the connection unexpectedly"); a
// user needs to read what happened and what to do, with the database's own
// text kept below as a detail. Each backend's dialect names the common causes
// from its numbers and texts (CDialecto::CausaFallo).

#include <string>

class CDialecto;

// True for the connection layer's own numbers (ODatabase::kLogonFallido and
// the kError... numbers), whose texts are ours, already Spanish.
bool NumeroPropio(long numero);

// The cause when the dialect knows it (else a general "Error de la base de
// datos."), then a line "Detalle: " with the database's text. A text of our
// own is returned as it is.
std::string ExplicarFallo(const CDialecto& dialecto, long numero, const std::string& texto);

// The text with `paso` (what to do, in the words of the front end that shows
// it: a command on a terminal, a menu in a window) after each sentence that
// says the database is damaged (kFalloCorrupta, kFalloPosibleDano).
std::string ConPasoTrasDano(const std::string& texto, const std::string& paso);

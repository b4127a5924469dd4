#pragma once
// The common causes of a database failure in Spanish. The databases speak
// English ("database is locked", "server closed the connection
// unexpectedly"); a user needs to read what happened and what to do, with
// the database's own text kept below as a detail.

#include <optional>
#include <string>

// The cause of a failure, from the backend's name as CDialecto::Nombre gives
// it ("sqlite" or "postgresql"), the error number the connection layer
// recorded (0 when none) and the database's text: a busy or locked database,
// a read-only one, a full disk, a lost connection, a damaged file, a refused
// log-on, a cancelled statement. nullopt when it is none of these.
std::optional<std::string> CausaFallo(const std::string& backend, long numero,
                                      const std::string& texto);

// What a user reads about a failure: the cause when known (else a general
// "Error de la base de datos."), then a line "Detalle: " with the database's
// text. A text of our own, already Spanish, is returned as it is.
std::string ExplicarFallo(const std::string& backend, long numero, const std::string& texto);

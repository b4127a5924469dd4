#pragma once
// What the log-on dialogs say when a database cannot be opened: the cause
// first, in the user's words with the next step, then the database's own
// text on one tidy "Detalle:" line. A refused user name or password keeps
// the system's own refusal text.

#include <string>

// The system's text for a refused user name or password.
inline constexpr const char* kRechazoCuenta =
    "El usuario, contraseña o base de datos introducidos no corresponden a ninguna cuenta de la "
    "base de datos";

// The message for the failure `fallo` (the session's text) of the log-on to
// `baseDatos`.
std::string MensajeConexion(const std::string& fallo, const std::string& baseDatos);

// The text with the windows' next step after a damaged database (the
// terminal's names its command, which no window does); every message box
// shows its text through it.
std::string ConPasoApp(const std::string& texto);

#pragma once
// A message for the user, as the collection operations hand it to their front
// end: a dialog shows it in a message box captioned kTituloAvisos, the command
// line prints it to stderr, a test records it.

#include <string>

inline constexpr const char* kTituloAvisos = "Trazalia";

enum class IconoAviso { Ninguno, Stop, Advertencia, Informacion };

struct Aviso {
    std::string texto;
    IconoAviso icono = IconoAviso::Ninguno;
};

#pragma once
// The process's environment and the user's data folder, read in one place.

#include <string>

// The variable's value; "" when it is unset.
std::string VariableDeEntorno(const char* nombre);

// Trazalia's folder in the user's data folder: $XDG_DATA_HOME/trazalia when
// XDG_DATA_HOME is absolute (a relative value is ignored), else
// $HOME/.local/share/trazalia; "" when neither names a folder. Nothing is
// created here: the default database and the views folder are made where
// they are first written.
std::string CarpetaDatosUsuario();

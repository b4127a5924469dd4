#pragma once
// The analysis settings as command-line options, shared by the commands that analyse
// images (analizar, imagen anadir, buscar, demo). Each option starts from the value
// COpciones::ValoresPorDefecto gives and accepts the configuration dialog's range.

#include <CLI/CLI.hpp>
#include <memory>

#include "settings/AjustesAnalisis.h"
#include "settings/COpciones.h"

// --margen-umbral, --num-vecinos, --max-puntos, --umbral-inferior, --umbral-superior,
// written into `opciones` when given. `opciones` must outlive the parse.
void AnadirOpcionesAnalisis(CLI::App& cmd, COpciones& opciones);

// The same options on a new record holding the defaults; the command's callback keeps
// the returned record alive.
std::shared_ptr<COpciones> AnadirOpcionesAnalisis(CLI::App& cmd);

// Whether any of those options was given on `cmd`'s command line.
bool AjustesDados(const CLI::App& cmd);

// `base` with the analysis options given on `cmd`'s command line, as parsed
// into `dados`, in their place: a group's settings overridden only where the
// user said so.
AjustesAnalisis AjustesConDados(AjustesAnalisis base, const COpciones& dados, const CLI::App& cmd);

// --convertir-color: an 8-bit BMP with colours in its palette is turned grey by
// luminance instead of refused (COpciones::convertirColor).
void AnadirOpcionConvertirColor(CLI::App& cmd, COpciones& opciones);

// The point-set reduction of a search: --margen-mayor, --margen-menor (1-5 points)
// and --penalizacion (0-10 %), written into `opciones` when given.
void AnadirOpcionesReduccion(CLI::App& cmd, COpciones& opciones);

// The views written at registration: --vistas DIR (the folder, by default the one
// `opciones` holds: the user's views folder of COpciones::ValoresPorDefecto, shown in
// the help), --sin-vistas (write none) and --vista-contrastada (also write the
// contrast-stretched view, off by default).
void AnadirOpcionesVistas(CLI::App& cmd, COpciones& opciones);

#pragma once
// How a command with --json ends: its exit status and, when it failed, what
// was said, which --json repeats on stdout as {"code": status, "message":
// text}.

#include <string>

#include "cli/EstadosSalida.h"

struct Desenlace {
    int estado = kSalidaBien;
    std::string mensaje;
};

// A failure: prints the message on stderr and returns it with the status.
Desenlace Fallo(int estado, const std::string& mensaje);

// The exit status; with `json`, a failure is printed as its JSON object too.
int Terminar(const Desenlace& desenlace, bool json);

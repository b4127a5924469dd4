#pragma once
// Why an evaluation stopped before its figures: the text the user reads, and
// whether the database itself failed (busy, read-only, full, unreachable),
// which the command line reports with its own exit status.

#include <string>

struct FalloEvaluacion {
    std::string texto;
    bool deLaBase = false;
};

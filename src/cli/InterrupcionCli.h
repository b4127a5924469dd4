#pragma once
// A stop signal (cli/SenalesParada.h: Ctrl-C, SIGTERM, SIGHUP, SIGQUIT)
// during a long command that stops between steps, such as a batch
// registration: while the object lives, the signal only raises a flag that
// the command reads after each step; the previous handlers come back when it
// goes.

#include <csignal>
#include <iterator>

#include "cli/SenalesParada.h"

class CInterrupcionCli {
public:
    CInterrupcionCli();
    ~CInterrupcionCli();
    CInterrupcionCli(const CInterrupcionCli&) = delete;
    CInterrupcionCli& operator=(const CInterrupcionCli&) = delete;

    bool Pedida() const;

private:
    struct sigaction anteriores_[std::size(kSenalesParada)]{};
};

#pragma once
// A search's progress on the command line: on a terminal, the status text
// and a progress bar on one line of stderr, redrawn in place; off a terminal,
// nothing. Messages go to stderr on lines of their own.
//
// Thread: Progreso and Estado come from the search's thread, Mensaje from
// the command's; the line is drawn under a lock.

#include <atomic>
#include <mutex>
#include <string>

#include "search/Buscar.h"

class CAvanceCli : public CAvance {
public:
    explicit CAvanceCli(bool enTerminal) : enTerminal_(enTerminal) {}

    void Progreso(int posicion, bool visible) override;
    void Estado(const std::string& texto) override;

    // A line of its own, with the status line drawn again under it.
    void Mensaje(const std::string& texto);

private:
    void DibujarLinea();
    void BorrarLinea();

    const bool enTerminal_;
    std::mutex mutex_;
    std::string estado_;
    bool visible_ = false;
    int posicion_ = 0;
};

#pragma once
// The memory the analyses of a registration may hold at once. Each analysis
// reserves its estimate (analysis/MemoriaAnalisis.h) before it loads its
// picture and gives it back when it ends; one that does not fit beside the
// others waits for them.
//
// Thread safety: every operation may be called from any thread.

#include <condition_variable>
#include <cstdint>
#include <mutex>

class CPresupuestoMemoria {
public:
    explicit CPresupuestoMemoria(std::int64_t bytes) : total_(bytes) {}

    // Half the physical memory (1 GiB when the system does not tell it).
    static std::int64_t PorDefecto();

    std::int64_t Total() const { return total_; }
    // Whether `bytes` fit in the whole budget; a picture that does not is refused.
    bool Cabe(std::int64_t bytes) const { return bytes <= total_; }

    // Waits until `bytes` fit beside what is held, and holds them.
    // REQUIRES: Cabe(bytes); every reservation is given back with Liberar.
    void Reservar(std::int64_t bytes);
    void Liberar(std::int64_t bytes);

private:
    const std::int64_t total_;
    std::int64_t enUso_ = 0;
    std::mutex mutex_;
    std::condition_variable liberada_;
};

// A reservation held for as long as the object lives.
class CReservaMemoria {
public:
    CReservaMemoria(CPresupuestoMemoria& presupuesto, std::int64_t bytes)
        : presupuesto_(presupuesto), bytes_(bytes) {
        presupuesto_.Reservar(bytes_);
    }
    ~CReservaMemoria() { presupuesto_.Liberar(bytes_); }
    CReservaMemoria(const CReservaMemoria&) = delete;
    CReservaMemoria& operator=(const CReservaMemoria&) = delete;

private:
    CPresupuestoMemoria& presupuesto_;
    std::int64_t bytes_;
};

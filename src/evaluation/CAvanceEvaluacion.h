#pragma once
// The progress object of an evaluation's searches: nobody watches them, so
// they only report whether the evaluation has been cancelled.

#include <atomic>

#include "search/Buscar.h"

class CAvanceEvaluacion : public CAvance {
public:
    // `cancelada` must outlive this object.
    explicit CAvanceEvaluacion(const std::atomic<bool>& cancelada) : cancelada_(cancelada) {}
    bool Cancelado() const override { return cancelada_.load(); }

private:
    const std::atomic<bool>& cancelada_;
};

/*
 * Lends the calling thread's reserve or a private array; destruction only clears the in-use flag,
 * leaving the bytes for the next borrower.
 */
#include "analysis/BytesPrestados.h"

#include <array>

namespace {

constexpr std::size_t kMaximoReservado = std::size_t{64} << 20;

struct Reserva {
    std::vector<std::uint8_t> bytes;
    bool enUso = false;
};

Reserva& ReservaDe(UsoBytes uso) {
    // Indexed by the UsoBytes value, so the size must cover every enumerator.
    thread_local std::array<Reserva, 2> reservas;
    return reservas[static_cast<std::size_t>(uso)];
}

}  // namespace

BytesPrestados::BytesPrestados(UsoBytes uso, std::size_t tamano) {
    Reserva& reserva = ReservaDe(uso);
    if (reserva.enUso || tamano > kMaximoReservado) {
        propios_.assign(tamano, 0);
        bytes_ = propios_;
        return;
    }
    // Resized before the flag is set, so a failed allocation does not leave the reserve marked as
    // lent.
    if (reserva.bytes.size() < tamano) reserva.bytes.resize(tamano, 0);
    reserva.enUso = true;
    prestado_ = &reserva.enUso;
    bytes_ = {reserva.bytes.data(), tamano};
}

BytesPrestados::~BytesPrestados() {
    if (prestado_ != nullptr) *prestado_ = false;
}

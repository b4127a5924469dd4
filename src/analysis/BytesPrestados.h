#pragma once
// A byte array borrowed from a reserve that each thread keeps per use. The analysis
// needs buffer-sized arrays on every run; taking fresh ones from the system (zeroed,
// page by page) cost more than the tracing itself, so each thread keeps the last one.
//
// Contents: zero the first time and in any part that grew; otherwise as the previous
// borrower of the same use on this thread left them. A second borrower of a use still
// lent out, and any request above 64 MiB, gets a private zeroed array instead, so
// reserves never hold more than that per thread and use.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

enum class UsoBytes { kBlancoYNegro, kMarcasTrazado };

class BytesPrestados {
public:
    BytesPrestados(UsoBytes uso, std::size_t tamano);
    ~BytesPrestados();
    BytesPrestados(const BytesPrestados&) = delete;
    BytesPrestados& operator=(const BytesPrestados&) = delete;

    std::span<std::uint8_t> Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> propios_;
    bool* prestado_ = nullptr;  // the reserve's in-use flag, when borrowed from it
    std::span<std::uint8_t> bytes_;
};

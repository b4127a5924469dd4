#pragma once
// The rows of a COPY ... TO STDOUT (FORMAT binary), taken in the pieces the
// server sends them in: the binary format carries a bytea as its bytes and an
// integer as its two, four or eight bytes in network order, with no
// hexadecimal, no escapes and no digits to parse.
//
// Each tuple's fields are handed over as a FilaCruda in the reader's shape:
// text and bytea columns as their bytes, integer columns decoded. A piece may
// end in the middle of a tuple; the rest waits for the next piece.

#include <cstddef>
#include <string>
#include <string_view>

#include "db/FilaCruda.h"

class CCopiaBinaria {
public:
    // REQUIRES: alLeer outlives this object.
    CCopiaBinaria(FormaFilas forma, const AlLeerFila& alLeer);

    // Reads one more piece of the stream, calling alLeer for each tuple it
    // completes. Throws soci::soci_error when the stream is not a binary copy
    // of rows of this shape.
    void Leer(std::string_view trozo);
    // Throws soci::soci_error when the stream stopped before its trailer.
    void Terminar() const;

private:
    // Reads what it can of datos; returns the bytes used.
    std::size_t LeerCabecera(std::string_view datos);
    std::size_t LeerTuplas(std::string_view datos);
    // Reads the tuple at the start of datos; returns its size, 0 when datos
    // does not hold all of it.
    std::size_t LeerTupla(std::string_view datos);
    std::size_t Consumir(std::string_view datos);

    FormaFilas forma_;
    const AlLeerFila& alLeer_;
    FilaCruda fila_;
    std::string resto_;  // the start of a tuple or header a piece left unfinished
    bool cabecera_ = false;
    bool terminada_ = false;
};

#pragma once
// One failure value for every layer boundary, in the manner of a status: the
// kind of failure (causa), the text the user reads with its icon (mensaje),
// and the database's own text when a statement failed (detalle). Operations
// return it, never show or throw it: one with nothing else to give returns
// std::optional<FalloOperacion> (nullopt: done), one with a value
// std::variant<T, FalloOperacion>. Each front end shows `mensaje` its own way; the
// command line picks its exit status from `causa` and `falloDeLaBase`.

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "settings/Mensaje.h"

enum class CausaFallo {
    Cancelada,    // the caller cancelled it
    Valor,        // a typed point value out of its range
    Analisis,     // the example could not be analysed
    Traduccion,   // a query the fuzzy SQL server could not translate
    BaseDeDatos,  // the database refused a step
    Ocupada,      // another search holds the working tables (SQL executor)
    Otra,         // memory, or anything unforeseen
    Rechazada,    // what was asked breaks a rule (a name, a sigma, a duplicate)
};

struct FalloOperacion {
    CausaFallo causa = CausaFallo::Otra;
    Mensaje mensaje;  // the system's text, with the icon a dialog shows it with
    // The database's own text of the statement that failed; empty when no
    // statement did. The user's text may quote it already: this one is for
    // logs and machine output.
    std::string detalle = {};
    // The database itself failed (busy, read-only, full, lost; ODatabase::
    // FalloDeLaBase of the connection the step ran on), not the request.
    bool falloDeLaBase = false;
};

// A refusal of what was asked, with the system's text.
inline FalloOperacion FalloRechazo(Mensaje mensaje) {
    return FalloOperacion{CausaFallo::Rechazada, std::move(mensaje), "", false};
}

// The value of an operation, or `otro` when it failed: for a view that shows
// nothing of what could not be read, where another step reports the failure.
template <class T>
T ValorO(std::variant<T, FalloOperacion> resultado, T otro) {
    if (auto* valor = std::get_if<T>(&resultado)) return std::move(*valor);
    return otro;
}

// The value of an operation, or nullopt when it failed: the same, for a view
// that tells "nothing" apart.
template <class T>
std::optional<T> ValorOpcional(std::variant<T, FalloOperacion> resultado) {
    if (auto* valor = std::get_if<T>(&resultado)) return std::move(*valor);
    return std::nullopt;
}

// The first of these results that is a failure; nullptr when none is.
template <class... T>
const FalloOperacion* PrimerFallo(const std::variant<T, FalloOperacion>&... resultados) {
    const FalloOperacion* primero = nullptr;
    ((primero = primero ? primero : std::get_if<FalloOperacion>(&resultados)), ...);
    return primero;
}

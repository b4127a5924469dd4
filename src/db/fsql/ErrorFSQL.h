#pragma once
// Failures of the fuzzy SQL server: a number, the 1-based character position
// in the FSQL text where the fault was found (0 when it has none) and a
// Spanish message that names that position.

#include <cstddef>
#include <string>

enum class CodigoFSQL : int {
    kCorrecto = 0,
    kLexico = 1,            // a character or literal the language does not have
    kSintaxis = 2,          // tokens in an order the grammar does not allow
    kTablaDesconocida = 3,  // FROM names a table the database does not hold
    kAtributoDesconocido = 4,
    kAtributoNoDifuso = 5,  // FEQ on an attribute without a margin in FAM
    kAtributoAmbiguo = 6,   // unqualified column present in two FROM tables
    kUsoNoValido = 7,       // CDEG(*) in WHERE, threshold outside [0,1], ...
    kMetadatos = 8,         // the database could not describe its tables
    kTraduccionLarga = 9,   // a token of the translation exceeds one piece
    kAlmacenamiento = 10,   // the translation could not be stored
};

struct ErrorFSQL {
    CodigoFSQL codigo = CodigoFSQL::kCorrecto;
    std::size_t posicion = 0;  // 1-based; 0 = no position
    std::string mensaje;

    bool Hay() const { return codigo != CodigoFSQL::kCorrecto; }
    int Numero() const { return static_cast<int>(codigo); }
};

// "Error FSQL <n> en la posición <p>: <detalle>" (without the position part
// when posicion is 0).
ErrorFSQL CrearErrorFSQL(CodigoFSQL codigo, std::size_t posicion, const std::string& detalle);

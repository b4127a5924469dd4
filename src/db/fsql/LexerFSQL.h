#pragma once
// Splits FSQL text into tokens. Keywords are identifiers; the parser tells
// them apart. Blanks and comments (-- to end of line, /* ... */) separate
// tokens and leave no trace.

#include <cstddef>
#include <string>
#include <vector>

#include "db/fsql/ErrorFSQL.h"

enum class TipoToken { kIdentificador, kNumero, kTexto, kSimbolo, kFin };

struct TokenFSQL {
    TipoToken tipo = TipoToken::kFin;
    std::string texto;         // identifier as written, number as written,
                               // string value without quotes, or the symbol
    std::size_t posicion = 0;  // 1-based character position of its first char
};

// Longest FSQL text accepted; the system's largest query is a few kilobytes.
inline constexpr std::size_t kLongitudMaximaFSQL = 1'000'000;

// Fills tokens (ending with one kFin token) and returns no error, or the
// first lexical fault: unterminated literal or comment, NUL byte, a character
// outside the language, a text longer than kLongitudMaximaFSQL.
ErrorFSQL AnalizarLexico(const std::string& fsql, std::vector<TokenFSQL>* tokens);

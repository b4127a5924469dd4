#pragma once
// Recursive-descent parser of FSQL:
//
//   consulta  := SELECT [DISTINCT|ALL] elemento {, elemento} FROM tabla {, tabla}
//                [WHERE condicion] [GROUP BY expr {, expr}]
//                [ORDER BY expr [ASC|DESC] {, ...}] [;]
//   elemento  := * | expr [[AS] alias]          tabla := nombre [[AS] alias]
//   condicion := o ;  o := y {OR y} ;  y := no {AND no} ;  no := NOT no | pred
//   pred      := suma [op suma | FEQ [-]numero THOLD numero | IS [NOT] NULL]
//   suma      := prod {(+|-|'||') prod} ;  prod := unario {(*|/) unario}
//   unario    := (-|+) unario | numero | 'texto' | NULL | [t.]columna
//              | funcion ( args ) | CDEG(*) | ( condicion )
//
// Conditions and values are parsed alike and then checked for their place.
// Nesting is limited so that no input can exhaust the stack.

#include <string>
#include <vector>

#include "db/fsql/AstFSQL.h"
#include "db/fsql/ErrorFSQL.h"
#include "db/fsql/LexerFSQL.h"

inline constexpr int kProfundidadMaximaFSQL = 200;

// REQUIRES: tokens end with a kFin token (as AnalizarLexico leaves them).
ErrorFSQL AnalizarSintaxis(const std::vector<TokenFSQL>& tokens, ConsultaFSQL* consulta);

// Lexer and parser together.
ErrorFSQL AnalizarFSQL(const std::string& fsql, ConsultaFSQL* consulta);

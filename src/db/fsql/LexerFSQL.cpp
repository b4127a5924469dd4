/*
 * Turns FSQL text into tokens in a single left-to-right pass. AnalizarLexico checks the length and
 * hands the text to a Lexer, which alternates between skipping separators and reading one token
 * chosen by its first character. All its readers advance the same index, i_, and the first error
 * ends the pass. Keywords get no special treatment here.
 */
#include "db/fsql/LexerFSQL.h"

#include <fmt/format.h>

#include <cctype>

namespace {

bool EsInicioIdentificador(char c) {
    // The cast matters because a negative char, such as a UTF-8 byte, is undefined input for
    // isalpha.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool EsParteIdentificador(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#';
}

bool EsDigito(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Serves one pass over one text. i_ is the 0-based index of the next unread byte, so reported
// positions are i_ + 1.
class Lexer {
public:
    explicit Lexer(const std::string& texto) : t_(texto) {}

    ErrorFSQL Ejecutar(std::vector<TokenFSQL>* tokens) {
        while (true) {
            // Separators are skipped before the end test, so trailing blanks or comments do not
            // start a token.
            if (ErrorFSQL e = SaltarSeparadores(); e.Hay()) return e;
            if (i_ >= t_.size()) break;
            TokenFSQL token;
            token.posicion = i_ + 1;
            if (ErrorFSQL e = LeerToken(&token); e.Hay()) return e;
            tokens->push_back(std::move(token));
        }
        // The default type is already kFin. Its position is one past the last byte, which lets a
        // fault at the end of the text be located.
        TokenFSQL fin;
        fin.posicion = t_.size() + 1;
        tokens->push_back(fin);
        return {};
    }

private:
    // Past the end this gives '\0', so readers can look ahead without a bounds check. A real NUL
    // looks the same, which is why LeerTexto tests i_ itself.
    char Actual() const { return i_ < t_.size() ? t_[i_] : '\0'; }
    char Siguiente() const { return i_ + 1 < t_.size() ? t_[i_ + 1] : '\0'; }

    ErrorFSQL SaltarSeparadores() {
        while (i_ < t_.size()) {
            const char c = t_[i_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++i_;
            } else if (c == '-' && Siguiente() == '-') {
                while (i_ < t_.size() && t_[i_] != '\n') ++i_;
            } else if (c == '/' && Siguiente() == '*') {
                // Kept so that an unclosed comment is reported where it opens.
                const std::size_t inicio = i_;
                const std::size_t cierre = t_.find("*/", i_ + 2);
                if (cierre == std::string::npos)
                    return CrearErrorFSQL(CodigoFSQL::kLexico, inicio + 1, "comentario sin cerrar");
                i_ = cierre + 2;
            } else {
                // A single '-' or '/' also stops here and is read as a symbol.
                break;
            }
        }
        return {};
    }

    ErrorFSQL LeerToken(TokenFSQL* token) {
        const char c = Actual();
        if (EsInicioIdentificador(c)) return LeerIdentificador(token);
        // A dot starts a number only when a digit follows: ".5" is one token, while the dot in
        // "a.b" is a symbol.
        if (EsDigito(c) || (c == '.' && EsDigito(Siguiente()))) return LeerNumero(token);
        if (c == '\'') return LeerTexto(token);
        return LeerSimbolo(token);
    }

    ErrorFSQL LeerIdentificador(TokenFSQL* token) {
        const std::size_t inicio = i_;
        while (i_ < t_.size() && EsParteIdentificador(t_[i_])) ++i_;
        token->tipo = TipoToken::kIdentificador;
        token->texto = t_.substr(inicio, i_ - inicio);
        return {};
    }

    void SaltarDigitos() {
        while (i_ < t_.size() && EsDigito(t_[i_])) ++i_;
    }

    // digits [. digits] [e [+-] digits], or . digits [exponent]
    ErrorFSQL LeerNumero(TokenFSQL* token) {
        const std::size_t inicio = i_;
        SaltarDigitos();
        // Digits after the dot are optional, so "12." is a complete number.
        if (Actual() == '.') {
            ++i_;
            SaltarDigitos();
        }
        if (Actual() == 'e' || Actual() == 'E') {
            ++i_;
            if (Actual() == '+' || Actual() == '-') ++i_;
            if (!EsDigito(Actual()))
                return CrearErrorFSQL(CodigoFSQL::kLexico, inicio + 1, "exponente sin dígitos");
            SaltarDigitos();
        }
        // "12abc" is an error here; otherwise it would split silently into a number and an
        // identifier.
        if (EsParteIdentificador(Actual()))
            return CrearErrorFSQL(CodigoFSQL::kLexico, inicio + 1, "número mal formado");
        token->tipo = TipoToken::kNumero;
        token->texto = t_.substr(inicio, i_ - inicio);
        return {};
    }

    // '...' with '' standing for one quote.
    ErrorFSQL LeerTexto(TokenFSQL* token) {
        const std::size_t inicio = i_;
        ++i_;
        std::string valor;
        while (true) {
            if (i_ >= t_.size())
                return CrearErrorFSQL(CodigoFSQL::kLexico, inicio + 1,
                                      "literal de texto sin cerrar");
            const char c = t_[i_++];
            // i_ has already moved past c, so it equals the 1-based position of c and needs no +
            // 1.
            if (c == '\0')
                return CrearErrorFSQL(CodigoFSQL::kLexico, i_, "carácter nulo en un literal");
            if (c == '\'') {
                // A quote followed by another is skipped once and stored once: 'it''s' yields
                // it's, and '' alone yields an empty string.
                if (Actual() != '\'') break;
                ++i_;
            }
            valor.push_back(c);
        }
        token->tipo = TipoToken::kTexto;
        token->texto = std::move(valor);
        return {};
    }

    ErrorFSQL LeerSimbolo(TokenFSQL* token) {
        static const char* const kDobles[] = {"<=", ">=", "<>", "!=", "||"};
        token->tipo = TipoToken::kSimbolo;
        // Pairs are tried first, or "<=" would come out as "<" and "=". '!' and '|' are accepted
        // only in pairs, since kSimples lacks them.
        for (const char* doble : kDobles) {
            if (Actual() == doble[0] && Siguiente() == doble[1]) {
                token->texto = doble;
                i_ += 2;
                return {};
            }
        }
        static const std::string kSimples = "(),.*+-/=<>;";
        const char c = Actual();
        if (kSimples.find(c) == std::string::npos || c == '\0') {
            const unsigned char u = static_cast<unsigned char>(c);
            // An unprintable byte is shown in hexadecimal. In the C locale a UTF-8 "ñ" is reported
            // by its first byte, as \xC3.
            const std::string mostrado =
                std::isprint(u) ? std::string(1, c) : fmt::format("\\x{:02X}", u);
            return CrearErrorFSQL(CodigoFSQL::kLexico, i_ + 1,
                                  fmt::format("carácter no válido '{}'", mostrado));
        }
        token->texto = std::string(1, c);
        ++i_;
        return {};
    }

    // A reference, so the text must outlive the Lexer; tokens hold their own copies.
    const std::string& t_;
    std::size_t i_ = 0;
};

}  // namespace

ErrorFSQL AnalizarLexico(const std::string& fsql, std::vector<TokenFSQL>* tokens) {
    // Old tokens never mix with new ones. After an error the vector may still hold those read
    // before the fault.
    tokens->clear();
    if (fsql.size() > kLongitudMaximaFSQL)
        return CrearErrorFSQL(CodigoFSQL::kLexico, kLongitudMaximaFSQL + 1,
                              "consulta demasiado larga");
    return Lexer(fsql).Ejecutar(tokens);
}

#pragma once
// The few SQL forms the translation writes differently per backend. One
// implementation per backend, in its folder (db/sqlite, db/postgresql); a
// connection gives its own through CDialecto::Fsql().

#include <optional>
#include <string>
#include <vector>

class DialectoFSQL {
public:
    virtual ~DialectoFSQL() = default;
    // Row-wise minimum / maximum of two or more values.
    virtual std::string Minimo(const std::vector<std::string>& valores) const = 0;
    virtual std::string Maximo(const std::vector<std::string>& valores) const = 0;
    // Maximum of 0 and a degree that may be NULL, never NULL itself.
    virtual std::string GradoPositivo(const std::string& grado) const = 0;
    // The element of a list of constants chosen by a 1-based integer index
    // (NULL for an index outside it), or nullopt when the backend has no
    // cheaper form than a CASE.
    virtual std::optional<std::string> ElementoDeLista(const std::vector<std::string>& valores,
                                                       const std::string& indice) const = 0;
    // A test equal to "clave IN (desde, desde + 1, ..., hasta)" for a column of
    // the declared type `tipo`, as one range check; nullopt when the type does
    // not make the two equal. The bounds come written as SQL integers.
    virtual std::optional<std::string> EnRangoEntero(const std::string& clave,
                                                     const std::string& tipo,
                                                     const std::string& desde,
                                                     const std::string& hasta) const = 0;
    virtual std::string Modulo(const std::string& a, const std::string& b) const = 0;
    // A plain decimal ("70", "-2.5") as a double precision value.
    virtual std::string LiteralReal(const std::string& decimal) const = 0;
    // A string literal that reads back as exactly `valor`, whatever it holds.
    virtual std::string LiteralTexto(const std::string& valor) const = 0;
};

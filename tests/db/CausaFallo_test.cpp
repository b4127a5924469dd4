// The common causes of database failures, in Spanish, from each backend's
// numbers and texts, with the database's own text kept as a detail.

#include "db/CausaFallo.h"

#include <gtest/gtest.h>

#include "db/ODatabase.h"
#include "db/TextosFallo.h"
#include "db/postgresql/CDialectoPostgresql.h"
#include "db/postgresql/Sqlstate.h"
#include "db/sqlite/CDialectoSqlite.h"

namespace {

// One failure as a backend reports it, and a fragment that the Spanish explanation must contain.
struct Caso {
    const char* backend;
    long numero;
    const char* texto;
    const char* causa;  // nullptr: none of the common causes
};

// PostgreSQL's SQLSTATE numbers as the connection layer records them.
long Sqlstate(const char* estado) { return 1000000 + std::stol(estado, nullptr, 36); }

// Each backend's failure table is read through its dialect.
const CDialecto& Dialecto(const std::string& backend) {
    // The dialects are static so that the returned reference stays valid after the call. Any name
    // other than "postgresql" gets the SQLite one.
    static const CDialectoSqlite sqlite;
    static const CDialectoPostgresql postgresql;
    if (backend == "postgresql") return postgresql;
    return sqlite;
}

class CausaFalloTest : public testing::TestWithParam<Caso> {};

TEST_P(CausaFalloTest, NombraLaCausaEnEspanol) {
    const Caso& c = GetParam();
    const auto causa = Dialecto(c.backend).CausaFallo(c.numero, c.texto);
    if (c.causa == nullptr) {
        // The streamed value is evaluated only when the expectation fails, which is just when
        // causa holds something, so the dereference never meets an empty optional.
        EXPECT_FALSE(causa.has_value()) << *causa;
        return;
    }
    // This must be an ASSERT: it leaves the test before the next line dereferences an empty
    // result.
    ASSERT_TRUE(causa.has_value()) << c.texto;
    // Only a fragment is searched for, so the sentence around it can be reworded without touching
    // the table.
    EXPECT_NE(causa->find(c.causa), std::string::npos) << *causa;
}

// SQLite's extended codes keep the primary code in their low byte: 517 is 5 + 2 * 256, so it
// counts as busy, and 778 is 10 + 3 * 256, an input/output error. Rows with number 0 have only
// their text to go by. Number 57014 appears twice because the text alone tells a user's
// cancellation from a timeout. Rows with nullptr guard the other side: an ordinary SQL error, such
// as a missing table, must not be given one of the common causes.
INSTANTIATE_TEST_SUITE_P(
    Casos, CausaFalloTest,
    testing::Values(
        Caso{"sqlite", 5, "database is locked", "ocupada"},
        Caso{"sqlite", 517, "database is locked", "ocupada"},  // SQLITE_BUSY_SNAPSHOT
        Caso{"sqlite", 8, "attempt to write a readonly database", "solo lectura"},
        Caso{"sqlite", 13, "database or disk is full", "disco está lleno"},
        Caso{"sqlite", 778, "disk I/O error", "entrada/salida"},  // SQLITE_IOERR_WRITE
        Caso{"sqlite", 26, "file is not a database", "dañado"},
        Caso{"sqlite", 0, "no es una base de datos SQLite: file is not a database", "dañado"},
        Caso{"sqlite", 0, "busy timeout: database is locked", "ocupada"},
        Caso{"sqlite", 1, "no such table: Fotos", nullptr},
        Caso{"postgresql", 53100, "could not extend file", "disco está lleno"},
        Caso{"postgresql", 25006, "cannot execute INSERT in a read-only transaction",
             "solo lectura"},
        Caso{"postgresql", 57014, "canceling statement due to user request", "cancelada"},
        Caso{"postgresql", 57014, "canceling statement due to statement timeout", "tiempo máximo"},
        Caso{"postgresql", 0, "server does not support SSL, but SSL was required",
             "no admite conexiones cifradas"},
        Caso{"postgresql", 0, "SSL error: certificate verify failed", "conexión cifrada"},
        Caso{"postgresql", 0, "root certificate file \"/x/root.crt\" does not exist",
             "conexión cifrada"},
        Caso{"postgresql", Sqlstate("55P03"), "could not obtain lock", "ocupada"},
        Caso{"postgresql", Sqlstate("57P01"), "terminating connection", "perdido la conexión"},
        Caso{"postgresql", ODatabase::kErrorSinPrincipal, "server closed the connection",
             "la base de datos principal no responde"},
        Caso{"postgresql", 58000, "server closed the connection unexpectedly",
             "perdido la conexión"},
        Caso{"postgresql", 0, "fe_sendauth: no password supplied", "TRAZALIA_DB_PASSWORD"},
        Caso{"postgresql", 0, "FATAL:  password authentication failed for user \"u\"",
             "contraseña"},
        Caso{"postgresql", 0,
             "connection to server at \"127.0.0.1\", port 1 failed: Connection "
             "refused",
             "No se puede conectar con el servidor"},
        Caso{"postgresql", Sqlstate("42P01"), "relation \"fotos\" does not exist", nullptr}));

TEST(NumeroSqlstate, CadaCodigoSuNumero) {
    // A code made only of digits is its own number, at most 99999. One with letters is read in
    // base 36 and moved up by 1000000, so the two kinds can't collide: 55P03 is 8663763 in base 36
    // and becomes 9663763.
    EXPECT_EQ(NumeroSqlstate("53100"), 53100);
    EXPECT_EQ(NumeroSqlstate("55P03"), Sqlstate("55P03"));
    // An empty code, the success code 00000 and a malformed code all give the same "no code"
    // value, so callers have one case to test for.
    EXPECT_EQ(NumeroSqlstate(""), kSinSqlstate);
    EXPECT_EQ(NumeroSqlstate("00000"), kSinSqlstate);
    EXPECT_EQ(NumeroSqlstate("5x!"), kSinSqlstate);
}

TEST(ExplicarFallo, LaCausaVaPrimeroYElTextoDeLaBaseComoDetalle) {
    // A recognised cause comes first, then a line break and the database's text after "Detalle: ".
    EXPECT_EQ(ExplicarFallo(Dialecto("sqlite"), 5, "database is locked"),
              "La base de datos está ocupada: otra conexión la tiene bloqueada. Inténtelo más "
              "tarde.\nDetalle: database is locked");
    // Without a recognised cause a general sentence takes its place, and the detail keeps the same
    // form.
    EXPECT_EQ(ExplicarFallo(Dialecto("sqlite"), 1, "near \"x\": syntax error"),
              "Error de la base de datos.\nDetalle: near \"x\": syntax error");
    // Our own texts are Spanish already.
    EXPECT_EQ(ExplicarFallo(Dialecto("sqlite"), ODatabase::kErrorSinConexion,
                            "No hay conexión con la base de datos."),
              "No hay conexión con la base de datos.");
}

}  // namespace

// Each front end's next step goes right after every sentence that says the
// database is damaged, before any detail; other texts stay as they are.
TEST(ConPasoTrasDano, VaTrasCadaFraseDeDano) {
    // The step is passed without a leading space; the expected texts show that the function adds
    // it.
    const std::string paso = "Haga X.";
    const std::string corrupta = kFalloCorrupta, posible = kFalloPosibleDano;
    // The cases cover a damage sentence alone, before a detail, after other text and twice in one
    // message, where both places must get the step. A busy message and an empty text come back
    // unchanged.
    const struct {
        std::string texto, esperado;
    } casos[] = {
        {corrupta, corrupta + " Haga X."},
        {corrupta + "\nDetalle: malformed", corrupta + " Haga X.\nDetalle: malformed"},
        {"Fila imposible. " + posible, "Fila imposible. " + posible + " Haga X."},
        {corrupta + "\n" + corrupta, corrupta + " Haga X.\n" + corrupta + " Haga X."},
        {kFalloOcupada, kFalloOcupada},
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(ConPasoTrasDano(c.texto, paso), c.esperado) << c.texto;
}

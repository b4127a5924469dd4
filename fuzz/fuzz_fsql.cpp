// libFuzzer target over the fuzzy SQL compiler: any text must either fail
// with an error that names a position inside the text, or translate into SQL
// whose structure no literal can change (no statement separator or comment
// outside a literal, every literal closed) and that splits into pieces that
// reassemble exactly.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "db/fsql/CompiladorFSQL.h"
#include "db/fsql/TrozosFSQL.h"
#include "db/postgresql/DialectoFSQLPostgresql.h"
#include "db/sqlite/DialectoFSQLSqlite.h"

namespace {

void Fallo() { __builtin_trap(); }

// Walks the SQL the way the backend's tokenizer does for quotes: '' and ""
// double, and inside PostgreSQL's E'...' a backslash takes the next byte.
void ComprobarEstructura(const std::string& sql) {
    char comilla = '\0';
    bool escape = false;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        const char s = i + 1 < sql.size() ? sql[i + 1] : '\0';
        if (comilla != '\0') {
            if (escape && c == '\\') {
                ++i;
            } else if (c == comilla) {
                if (s == comilla)
                    ++i;
                else
                    comilla = '\0';
            }
            continue;
        }
        if (c == '\'' || c == '"') {
            comilla = c;
            escape = c == '\'' && i > 0 && sql[i - 1] == 'E';
        } else if (c == ';' || (c == '-' && s == '-') || (c == '/' && s == '*')) {
            Fallo();
        }
    }
    if (comilla != '\0') Fallo();
}

void ComprobarTrozos(const std::string& sql) {
    std::vector<std::string> trozos;
    if (!PartirEnTrozos(sql, 64, &trozos)) return;
    std::string unido;
    for (const std::string& t : trozos) {
        if (t.empty() || t.size() > 64) Fallo();
        unido += " " + t;
    }
    if (unido != " " + sql) Fallo();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t tamano) {
    static CCatalogoMemoria catalogo = CatalogoTrazalia();
    static const DialectoFSQLSqlite sqlite;
    static const DialectoFSQLPostgresql postgresql;
    const DialectoFSQL* const dialectos[] = {&sqlite, &postgresql};
    const std::string fsql(reinterpret_cast<const char*>(datos), tamano);
    for (const DialectoFSQL* dialecto : dialectos) {
        const TraduccionFSQL t = CompilarFSQL(fsql, catalogo, *dialecto);
        if (t.error.Hay()) {
            if (t.error.mensaje.empty() || t.error.posicion > fsql.size() + 1) Fallo();
            continue;
        }
        if (t.sql.empty()) Fallo();
        ComprobarEstructura(t.sql);
        ComprobarTrozos(t.sql);
    }
    return 0;
}

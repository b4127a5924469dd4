// The similarity query of a 25-point model over PuntoCons holding 4,000
// images x 25 points: the server's translation against hand-written SQL for
// the same result, on SQLite and (with TRAZALIA_TEST_PG) PostgreSQL. Also the
// cost of one translation: in memory, and through TraducirFSQL on the
// connection (catalog look-ups, FSQL_QUERY written and read back).

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/CDialecto.h"
#include "db/COTransaccion.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "db/fsql/CompiladorFSQL.h"
#include "db/fsql/ServidorFSQL.h"
#include "db/fsql/TraducirFSQL.h"
#include "db/sqlite/DialectoFSQLSqlite.h"
#include "tests/db/support/CBaseDatosPrueba.h"

namespace {

// Also the number of result rows that Ejecutar demands of every query.
constexpr int kImagenes = 4000;
constexpr int kPuntos = 25;

// The values one model point is compared with; its order number is not stored but passed to
// Modelo.
struct PuntoModelo {
    int curvatura, distancia, signo;
};

// Spreads the values over 0 to 100 without a random generator: order 1 gives 17, 29 and 1, and
// order 6 gives 102 % 101 = 1, 174 % 101 = 73 and 0. Every query builder calls it, so all of them
// describe the same model.
PuntoModelo Modelo(int orden) { return {orden * 17 % 101, orden * 29 % 101, orden % 2}; }

// The engine's similarity query for the model, rotation 0.
std::string ConsultaFSQL() {
    std::string fsql =
        "SELECT Nombre,AVG(CDEG(*)) * 100 AS Parec FROM Imagen,PuntoCons WHERE Nombre = INombre "
        "AND (";
    // One bracketed condition per model point, joined by OR; the first has no OR before it and
    // tests Orden last.
    for (int j = 1; j <= kPuntos; ++j) {
        const PuntoModelo m = Modelo(j);
        if (j == 1)
            fsql += fmt::format(
                "(Curvatura FEQ {} THOLD 0 AND Distancia FEQ {} THOLD 0 AND Signo FEQ {} "
                "THOLD 0 AND Orden = 1)",
                m.curvatura, m.distancia, m.signo);
        else
            fsql += fmt::format(
                " OR (Orden = {} AND Curvatura FEQ {} THOLD 0 AND Distancia FEQ {} "
                "THOLD 0 AND Signo FEQ {} THOLD 0)",
                j, m.curvatura, m.distancia, m.signo);
    }
    return fsql + ") GROUP BY Nombre ORDER BY Nombre";
}

// SQL for the degree to which a row matches model point j: the lowest of three degrees, each
// falling in a straight line from 1 at equality to 0. Point 1 has curvature 17, so a row with 52
// gets 1 - 35 / 70 = 0.5; with the other two values equal, the result is 0.5. Signo drops to 0 at
// a difference of 1.
std::string Grado(const std::string& backend, int j) {
    const PuntoModelo m = Modelo(j);
    const bool pg = backend == "postgresql";
    // Makes the divisor a floating-point number; with integers 35 / 70 would be 0 and partial
    // degrees would be lost.
    const std::string real = pg ? "::float8" : ".0";
    // With several arguments min and max are scalar functions in SQLite, while PostgreSQL has only
    // the aggregates under those names and needs LEAST and GREATEST. The outer 0 keeps differences
    // beyond the margin from going negative.
    return fmt::format(
        "{}({}(0, 1 - abs(Curvatura - {}) / 70{}), {}(0, 1 - abs(Distancia - {}) / 70{}), "
        "{}(0, 1 - abs(Signo - {}) / 1{}))",
        pg ? "LEAST" : "min", pg ? "GREATEST" : "max", m.curvatura, real, pg ? "GREATEST" : "max",
        m.distancia, real, pg ? "GREATEST" : "max", m.signo, real);
}

// Hand-written: one CASE on Orden, the join kept, no NULL in the data.
std::string AManoCase(const std::string& backend) {
    std::string sql = "SELECT Nombre, AVG(CASE Orden";
    for (int j = 1; j <= kPuntos; ++j) sql += fmt::format(" WHEN {} THEN {}", j, Grado(backend, j));
    // The CASE has no ELSE, so an order outside the model would give NULL; the BETWEEN removes
    // such rows before they are grouped.
    return sql + fmt::format(
                     " END) * 100 AS Parec FROM Imagen, PuntoCons WHERE Nombre = INombre "
                     "AND Orden BETWEEN 1 AND {} GROUP BY Nombre ORDER BY Nombre",
                     kPuntos);
}

// Hand-written: the model as a VALUES table joined on Orden.
std::string AManoModelo(const std::string& backend) {
    // One row per model point, in the column order o, c, d, s that the WITH clause names.
    std::vector<std::string> filas;
    for (int j = 1; j <= kPuntos; ++j) {
        const PuntoModelo m = Modelo(j);
        filas.push_back(fmt::format("({}, {}, {}, {})", j, m.curvatura, m.distancia, m.signo));
    }
    const bool pg = backend == "postgresql";
    const std::string mn = pg ? "LEAST" : "min", mx = pg ? "GREATEST" : "max";
    const std::string real = pg ? "::float8" : ".0";
    // The inner join on the order number drops points that have no model row, which is the part
    // BETWEEN plays in the other hand-written queries.
    return fmt::format(
        "WITH m(o, c, d, s) AS (VALUES {}) SELECT Nombre, AVG({}({}(0, 1 - abs(p.Curvatura - m.c) "
        "/ "
        "70{}), {}(0, 1 - abs(p.Distancia - m.d) / 70{}), {}(0, 1 - abs(p.Signo - m.s) / 1{}))) * "
        "100 "
        "AS Parec FROM Imagen JOIN PuntoCons p ON Nombre = p.INombre JOIN m ON m.o = p.Orden "
        "GROUP BY Nombre ORDER BY Nombre",
        fmt::join(filas, ", "), mn, mx, real, mx, real, mx, real);
}

// Hand-written, PostgreSQL only: each model value picked from a constant array
// by Orden, no NULL checks.
std::string AManoLista(const std::string&) {
    // Filled in the order of j from 1. PostgreSQL arrays also start at 1, so Orden serves as the
    // index without any shift.
    std::vector<int> c, d, sg;
    for (int j = 1; j <= kPuntos; ++j) {
        const PuntoModelo m = Modelo(j);
        c.push_back(m.curvatura);
        d.push_back(m.distancia);
        sg.push_back(m.signo);
    }
    return fmt::format(
        "SELECT Nombre, AVG(LEAST(GREATEST(0, 1 - abs(Curvatura - (ARRAY[{}])[Orden]) / "
        "70::float8), "
        "GREATEST(0, 1 - abs(Distancia - (ARRAY[{}])[Orden]) / 70::float8), "
        "GREATEST(0, 1 - abs(Signo - (ARRAY[{}])[Orden]) / 1::float8))) * 100 AS Parec "
        "FROM Imagen, PuntoCons WHERE Nombre = INombre AND Orden BETWEEN 1 AND {} "
        "GROUP BY Nombre ORDER BY Nombre",
        fmt::join(c, ", "), fmt::join(d, ", "), fmt::join(sg, ", "), kPuntos);
}

// One database per backend, filled once for every benchmark.
struct Coleccion {
    // Declared before db, so it is destroyed after it: the connection goes first and the test
    // database afterwards.
    std::unique_ptr<CBaseDatosPrueba> base;
    ODatabase db;
    // The translated model query, produced once by Abrir and then run by BM_Traducida.
    std::string traduccion;
    // Stays false until opening, filling and translating have all worked; Abrir reads it to
    // recognise an earlier failure.
    bool lista = false;
};

// Inserts every image with its points in one transaction. The first failed statement returns false
// without reaching Commit.
bool Llenar(ODatabase& db) {
    COTransaccion t(db);
    for (int i = 0; i < kImagenes; ++i) {
        if (db.ExecuteSQL(fmt::format("INSERT INTO Imagen VALUES ('img{:05}', {}, 1000, 0, 'G')", i,
                                      kPuntos)) != 0)
            return false;
        std::vector<std::string> filas;
        // The first value numbers the points without repeats across images: image 0 takes 1 to 25
        // and image 1 takes 26 to 50. The others follow from i and j, so each backend gets the
        // same data.
        for (int j = 1; j <= kPuntos; ++j)
            filas.push_back(fmt::format("({}, {}, {}, {}, {}, 'img{:05}')", i * kPuntos + j,
                                        (i + j) % 2, (i * 11 + j * 5) % 101, (i * 7 + j * 13) % 101,
                                        j, i));
        if (db.ExecuteSQL(fmt::format("INSERT INTO PuntoCons VALUES {}", fmt::join(filas, ", "))) !=
            0)
            return false;
    }
    // ANALYZE comes after the commit, so that the query planner has statistics of the full tables.
    return t.Commit() == 0 && db.ExecuteSQL("ANALYZE") == 0;
}

// Emptied before main returns: dropping the PostgreSQL test schema needs a
// connection, which static destructors at exit can no longer make.
std::map<std::string, std::unique_ptr<Coleccion>>& Colecciones() {
    static std::map<std::string, std::unique_ptr<Coleccion>> colecciones;
    return colecciones;
}

// Gives the collection of a backend, building it on first use, or nullptr if it cannot be used.
// The pointer stays valid until main empties the map.
Coleccion* Abrir(const std::string& backend) {
    // A reference to the slot in the map, so the assignments below are kept for later calls.
    auto& c = Colecciones()[backend];
    // A collection that failed stays in the map with lista false; later benchmarks on that backend
    // give up at once instead of trying again.
    if (c) return c->lista ? c.get() : nullptr;
    c = std::make_unique<Coleccion>();
    c->base = std::make_unique<CBaseDatosPrueba>(backend);
    // Evaluated in order: nothing is opened on a missing backend, and nothing is inserted without
    // the schema.
    if (!c->base->Disponible() || c->base->AbrirConEsquema(c->db) != 0 || !Llenar(c->db))
        return nullptr;
    InstalarServidorFSQL(c->db);
    c->lista = TraducirFSQL(c->db, ConsultaFSQL(), &c->traduccion);
    return c->lista ? c.get() : nullptr;
}

// Times one query from opening to the last row. The callback supplies the text, either the stored
// translation or SQL written for the backend, and is called before the timing starts.
void Ejecutar(benchmark::State& estado, const std::string& backend,
              std::string (*sql)(Coleccion&, const std::string&)) {
    Coleccion* c = Abrir(backend);
    if (!c) {
        estado.SkipWithError((backend + " no disponible").c_str());
        return;
    }
    const std::string texto = sql(*c, backend);
    {
        ODynaset calentamiento;  // pages in the cache for every variant alike
        // The result is not checked here, since the timed loop opens the same text and does check
        // it.
        calentamiento.Open(c->db, texto);
    }
    double suma = 0;
    for (auto _ : estado) {
        ODynaset filas;
        if (filas.Open(c->db, texto) != 0) {
            estado.SkipWithError(filas.GetErrorText().c_str());
            return;
        }
        int n = 0;
        // Fetching and reading every row belongs to the measurement, as a database may compute
        // rows only when they are asked for.
        for (; !filas.IsEOF(); filas.MoveNext(), ++n) {
            double parec = 0;
            filas.GetFieldValue("Parec", &parec);
            suma += parec;
        }
        // The data holds every order of the model for each image, so one row per image is due;
        // another count means that the variants are not doing the same work.
        if (n != kImagenes) estado.SkipWithError("filas inesperadas");
    }
    benchmark::DoNotOptimize(suma);
}

// These four give the builders the one signature Ejecutar accepts; each ignores the argument it
// has no use for.
std::string Traducida(Coleccion& c, const std::string&) { return c.traduccion; }
std::string Case(Coleccion&, const std::string& b) { return AManoCase(b); }
std::string ModeloUnido(Coleccion&, const std::string& b) { return AManoModelo(b); }
std::string Lista(Coleccion&, const std::string& b) { return AManoLista(b); }

void BM_Traducida(benchmark::State& s, const char* b) { Ejecutar(s, b, Traducida); }
void BM_AManoCase(benchmark::State& s, const char* b) { Ejecutar(s, b, Case); }
void BM_AManoModelo(benchmark::State& s, const char* b) { Ejecutar(s, b, ModeloUnido); }
void BM_AManoLista(benchmark::State& s, const char* b) { Ejecutar(s, b, Lista); }

// Translates the same text again and again on the open connection; the collection is needed for
// its catalog, not for its rows.
void BM_TraducirFSQL(benchmark::State& estado, const char* backend) {
    Coleccion* c = Abrir(backend);
    if (!c) {
        estado.SkipWithError("no disponible");
        return;
    }
    const std::string fsql = ConsultaFSQL();
    for (auto _ : estado) {
        std::string sql;
        if (!TraducirFSQL(c->db, fsql, &sql)) estado.SkipWithError("traducción fallida");
        benchmark::DoNotOptimize(sql);
    }
}

void BM_CompilarEnMemoria(benchmark::State& estado) {
    // Catalog, text and dialect are made once outside the loop, so only the compilation is timed
    // and no database is touched.
    CCatalogoMemoria catalogo = CatalogoTrazalia();
    const std::string fsql = ConsultaFSQL();
    const DialectoFSQLSqlite dialecto;
    for (auto _ : estado) benchmark::DoNotOptimize(CompilarFSQL(fsql, catalogo, dialecto));
}

}  // namespace

BENCHMARK_CAPTURE(BM_Traducida, sqlite, "sqlite")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AManoCase, sqlite, "sqlite")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AManoModelo, sqlite, "sqlite")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Traducida, postgresql, "postgresql")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AManoCase, postgresql, "postgresql")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AManoModelo, postgresql, "postgresql")->Unit(benchmark::kMillisecond);
// No SQLite counterpart is registered, because the query relies on PostgreSQL's ARRAY syntax.
BENCHMARK_CAPTURE(BM_AManoLista, postgresql, "postgresql")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TraducirFSQL, sqlite, "sqlite")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TraducirFSQL, postgresql, "postgresql")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompilarEnMemoria)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken its own options out of argv, so whatever is left is unknown and
    // ends the program before any database is built.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Colecciones().clear();
    return 0;
}

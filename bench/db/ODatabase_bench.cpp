// Statements per second through the connection layer against the raw SQLite
// C API on the same file and settings (WAL, synchronous=NORMAL), each
// statement committed on its own: a short INSERT and the DELETE that undoes
// it, once with a bound parameter (the text repeats) and once with the number
// written into the text (every text is new), as the application builds them.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "db/CEsquema.h"
#include "db/ODatabase.h"

namespace {

// A new database file with the schema installed, alone in its own temporary folder. Each SQLite
// benchmark declares it before its connection, so that the connection is destroyed first and the
// folder removed after it.
class ArchivoPrueba {
public:
    ArchivoPrueba() {
        std::string plantilla =
            (std::filesystem::temp_directory_path() / "trazalia-bench.XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer; the name is
        // then copied into carpeta_ before plantilla goes away.
        carpeta_ = mkdtemp(plantilla.data());
        ruta_ = carpeta_ + "/bench.db";
        // This connection lives only in the constructor; the benchmarks open their own on the
        // finished file.
        ODatabase db;
        db.Open(ruta_, "", "", ODatabase::ArchivoNuevo::Crear);
        CEsquema::Instalar(db);
    }
    ~ArchivoPrueba() { std::filesystem::remove_all(carpeta_); }
    const std::string& Ruta() const { return ruta_; }

private:
    std::string carpeta_;
    std::string ruta_;
};

// Both texts have a single parameter: the raw API binds it by position, as number 1, and the layer
// by its name, ID.
const char* kInsertar = "INSERT INTO Punto (IdPunto, INombre) VALUES (:ID, 'imagen.bmp')";
const char* kBorrar = "DELETE FROM Punto WHERE IdPunto = :ID";

std::string InsertarTexto(long long id) {
    return "INSERT INTO Punto (IdPunto, INombre) VALUES (" + std::to_string(id) + ", 'imagen.bmp')";
}
std::string BorrarTexto(long long id) {
    return "DELETE FROM Punto WHERE IdPunto = " + std::to_string(id);
}

sqlite3* AbrirCrudo(const std::string& ruta) {
    sqlite3* conexion = nullptr;
    sqlite3_open(ruta.c_str(), &conexion);
    sqlite3_busy_timeout(conexion, 10000);
    // WAL mode is recorded in the database file, but synchronous and the busy timeout belong to
    // the connection and have to be set after each opening.
    sqlite3_exec(conexion, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(conexion, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    return conexion;
}

// Neither statement returns rows, so one step runs it to the end and commits it. The reset must
// follow, because SQLite refuses to bind a new value to a statement that has been stepped and not
// reset.
void Ejecutar(sqlite3_stmt* sentencia, long long id) {
    sqlite3_bind_int64(sentencia, 1, id);
    sqlite3_step(sentencia);
    sqlite3_reset(sentencia);
}

// Preparing and finalising on each call puts the cost of parsing a new text into the measured
// time.
void EjecutarTexto(sqlite3* conexion, const std::string& sql) {
    sqlite3_stmt* sentencia = nullptr;
    sqlite3_prepare_v2(conexion, sql.c_str(), static_cast<int>(sql.size()), &sentencia, nullptr);
    sqlite3_step(sentencia);
    sqlite3_finalize(sentencia);
}

// One iteration is an INSERT and a DELETE, so 1,000 iterations count as 2,000 statements.
void ContarSentencias(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * 2); }

void BM_SqliteCrudo_Parametro(benchmark::State& state) {
    ArchivoPrueba archivo;
    sqlite3* conexion = AbrirCrudo(archivo.Ruta());
    sqlite3_stmt* insertar = nullptr;
    sqlite3_stmt* borrar = nullptr;
    sqlite3_prepare_v2(conexion, kInsertar, -1, &insertar, nullptr);
    sqlite3_prepare_v2(conexion, kBorrar, -1, &borrar, nullptr);
    long long id = 0;
    for (auto _ : state) {
        // The number grows before its use and the DELETE takes the same one, so the table is as
        // small after each iteration as before it.
        Ejecutar(insertar, ++id);
        Ejecutar(borrar, id);
    }
    // The statements go before the connection: sqlite3_close fails with SQLITE_BUSY while prepared
    // statements remain.
    sqlite3_finalize(insertar);
    sqlite3_finalize(borrar);
    sqlite3_close(conexion);
    ContarSentencias(state);
}

// Shared by the SQLite and PostgreSQL runs, so that both time the same calls.
void BucleParametro(benchmark::State& state, ODatabase& db) {
    long long id = 0;
    for (auto _ : state) {
        // Set once per iteration; both statements take their number from it.
        db.GetParameters().Set("ID", ++id);
        if (db.ExecuteSQL(kInsertar) != 0 || db.ExecuteSQL(kBorrar) != 0)
            state.SkipWithError(db.GetErrorText().c_str());
    }
    ContarSentencias(state);
}

void BM_Capa_Parametro(benchmark::State& state) {
    ArchivoPrueba archivo;
    ODatabase db;
    db.Open(archivo.Ruta(), "", "");
    BucleParametro(state, db);
}

void BM_SqliteCrudo_Texto(benchmark::State& state) {
    ArchivoPrueba archivo;
    sqlite3* conexion = AbrirCrudo(archivo.Ruta());
    long long id = 0;
    for (auto _ : state) {
        EjecutarTexto(conexion, InsertarTexto(++id));
        EjecutarTexto(conexion, BorrarTexto(id));
    }
    sqlite3_close(conexion);
    ContarSentencias(state);
}

void BM_Capa_Texto(benchmark::State& state) {
    ArchivoPrueba archivo;
    ODatabase db;
    db.Open(archivo.Ruta(), "", "");
    long long id = 0;
    for (auto _ : state) {
        // The operands run from left to right, so BorrarTexto sees the number already raised by
        // the INSERT; a failed INSERT skips the DELETE.
        if (db.ExecuteSQL(InsertarTexto(++id)) != 0 || db.ExecuteSQL(BorrarTexto(id)) != 0)
            state.SkipWithError(db.GetErrorText().c_str());
    }
    ContarSentencias(state);
}

// The same loop on the PostgreSQL server named by TRAZALIA_TEST_PG, for scale.
void BM_Capa_Parametro_Postgresql(benchmark::State& state) {
    const char* servidor = std::getenv("TRAZALIA_TEST_PG");
    const char* contrasena = std::getenv("TRAZALIA_TEST_PG_PASSWORD");
    ODatabase db;
    // The order matters: without a server name nothing is opened, and without a connection no
    // table is created. The temporary table belongs to the session and vanishes with it, and it
    // hides any permanent Punto from this connection.
    if (!servidor || db.Open(servidor, "", contrasena ? contrasena : "") != 0 ||
        db.ExecuteSQL("CREATE TEMPORARY TABLE Punto (IdPunto integer, INombre text)") != 0) {
        state.SkipWithError("TRAZALIA_TEST_PG no disponible");
        return;
    }
    BucleParametro(state, db);
}

BENCHMARK(BM_SqliteCrudo_Parametro);
BENCHMARK(BM_Capa_Parametro);
BENCHMARK(BM_SqliteCrudo_Texto);
BENCHMARK(BM_Capa_Texto);
// The server does its work in another process, whose time the CPU clock of this one would miss, so
// the wall clock is used.
BENCHMARK(BM_Capa_Parametro_Postgresql)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

/*
 * Locates a benchmark collection for one engine and size, fills it on first use and hands back an
 * open connection ready for fuzzy SQL. AbrirColeccion drives the work: Destino turns engine and
 * size into a connection string, a first open reaches the store, and Llenar installs the schema
 * and generates rows if the store is empty. The connection is then closed and opened again with
 * the fuzzy SQL server installed. Failures travel back as false plus the database's text in
 * *error.
 */
#include "BaseDatosBanco.h"

#include <fmt/core.h>

#include <cstdlib>
#include <filesystem>

#include "ColeccionSintetica.h"
#include "db/CEsquema.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "db/fsql/ServidorFSQL.h"

namespace {

std::string Variable(const char* nombre, const char* porDefecto = "") {
    const char* valor = std::getenv(nombre);
    return valor == nullptr ? porDefecto : valor;
}

std::string Contrasena(MotorBanco motor) {
    return motor == MotorBanco::Postgresql ? Variable("TRAZALIA_TEST_PG_PASSWORD") : "";
}

bool ExisteBasePg(ODatabase& servidor, const std::string& nombre) {
    ODynaset filas;
    filas.Open(servidor, "SELECT datname FROM pg_database WHERE datname = '" + nombre + "'");
    return !filas.IsEOF();
}

// The SQLite file or the libpq string of the collection, its PostgreSQL
// database created (empty) when missing.
bool Destino(MotorBanco motor, int imagenes, std::string* destino, std::string* error) {
    if (motor == MotorBanco::Sqlite) {
        const std::filesystem::path carpeta = Variable("TRAZALIA_BENCH_DIR", "/tmp/trazalia-bench");
        // The overload taking an error code does not throw, so a directory that cannot be made
        // shows up when AbrirColeccion opens the file in it.
        std::error_code e;
        std::filesystem::create_directories(carpeta, e);
        *destino = (carpeta / fmt::format("coleccion-{}.db", imagenes)).string();
        return true;
    }
    const std::string servidorPg = Variable("TRAZALIA_TEST_PG");
    const std::string base = fmt::format("trazalia_bench_{}", imagenes);
    ODatabase servidor;
    if (servidor.Open(servidorPg, "", Contrasena(motor)) != 0) {
        *error = servidor.GetErrorText();
        return false;
    }
    // PostgreSQL has no IF NOT EXISTS for CREATE DATABASE, so the catalogue is asked first;
    // creating an existing database would be an error on the second run.
    if (!ExisteBasePg(servidor, base) && servidor.ExecuteSQL("CREATE DATABASE " + base) != 0) {
        *error = servidor.GetErrorText();
        return false;
    }
    *destino = servidorPg + " dbname=" + base;
    return true;
}

bool Llenar(ODatabase& db, int imagenes, std::string* error) {
    ParametrosColeccion parametros;
    parametros.imagenes = imagenes;
    if (CEsquema::Instalar(db) != 0 || GenerarColeccion(db, parametros) != 0) {
        *error = db.GetErrorText();
        return false;
    }
    return true;
}

}  // namespace

const char* NombreMotor(MotorBanco motor) {
    return motor == MotorBanco::Sqlite ? "sqlite" : "postgresql";
}

bool MotorDisponible(MotorBanco motor) {
    return motor == MotorBanco::Sqlite || !Variable("TRAZALIA_TEST_PG").empty();
}

bool AbrirColeccion(ODatabase& db, MotorBanco motor, int imagenes, std::string* error) {
    std::string destino;
    if (!Destino(motor, imagenes, &destino, error)) return false;
    if (db.Open(destino, "", Contrasena(motor), ODatabase::ArchivoNuevo::Crear) != 0) {
        *error = db.GetErrorText();
        return false;
    }
    // Emptiness, not the creation of the file or database, decides whether to generate, so a store
    // that was created but holds nothing is still filled.
    if (CEsquema::Vacia(db) && !Llenar(db, imagenes, error)) return false;
    db.Close();
    InstalarServidorFSQL(db);
    // The creation flag is left out here because the first open has already made the file.
    if (db.Open(destino, "", Contrasena(motor)) != 0) {
        *error = db.GetErrorText();
        return false;
    }
    return true;
}

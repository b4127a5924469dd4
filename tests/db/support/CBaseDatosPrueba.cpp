/*
 * Prepares an isolated database per object and removes it afterwards. The constructor settles the
 * connection data and sets disponible_ only once everything is in place; AbrirConEsquema then uses
 * that data, and the destructor drops the schema if one was created.
 */
#include "tests/db/support/CBaseDatosPrueba.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "db/AbrirColeccion.h"
#include "db/CEsquema.h"
#include "db/ODatabase.h"

namespace {

// An unset variable and an empty one both give "".
std::string Entorno(const char* nombre) {
    const char* valor = std::getenv(nombre);
    return valor ? valor : "";
}

// The process id separates tests running in parallel, the counter separates objects within one
// process, and the random part makes a clash with a leftover schema unlikely when a process id is
// reused.
std::string NombreUnico() {
    static std::atomic<int> contador{0};
    std::random_device azar;
    return "prueba_" + std::to_string(getpid()) + "_" + std::to_string(contador++) + "_" +
           std::to_string(azar() % 100000);
}

// Runs one statement on the test server outside any test schema.
bool EnServidor(const std::string& sql) {
    ODatabase admin;
    if (admin.Open(Entorno("TRAZALIA_TEST_PG"), "", Entorno("TRAZALIA_TEST_PG_PASSWORD")) != 0)
        return false;
    return admin.ExecuteSQL(sql) == 0;
}

}  // namespace

CBaseDatosPrueba::CBaseDatosPrueba(const std::string& backend) : backend_(backend) {
    if (backend_ == "sqlite") {
        nombre_ = carpeta_.emplace() / "coleccion.db";
        disponible_ = true;
        return;
    }
    std::string servidor = Entorno("TRAZALIA_TEST_PG");
    if (servidor.empty()) return;
    esquema_ = NombreUnico();
    // On failure disponible_ stays false, so the destructor does not try to drop a schema this
    // object never created.
    if (!EnServidor("CREATE SCHEMA " + esquema_)) return;
    // With search_path set, unqualified table names resolve to this object's schema.
    nombre_ = servidor + " options='-c search_path=" + esquema_ + "'";
    contrasena_ = Entorno("TRAZALIA_TEST_PG_PASSWORD");
    disponible_ = true;
}

CBaseDatosPrueba::~CBaseDatosPrueba() {
    // For sqlite esquema_ is empty and nothing runs here; the folder goes with carpeta_.
    if (disponible_ && !esquema_.empty()) EnServidor("DROP SCHEMA " + esquema_ + " CASCADE");
}

int CBaseDatosPrueba::AbrirConEsquema(ODatabase& db) const {
    if (int estado = db.Open(nombre_, usuario_, contrasena_, ODatabase::ArchivoNuevo::Crear))
        return estado;
    if (int estado = CEsquema::Instalar(db)) return estado;
    return AbrirColeccion(db, nombre_, usuario_, contrasena_);
}

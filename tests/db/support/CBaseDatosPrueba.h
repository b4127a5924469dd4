#pragma once
// A fresh, empty database of one backend for one test, removed when the
// object goes: a file in a temporary folder for "sqlite", a schema of its own
// on the server named by TRAZALIA_TEST_PG (password in
// TRAZALIA_TEST_PG_PASSWORD) for "postgresql", so tests may run in parallel.

#include <optional>
#include <string>

#include "tests/support/CCarpetaTemporal.h"

class ODatabase;

class CBaseDatosPrueba {
public:
    explicit CBaseDatosPrueba(const std::string& backend);
    ~CBaseDatosPrueba();
    CBaseDatosPrueba(const CBaseDatosPrueba&) = delete;
    CBaseDatosPrueba& operator=(const CBaseDatosPrueba&) = delete;

    // False when the backend cannot be reached here (PostgreSQL without
    // TRAZALIA_TEST_PG, or its server refusing): the test should skip.
    bool Disponible() const { return disponible_; }
    const std::string& Backend() const { return backend_; }
    // Database name, user and password for ODatabase::Open.
    const std::string& Nombre() const { return nombre_; }
    const std::string& Usuario() const { return usuario_; }
    const std::string& Contrasena() const { return contrasena_; }

    // Installs Trazalia's schema and logs db on. 0 or the failing status.
    int AbrirConEsquema(ODatabase& db) const;

private:
    std::string backend_;
    bool disponible_ = false;
    std::string nombre_;
    std::string usuario_;
    std::string contrasena_;
    std::optional<CCarpetaTemporal> carpeta_;  // sqlite
    std::string esquema_;                      // postgresql: the schema
};

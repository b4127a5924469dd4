#pragma once
// A fresh collection database for one test, on either backend: a SQLite file
// in a temporary folder, or a database of its own on the PostgreSQL server
// named by TRAZALIA_TEST_PG (skipped when unset) — a database, as a user's
// collection usually is, rather than a schema as for the connection tests. Rows
// of Imagen and Punto are written straight in, so no image has to be analysed.

#include <string>
#include <vector>

#include "db/ODatabase.h"
#include "search/PeticionBusqueda.h"
#include "settings/COpciones.h"

class CTablaCandidatos;

enum class MotorPrueba { Sqlite, Postgresql };

std::string NombreMotor(MotorPrueba motor);

// One stored point, in the order of the contour.
struct PuntoPrueba {
    int curvatura = 0;
    int signo = 0;
    int distancia = 0;
    int distanciaReal = 0;
};

// Points from parallel lists; both distances take the same value.
std::vector<PuntoPrueba> Contorno(const std::vector<int>& curvaturas,
                                  const std::vector<int>& signos,
                                  const std::vector<int>& distancias);
// The typed model of these points (the distance serves as both).
std::vector<PuntoConsulta> Consulta(const std::vector<PuntoPrueba>& puntos);
// Settings whose searches run on the SQL executor: for the tests of what
// that executor does to the working tables and of its reservation.
COpciones AjustesSql();
// "name/points" per slot, in slot order; empty without a table.
std::vector<std::string> DescribirSlots(const CTablaCandidatos* tabla);

class CColeccionPrueba {
public:
    ~CColeccionPrueba();

    // Creates the database with its schema and opens `db` on it. False, with
    // *motivo, when the backend is not available (PostgreSQL without the
    // environment) or the database cannot be made.
    bool Crear(MotorPrueba motor, std::string* motivo);
    // Opens another connection to the same database.
    int AbrirOtra(ODatabase& otra) const;

    void Grupo(const std::string& nombre);
    // Registers an image: its Imagen row and one Punto row per point.
    void Imagen(const std::string& nombre, const std::string& grupo,
                const std::vector<PuntoPrueba>& puntos);

    // Reading helpers.
    int Entero(const std::string& sql, const std::string& columna);
    struct FilaResultado {
        std::string nombre;
        int parecido;
        int numPuntos;
    };
    std::vector<FilaResultado> Resultado();
    // Parecido of the image in Resultado, -1 when it has no row.
    int Parecido(const std::string& nombre);

    ODatabase db;

private:
    MotorPrueba motor_ = MotorPrueba::Sqlite;
    std::string destino_;
    std::string contrasena_;
    std::string carpeta_;
    std::string basePg_;
    int siguienteId_ = 1;
};

#include <gtest/gtest.h>

// A test run once per backend, each on its fresh database with the fuzzy SQL
// server installed on the connection.
class PruebaPorMotor : public testing::TestWithParam<MotorPrueba> {
protected:
    void SetUp() override;
    CColeccionPrueba base;
};

#define TRAZALIA_POR_MOTOR(Prueba)                                                          \
    INSTANTIATE_TEST_SUITE_P(Motores, Prueba,                                               \
                             testing::Values(MotorPrueba::Sqlite, MotorPrueba::Postgresql), \
                             [](const auto& info) { return NombreMotor(info.param); })

#pragma once
// The benchmark collections, made once and kept between runs: a SQLite file
// under TRAZALIA_BENCH_DIR (default /tmp/trazalia-bench) and, when
// TRAZALIA_TEST_PG names a server (password in TRAZALIA_TEST_PG_PASSWORD), a
// database trazalia_bench_N on it.

#include <string>

class ODatabase;

enum class MotorBanco { Sqlite, Postgresql };

const char* NombreMotor(MotorBanco motor);
bool MotorDisponible(MotorBanco motor);

// Opens the collection of `imagenes` images, with the fuzzy SQL server
// installed on the connection; generates it first when it does not exist.
// Returns false with *error when it cannot.
bool AbrirColeccion(ODatabase& db, MotorBanco motor, int imagenes, std::string* error);

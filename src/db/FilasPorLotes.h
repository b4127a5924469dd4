#pragma once
// Statements over many rows at once. Every value is bound by name, and the
// rows go in chunks whose sizes are powers of two, so that a handful of texts
// serve any number of rows and each stays prepared: one trip to the database
// carries up to kFilasPorLote rows instead of one.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "db/OParameterCollection.h"

class ODatabase;

inline constexpr std::size_t kFilasPorLote = 256;

// Calls ejecutar(primera, cuantas) for consecutive chunks that cover rows 0
// to n - 1, each of at most kFilasPorLote rows and a power of two. Stops at
// the first call that returns non-zero and returns that value; else 0.
int RecorrerPorLotes(std::size_t n, const std::function<int(std::size_t, std::size_t)>& ejecutar);

// The values of one statement over many rows: each value added gets a
// placeholder of its own (":V0", ":V1", ...) to write into the text, and
// Ejecutar runs the text with them bound (ODatabase::ExecuteSQLConValores).
class CValoresLote {
public:
    std::string Ligar(OValor valor);
    int Ejecutar(ODatabase& db, const std::string& sql);

private:
    std::vector<OValor> valores_;
};

// "INSERT INTO <destino> VALUES (...), (...)": `valores` holds the rows one
// after another, `columnas` values each. Returns 0, or the error number of
// the first statement the database refused (its text on the connection).
int InsertarFilas(ODatabase& db, const std::string& destino, std::size_t columnas,
                  const std::vector<OValor>& valores);

// The same for n rows whose values are asked for a chunk at a time:
// fila(i, valores) appends row i's `columnas` values. Only one chunk's values
// are held at once, however many rows there are.
using ValoresDeFila = std::function<void(std::size_t fila, std::vector<OValor>& valores)>;
int InsertarFilas(ODatabase& db, const std::string& destino, std::size_t columnas, std::size_t n,
                  const ValoresDeFila& fila);

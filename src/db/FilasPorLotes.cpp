/*
 * Inserts many rows as a series of multi-row INSERTs with bound values. RecorrerPorLotes picks the
 * batch sizes, and InsertarLote collects a batch's values, binds each to a numbered marker and
 * runs the statement. The first batch to fail ends the series and its status is returned; nothing
 * here undoes the batches before it.
 */
#include "db/FilasPorLotes.h"

#include <bit>

#include "db/ODatabase.h"

int RecorrerPorLotes(std::size_t n, const std::function<int(std::size_t, std::size_t)>& ejecutar) {
    for (std::size_t primera = 0; primera < n;) {
        // The largest power of two that fits, up to kFilasPorLote: with 13 rows left and a limit
        // of at least 8, the batches are 8, 4 and 1.
        const std::size_t cuantas = std::min(kFilasPorLote, std::bit_floor(n - primera));
        if (int estado = ejecutar(primera, cuantas)) return estado;
        primera += cuantas;
    }
    return 0;
}

std::string CValoresLote::Ligar(OValor valor) {
    valores_.push_back(std::move(valor));
    return ":V" + std::to_string(valores_.size() - 1);
}

int CValoresLote::Ejecutar(ODatabase& db, const std::string& sql) {
    // The values are moved out, so a lot serves one statement.
    return db.ExecuteSQLConValores(sql, std::move(valores_));
}

namespace {

// One INSERT of rows primera .. primera + cuantas - 1.
int InsertarLote(ODatabase& db, const std::string& destino, std::size_t columnas,
                 const ValoresDeFila& fila, std::size_t primera, std::size_t cuantas) {
    std::vector<OValor> valores;
    for (std::size_t f = primera; f < primera + cuantas; ++f) fila(f, valores);
    CValoresLote lote;
    std::string sql = "INSERT INTO " + destino + " VALUES ";
    for (std::size_t f = 0; f < cuantas; ++f) {
        sql += f == 0 ? "(" : ", (";
        for (std::size_t c = 0; c < columnas; ++c) {
            if (c > 0) sql += ", ";
            // fila must have appended exactly columnas values for each row: with 3 columns, column
            // 1 of the batch's row 2 is at 2 * 3 + 1 = 7.
            sql += lote.Ligar(std::move(valores[f * columnas + c]));
        }
        sql += ")";
    }
    return lote.Ejecutar(db, sql);
}

}  // namespace

int InsertarFilas(ODatabase& db, const std::string& destino, std::size_t columnas,
                  const std::vector<OValor>& valores) {
    // Keeps the division below from dividing by zero.
    if (columnas == 0) return 0;
    return InsertarFilas(db, destino, columnas, valores.size() / columnas,
                         [&](std::size_t f, std::vector<OValor>& fila) {
                             const auto inicio = valores.begin() + f * columnas;
                             fila.insert(fila.end(), inicio, inicio + columnas);
                         });
}

int InsertarFilas(ODatabase& db, const std::string& destino, std::size_t columnas, std::size_t n,
                  const ValoresDeFila& fila) {
    return RecorrerPorLotes(n, [&](std::size_t primera, std::size_t cuantas) {
        return InsertarLote(db, destino, columnas, fila, primera, cuantas);
    });
}

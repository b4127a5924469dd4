/*
 * Splits a long SQL text greedily, ending each piece at the last blank between tokens that still
 * fits.
 */
#include "db/fsql/TrozosFSQL.h"

namespace {

// Positions of the blanks outside '...' and "..." runs.
std::vector<std::size_t> BlancosEntreTokens(const std::string& sql) {
    std::vector<std::size_t> blancos;
    char comilla = '\0';
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (comilla != '\0') {
            if (c == comilla) comilla = '\0';  // a doubled quote reopens at once
        } else if (c == '\'' || c == '"') {
            comilla = c;
        } else if (c == ' ') {
            blancos.push_back(i);
        }
    }
    return blancos;
}

}  // namespace

bool PartirEnTrozos(const std::string& sql, std::size_t maximo, std::vector<std::string>* trozos) {
    trozos->clear();
    const std::vector<std::size_t> blancos = BlancosEntreTokens(sql);
    std::size_t inicio = 0;
    std::size_t siguiente = 0;  // first blank not yet passed
    // With maximo 10, "SELECT a FROM t" has blanks at 6, 8 and 13; the cut falls at 8 and leaves
    // "SELECT a" and "FROM t".
    while (sql.size() - inicio > maximo) {
        std::size_t corte = std::string::npos;
        while (siguiente < blancos.size() && blancos[siguiente] - inicio <= maximo) {
            // A blank right at the start of a piece is passed over, as cutting there would store
            // an empty piece.
            if (blancos[siguiente] > inicio) corte = blancos[siguiente];
            ++siguiente;
        }
        // Pieces already cut stay in trozos on failure.
        if (corte == std::string::npos) return false;
        trozos->push_back(sql.substr(inicio, corte - inicio));
        inicio = corte + 1;
    }
    if (inicio < sql.size()) trozos->push_back(sql.substr(inicio));
    return true;
}

#include "db/ParametrosNombrados.h"

#include <cctype>
#include <unordered_set>

namespace {

bool InicioNombre(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool ParteNombre(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Index just past the quoted run that starts at i (a doubled quote stays inside).
size_t SaltarEntre(const std::string& sql, size_t i, char comilla) {
    for (++i; i < sql.size(); ++i) {
        if (sql[i] != comilla) continue;
        if (i + 1 < sql.size() && sql[i + 1] == comilla) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return sql.size();
}

size_t SaltarHasta(const std::string& sql, size_t i, const std::string& fin) {
    size_t p = sql.find(fin, i);
    return p == std::string::npos ? sql.size() : p + fin.size();
}

// A statement over many rows names thousands of parameters: the set keeps
// the check for repeats from growing with the square of their number.
void Anadir(std::vector<std::string>& nombres, std::unordered_set<std::string>& vistos,
            std::string nombre) {
    if (vistos.insert(nombre).second) nombres.push_back(std::move(nombre));
}

}  // namespace

std::vector<std::string> ParametrosNombrados(const std::string& sql) {
    std::vector<std::string> nombres;
    std::unordered_set<std::string> vistos;
    size_t i = 0;
    while (i < sql.size()) {
        char c = sql[i];
        char siguiente = i + 1 < sql.size() ? sql[i + 1] : '\0';
        if (c == '\'' || c == '"') {
            i = SaltarEntre(sql, i, c);
        } else if (c == '-' && siguiente == '-') {
            i = SaltarHasta(sql, i, "\n");
        } else if (c == '/' && siguiente == '*') {
            i = SaltarHasta(sql, i + 2, "*/");
        } else if (c == ':' && siguiente == ':') {
            i += 2;
        } else if (c == ':' && InicioNombre(siguiente)) {
            size_t fin = i + 1;
            while (fin < sql.size() && ParteNombre(sql[fin])) ++fin;
            Anadir(nombres, vistos, sql.substr(i + 1, fin - i - 1));
            i = fin;
        } else {
            ++i;
        }
    }
    return nombres;
}

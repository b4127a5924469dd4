#include "db/postgresql/CopiaPostgresql.h"

#include <soci/postgresql/soci-postgresql.h>

#include <charconv>
#include <memory>
#include <string_view>

namespace {

struct Liberar {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Resultado = std::unique_ptr<PGresult, Liberar>;

[[noreturn]] void Fallar(PGconn* conexion, const PGresult* r) {
    const char* estado = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    throw soci::postgresql_soci_error(PQerrorMessage(conexion), estado ? estado : "58000");
}

// COPY's text format escapes a backslash, tab, newline and the like.
std::string_view SinEscapes(std::string_view campo, std::string& buffer) {
    if (campo.find('\\') == std::string_view::npos) return campo;
    buffer.clear();
    for (std::size_t i = 0; i < campo.size(); ++i) {
        if (campo[i] != '\\' || i + 1 == campo.size()) {
            buffer.push_back(campo[i]);
            continue;
        }
        const char c = campo[++i];
        switch (c) {
            case 'b':
                buffer.push_back('\b');
                break;
            case 'f':
                buffer.push_back('\f');
                break;
            case 'n':
                buffer.push_back('\n');
                break;
            case 'r':
                buffer.push_back('\r');
                break;
            case 't':
                buffer.push_back('\t');
                break;
            case 'v':
                buffer.push_back('\v');
                break;
            default:
                buffer.push_back(c);
        }
    }
    return buffer;
}

void LeerLinea(std::string_view linea, FormaFilas forma, FilaCruda& fila,
               std::string (&buffers)[FilaCruda::kMaxTextos]) {
    if (!linea.empty() && linea.back() == '\n') linea.remove_suffix(1);
    for (int i = 0; i < forma.textos + forma.enteros; ++i) {
        const std::size_t fin = linea.find('\t');
        const std::string_view campo = linea.substr(0, fin);
        linea = fin == std::string_view::npos ? std::string_view() : linea.substr(fin + 1);
        const bool nulo = campo == "\\N";
        if (i < forma.textos) {
            fila.textoNulo[i] = nulo;
            fila.textos[i] = nulo ? std::string_view() : SinEscapes(campo, buffers[i]);
            continue;
        }
        const int e = i - forma.textos;
        fila.enteroNulo[e] = nulo;
        fila.enteros[e] = 0;
        if (!nulo) std::from_chars(campo.data(), campo.data() + campo.size(), fila.enteros[e]);
    }
}

}  // namespace

void LeerCopiaPostgresql(PGconn* conexion, const std::string& sql, FormaFilas forma,
                         const AlLeerFila& alLeer) {
    const Resultado inicio(PQexec(conexion, ("COPY (" + sql + ") TO STDOUT").c_str()));
    if (PQresultStatus(inicio.get()) != PGRES_COPY_OUT) Fallar(conexion, inicio.get());
    FilaCruda fila;
    std::string buffers[FilaCruda::kMaxTextos];
    char* linea = nullptr;
    int largo = 0;
    while ((largo = PQgetCopyData(conexion, &linea, 0)) > 0) {
        // The row's texts point into the line: it goes once the row is read.
        const std::unique_ptr<char, decltype(&PQfreemem)> propia(linea, &PQfreemem);
        LeerLinea(std::string_view(linea, static_cast<std::size_t>(largo)), forma, fila, buffers);
        alLeer(fila);
    }
    // The outcome of the COPY, and the connection idle again.
    bool fallo = largo == -2;
    for (Resultado r(PQgetResult(conexion)); r; r.reset(PQgetResult(conexion)))
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
            if (!fallo) Fallar(conexion, r.get());
        }
    if (fallo) Fallar(conexion, nullptr);
}

#include "db/postgresql/CopiaPostgresql.h"

#include <soci/postgresql/soci-postgresql.h>

#include <charconv>
#include <memory>
#include <string_view>

#include "db/postgresql/CopiaBinaria.h"

namespace {

struct Liberar {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Resultado = std::unique_ptr<PGresult, Liberar>;

// Type identifiers of the catalog (pg_type), fixed since long before any
// server we accept.
constexpr Oid kBytea = 17, kName = 19, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25,
              kUnknown = 705, kBpchar = 1042, kVarchar = 1043;

[[noreturn]] void Fallar(PGconn* conexion, const PGresult* r) {
    const char* estado = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    throw soci::postgresql_soci_error(PQerrorMessage(conexion), estado ? estado : "58000");
}

Resultado Exigir(PGconn* conexion, PGresult* r, ExecStatusType esperado) {
    Resultado resultado(r);
    if (PQresultStatus(r) != esperado) Fallar(conexion, r);
    return resultado;
}

// Types whose binary form is the bytes a text column's reader expects: the
// text itself, or a bytea's bytes (which the text format writes in hex).
bool EsTexto(Oid tipo) {
    return tipo == kText || tipo == kVarchar || tipo == kBpchar || tipo == kName ||
           tipo == kUnknown || tipo == kBytea;
}

bool EsEntero(Oid tipo) { return tipo == kInt2 || tipo == kInt4 || tipo == kInt8; }

// Whether the query's columns are all of types the binary copy decodes, so
// that it reads the same values the text copy would; the query is checked
// by the server either way, and a refusal is thrown as the copy's would be.
bool EnBinario(PGconn* conexion, const std::string& sql, FormaFilas forma) {
    Exigir(conexion, PQprepare(conexion, "", sql.c_str(), 0, nullptr), PGRES_COMMAND_OK);
    const Resultado d = Exigir(conexion, PQdescribePrepared(conexion, ""), PGRES_COMMAND_OK);
    if (PQnfields(d.get()) != forma.textos + forma.enteros) return false;
    for (int i = 0; i < PQnfields(d.get()); ++i)
        if (!(i < forma.textos ? EsTexto(PQftype(d.get(), i)) : EsEntero(PQftype(d.get(), i))))
            return false;
    return true;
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

// The text format, for columns of other types: a line a row.
class CCopiaTexto {
public:
    CCopiaTexto(FormaFilas forma, const AlLeerFila& alLeer) : forma_(forma), alLeer_(alLeer) {}

    void Leer(std::string_view linea) {
        if (!linea.empty() && linea.back() == '\n') linea.remove_suffix(1);
        for (int i = 0; i < forma_.textos + forma_.enteros; ++i) {
            const std::size_t fin = linea.find('\t');
            const std::string_view campo = linea.substr(0, fin);
            linea = fin == std::string_view::npos ? std::string_view() : linea.substr(fin + 1);
            const bool nulo = campo == "\\N";
            if (i < forma_.textos) {
                fila_.textoNulo[i] = nulo;
                fila_.textos[i] = nulo ? std::string_view() : SinEscapes(campo, buffers_[i]);
                continue;
            }
            const int e = i - forma_.textos;
            fila_.enteroNulo[e] = nulo;
            fila_.enteros[e] = 0;
            if (!nulo) std::from_chars(campo.data(), campo.data() + campo.size(), fila_.enteros[e]);
        }
        alLeer_(fila_);
    }

private:
    FormaFilas forma_;
    const AlLeerFila& alLeer_;
    FilaCruda fila_;
    std::string buffers_[FilaCruda::kMaxTextos];
};

// Hands each message of the copy to the reader. Returns PQgetCopyData's last
// answer: -1 at the copy's end, -2 when the connection failed.
template <typename Lector>
int Recorrer(PGconn* conexion, Lector& lector) {
    char* mensaje = nullptr;
    int largo = 0;
    while ((largo = PQgetCopyData(conexion, &mensaje, 0)) > 0) {
        // The row's texts point into the message: it goes once it is read.
        const std::unique_ptr<char, decltype(&PQfreemem)> propio(mensaje, &PQfreemem);
        lector.Leer(std::string_view(mensaje, static_cast<std::size_t>(largo)));
    }
    return largo;
}

// The outcome of the copy, and the connection idle again.
void Concluir(PGconn* conexion, int ultimo) {
    bool fallo = ultimo == -2;
    for (Resultado r(PQgetResult(conexion)); r; r.reset(PQgetResult(conexion)))
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
            if (!fallo) Fallar(conexion, r.get());
        }
    if (fallo) Fallar(conexion, nullptr);
}

template <typename Lector>
void Copiar(PGconn* conexion, const std::string& sql, Lector& lector) {
    Exigir(conexion, PQexec(conexion, sql.c_str()), PGRES_COPY_OUT);
    // A throw from the reader leaves the rest of the copy unread: libpq
    // drops it before the connection's next command.
    Concluir(conexion, Recorrer(conexion, lector));
}

}  // namespace

void LeerCopiaPostgresql(PGconn* conexion, const std::string& sql, FormaFilas forma,
                         const AlLeerFila& alLeer) {
    if (!EnBinario(conexion, sql, forma)) {
        CCopiaTexto texto(forma, alLeer);
        Copiar(conexion, "COPY (" + sql + ") TO STDOUT", texto);
        return;
    }
    CCopiaBinaria binaria(forma, alLeer);
    Copiar(conexion, "COPY (" + sql + ") TO STDOUT (FORMAT binary)", binaria);
    // After the server's outcome: a copy it stopped has no trailer.
    binaria.Terminar();
}

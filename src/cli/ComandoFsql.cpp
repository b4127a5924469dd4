// trazalia-cli fsql [--ejecutar] "FSQL": prints the SQL that the fuzzy SQL
// server makes of a query, and with --ejecutar the rows that SQL yields.

#include <fmt/core.h>
#include <fmt/ranges.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/AvisosCli.h"
#include "cli/Comandos.h"
#include "cli/ConexionCli.h"
#include "cli/ConsultaCancelable.h"
#include "cli/EstadosSalida.h"
#include "cli/TextoVisible.h"
#include "db/CDialecto.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "db/TraducirFSQL.h"
#include "db/fsql/CatalogoBD.h"
#include "db/fsql/ParserFSQL.h"
#include "db/fsql/ResolucionFSQL.h"
#include "db/fsql/ServidorFSQL.h"
#include "db/fsql/TraductorFSQL.h"
#include "session/CSesion.h"

namespace {

// Translates a fuzzy query, prints the SQL and, when asked, runs it and prints its rows. The
// callback opens a session and hands the work to EjecutarCancelable, so a signal can stop a slow
// query. Running does not reuse the printed SQL: the text is parsed again so that its columns can
// be named before a second translation, whose rows are then read by those names.
struct OpcionesFsql {
    std::string consulta;
    bool ejecutar = false;
};

// The server's own error when the text is at fault; else the database's.
int InformarError(ODatabase& db, const std::string& fsql) {
    // Both are read before CompilarEnBaseDatos uses db again, so they describe the translation
    // that failed and not that later call.
    const bool fallaLaBase = db.FalloDeLaBase();
    const std::string causa = db.ExplicarError();
    MostrarAviso("Error en la traducción de la consulta.");
    if (fallaLaBase) {
        MostrarAviso(causa);
        return kSalidaBaseDatos;
    }
    const ErrorFSQL error = CompilarEnBaseDatos(db, fsql).error;
    if (error.Hay()) MostrarAviso(error.mensaje);
    return kSalidaFallo;
}

// The cursor reads columns by name: every unnamed expression gets one.
bool NombrarColumnas(ConsultaFSQL& consulta, std::vector<std::string>* nombres) {
    for (std::size_t k = 0; k < consulta.seleccion.size(); ++k) {
        ElementoSelectFSQL& s = consulta.seleccion[k];
        // A star gives no single name to read a column by, so naming stops here. The names
        // gathered so far stay in nombres, and the caller must not use them after false.
        if (s.expresion->tipo == NodoFSQL::Tipo::kEstrella) return false;
        if (s.alias.empty() && s.expresion->tipo == NodoFSQL::Tipo::kColumna)
            nombres->push_back(s.expresion->texto);
        else {
            // The number is the place in the SELECT list, not a count of unnamed expressions: in a
            // list of a plain column and then an expression, the expression becomes COLUMNA2.
            if (s.alias.empty()) s.alias = fmt::format("COLUMNA{}", k + 1);
            nombres->push_back(s.alias);
        }
    }
    return true;
}

// The translation again, with every column named; the parse already passed.
bool TraduccionConNombres(ODatabase& db, const std::string& fsql, std::string* sql,
                          std::vector<std::string>* nombres) {
    ConsultaFSQL consulta;
    // The order matters: parsing fills consulta, then naming writes the aliases into it, so that
    // the translation made from it below carries them.
    if (AnalizarFSQL(fsql, &consulta).Hay() || !NombrarColumnas(consulta, nombres)) return false;
    CCatalogoBD catalogo(db);
    std::vector<TablaCatalogo> tablas;
    if (ResolverFSQL(consulta, catalogo, &tablas).Hay()) return false;
    *sql = TraducirConsulta(consulta, db.Dialecto().Fsql());
    return true;
}

int MostrarFilas(ODatabase& db, const std::string& fsql) {
    std::string sql;
    std::vector<std::string> nombres;
    if (!TraduccionConNombres(db, fsql, &sql, &nombres)) {
        MostrarAviso("--ejecutar necesita columnas con nombre: la lista de SELECT no puede ser *.");
        return kSalidaUso;
    }
    ODynaset filas;
    if (filas.Open(db, sql) != 0) {
        MostrarAviso(db.ExplicarError());
        return db.FalloDeLaBase() ? kSalidaBaseDatos : kSalidaFallo;
    }
    fmt::print("{}\n", fmt::join(nombres, "\t"));
    for (; !filas.IsEOF(); filas.MoveNext()) {
        // A fresh vector for each row, with one slot per name, so nothing is carried over from the
        // row before.
        std::vector<std::string> valores(nombres.size());
        for (std::size_t k = 0; k < nombres.size(); ++k) {
            filas.GetFieldValue(nombres[k], &valores[k]);
            valores[k] = TextoVisible(valores[k]);
        }
        fmt::print("{}\n", fmt::join(valores, "\t"));
    }
    return kSalidaBien;
}

int TraducirYMostrar(ODatabase& db, const OpcionesFsql& opciones) {
    std::string sql;
    if (!TraducirFSQL(db, opciones.consulta, &sql)) return InformarError(db, opciones.consulta);
    // The first character of the translation is left out of what is printed. substr(1) throws on
    // an empty string, so a successful translation must hold at least one character.
    fmt::print("{}\n", sql.substr(1));
    if (!opciones.ejecutar) return kSalidaBien;
    std::fflush(stdout);  // the translation shows while a slow query runs
    return MostrarFilas(db, opciones.consulta);
}

int EjecutarFsql(const OpcionesFsql& opciones) {
    CSesion sesion;
    if (auto fallo = AbrirColeccionOSalir(sesion)) return fallo->estado;
    int estado = kSalidaBien;
    // The worker thread writes estado through the reference. It is read after EjecutarCancelable
    // has joined that thread, and a cancellation takes precedence over whatever status the job
    // stored.
    const bool cancelada =
        EjecutarCancelable(sesion.Bd(), [&] { estado = TraducirYMostrar(sesion.Bd(), opciones); });
    return cancelada ? kSalidaCancelada : estado;
}

}  // namespace

void RegistrarFsql(CLI::App& app, int& estado) {
    // Static because the callback runs during parsing, after this function has returned; the
    // lambda reaches it without a capture.
    static OpcionesFsql opciones;
    auto* fsql = app.add_subcommand("fsql", "Traduce una consulta FSQL a SQL (y la ejecuta)");
    fsql->add_option("consulta", opciones.consulta, "Texto de la consulta FSQL")->required();
    fsql->add_flag("--ejecutar", opciones.ejecutar, "Ejecuta la traducción y muestra sus filas");
    fsql->callback([&estado] { estado = EjecutarFsql(opciones); });
}

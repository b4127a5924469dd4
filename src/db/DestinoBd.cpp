/*
 * Decides which database a log-on name means, looking only at the text and never opening anything.
 * ResolverDestino takes the first name it finds: the one given, the environment variable, then a
 * file in the user's data folder. Clasificar tells PostgreSQL from SQLite for the first two, and
 * the last is SQLite by construction.
 */
#include "db/DestinoBd.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>

#include "settings/Entorno.h"

namespace {

bool EmpiezaPor(const std::string& texto, const char* prefijo) {
    return texto.rfind(prefijo, 0) == 0;
}

// The first "keyword =" of a libpq keyword string, or empty.
std::string PrimeraClave(const std::string& nombre) {
    // Checks the bound before reading, so the loops below stop at the end of the text. The cast
    // keeps bytes above 127 valid for the character functions.
    auto es = [&](std::size_t i, auto clase) {
        return i < nombre.size() && clase(static_cast<unsigned char>(nombre[i]));
    };
    // Lower case only: "Host=x" gives no keyword and is therefore taken as a file path.
    auto letra = [](unsigned char c) { return std::islower(c) || c == '_'; };
    auto blanco = [](unsigned char c) { return std::isspace(c) != 0; };
    std::size_t i = 0;
    while (es(i, blanco)) ++i;
    const std::size_t inicio = i;
    while (es(i, letra)) ++i;
    const std::string clave = nombre.substr(inicio, i - inicio);
    while (es(i, blanco)) ++i;
    // Without the "=" the word is just the start of a name. "host = db1" gives "host", while
    // "host.db" gives an empty string.
    return i < nombre.size() && nombre[i] == '=' ? clave : std::string();
}

// A keyword string starts with one of libpq's keywords, so that a file named
// "a=b.db" stays a file. No function-local std::regex: it is destroyed at exit
// before the static objects whose destructors may still open a connection.
bool EsPostgresql(const std::string& nombre) {
    static constexpr std::string_view kClaves[] = {"host",
                                                   "hostaddr",
                                                   "port",
                                                   "dbname",
                                                   "user",
                                                   "password",
                                                   "passfile",
                                                   "service",
                                                   "connect_timeout",
                                                   "options",
                                                   "sslmode",
                                                   "application_name",
                                                   "client_encoding",
                                                   "target_session_attrs"};
    // Empty when there is no keyword, which matches nothing in the list. For "a=b.db" it is "a",
    // which is not in the list either, so the name stays a file.
    const std::string clave = PrimeraClave(nombre);
    return EmpiezaPor(nombre, "postgresql://") || EmpiezaPor(nombre, "postgres://") ||
           std::find(std::begin(kClaves), std::end(kClaves), clave) != std::end(kClaves);
}

DestinoBd Clasificar(const std::string& nombre) {
    DestinoBd destino;
    destino.texto = nombre;
    destino.tipo = EsPostgresql(nombre) ? DestinoBd::Tipo::Postgresql : DestinoBd::Tipo::Sqlite;
    return destino;
}

}  // namespace

DestinoBd ResolverDestino(const std::string& baseDatos) {
    // A name given explicitly leaves crearSiFalta false, so a mistyped path is not marked for
    // creation.
    if (!baseDatos.empty()) return Clasificar(baseDatos);
    std::string porDefecto = VariableDeEntorno("TRAZALIA_DEFAULT_DB");
    if (!porDefecto.empty()) {
        DestinoBd destino = Clasificar(porDefecto);
        // Only a file can be created on first use; a PostgreSQL name from the variable is left
        // unmarked.
        destino.crearSiFalta = destino.tipo == DestinoBd::Tipo::Sqlite;
        return destino;
    }
    std::string carpeta = CarpetaDatosUsuario();
    if (carpeta.empty()) {
        // tipo keeps its default, Invalido, and motivo tells the caller why.
        DestinoBd invalido;
        invalido.motivo = "No se encuentra la carpeta de datos del usuario (HOME sin definir).";
        return invalido;
    }
    DestinoBd destino;
    destino.tipo = DestinoBd::Tipo::Sqlite;
    destino.texto = carpeta + "/trazalia.db";
    destino.crearSiFalta = true;
    return destino;
}

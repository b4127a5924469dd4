#include "db/DestinoBd.h"

#include <cctype>
#include <cstdlib>
#include <regex>

namespace {

bool EmpiezaPor(const std::string& texto, const char* prefijo) {
    return texto.rfind(prefijo, 0) == 0;
}

// A keyword string starts with one of libpq's keywords, so that a file named
// "a=b.db" stays a file.
bool EsPostgresql(const std::string& nombre) {
    static const std::regex clave(
        R"(^\s*(host|hostaddr|port|dbname|user|password|passfile|service|connect_timeout|)"
        R"(options|sslmode|application_name|client_encoding|target_session_attrs)\s*=)");
    return EmpiezaPor(nombre, "postgresql://") || EmpiezaPor(nombre, "postgres://") ||
           std::regex_search(nombre, clave);
}

std::string Entorno(const char* nombre) {
    const char* valor = std::getenv(nombre);
    return valor ? valor : "";
}

// The XDG data folder must be absolute; a relative value is ignored.
std::string CarpetaDatos() {
    std::string xdg = Entorno("XDG_DATA_HOME");
    if (!xdg.empty() && xdg[0] == '/') return xdg + "/trazalia";
    std::string home = Entorno("HOME");
    if (home.empty()) return "";
    return home + "/.local/share/trazalia";
}

DestinoBd Clasificar(const std::string& nombre) {
    DestinoBd destino;
    destino.texto = nombre;
    destino.tipo = EsPostgresql(nombre) ? DestinoBd::Tipo::Postgresql : DestinoBd::Tipo::Sqlite;
    return destino;
}

}  // namespace

DestinoBd ResolverDestino(const std::string& baseDatos) {
    if (!baseDatos.empty()) return Clasificar(baseDatos);
    std::string porDefecto = Entorno("TRAZALIA_DEFAULT_DB");
    if (!porDefecto.empty()) {
        DestinoBd destino = Clasificar(porDefecto);
        destino.crearSiFalta = destino.tipo == DestinoBd::Tipo::Sqlite;
        return destino;
    }
    std::string carpeta = CarpetaDatos();
    if (carpeta.empty()) {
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

/*
 * Turns a database setting and the session's state into the short texts for the title and status
 * bar. NombreColeccion resolves the setting to a backend and shortens it, and TituloVentana uses
 * it for both the open collection and the failed one.
 */
#include "app/DescripcionColeccion.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include "app/common/Texto.h"
#include "collection/Grupos.h"
#include "db/CDialecto.h"
#include "db/DestinoBd.h"
#include "db/ODatabase.h"

namespace {

// "host=db1 port=5433 dbname=siluetas" gives its host and dbname.
QString ValorClave(const QString& cadena, const QString& clave) {
    // The key must follow the start or a blank and be followed by an equals sign, so "host" does
    // not match "hostaddr=". A quoted value may contain blanks.
    const QRegularExpression patron(R"((?:^|\s))" + clave + R"(\s*=\s*('[^']*'|\S+))");
    const auto encontrado = patron.match(cadena);
    QString valor = encontrado.hasMatch() ? encontrado.captured(1) : QString();
    if (valor.startsWith('\'')) valor = valor.mid(1, valor.size() - 2);
    return valor;
}

QString NombrePostgresql(const QString& texto) {
    QString servidor, base;
    if (texto.startsWith("postgresql://") || texto.startsWith("postgres://")) {
        const QUrl url(texto);
        servidor = url.host();
        // Drops the leading slash: "/siluetas" gives "siluetas".
        base = url.path().mid(1);
    } else {
        servidor = ValorClave(texto, "host");
        if (servidor.isEmpty()) servidor = ValorClave(texto, "hostaddr");
        base = ValorClave(texto, "dbname");
    }
    // For libpq, a host that starts with a slash is the directory of a local socket.
    if (servidor.isEmpty() || servidor.startsWith('/')) servidor = "local";
    return base.isEmpty() ? servidor : servidor + "/" + base;
}

QString Usuario(const std::string& usuario) {
    if (!usuario.empty()) return Texto(usuario);
    return qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
}

}  // namespace

QString NombreColeccion(const std::string& baseDatos) {
    const DestinoBd destino = ResolverDestino(baseDatos);
    if (destino.tipo == DestinoBd::Tipo::Postgresql) return NombrePostgresql(Texto(destino.texto));
    return QFileInfo(Texto(destino.texto)).fileName();
}

QString TituloVentana(bool abierta, const std::string& baseDatos, const std::string& usuario,
                      const std::optional<std::string>& fallida) {
    if (!abierta) return "Sin conexión - Trazalia";
    // One call fills both markers, so a "%2" inside a collection name stays as text.
    QString titulo = QString("%1 (%2)").arg(NombreColeccion(baseDatos), Usuario(usuario));
    if (fallida)
        titulo += QString(" - conexión a %1 fallida: base de datos por defecto")
                      .arg(NombreColeccion(*fallida));
    return titulo + " - Trazalia";
}

QString EstadoColeccion(ODatabase& db) {
    if (!db.IsOpen()) return "Sin conexión";
    QString motor = db.Dialecto().Nombre() == "postgresql" ? "PostgreSQL" : "SQLite";
    const auto grupos = ListarGrupos(db);
    const auto* nombres = std::get_if<std::vector<std::string>>(&grupos);
    // If the groups cannot be listed, the backend alone is shown.
    if (!nombres) return motor;
    const auto n = nombres->size();
    return QString("%1 · %2 %3").arg(motor).arg(n).arg(n == 1 ? "grupo" : "grupos");
}

/*
 * Turns the session's failure text into what a log-on dialog shows. The text is split at the
 * detail marker, the part before it is searched for known fragments, and the first match supplies
 * a sentence in the user's terms. The detail is flattened to one line and put back at the end. The
 * fragments must match the session's wording exactly, so a change there quietly drops the failure
 * to the unknown-cause path.
 */
#include "app/MensajeConexion.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "app/common/Texto.h"
#include "db/CausaFallo.h"
#include "db/DestinoBd.h"

namespace {

constexpr const char* kMarcaDetalle = "\nDetalle: ";

struct Causa {
    const char* trozo;  // found in the session's text
    const char* texto;  // %1 is the database as the user typed it
};

// In the order they are looked for; the first found gives the first line.
constexpr Causa kCausas[] = {
    {"rechaza el usuario o la contraseña", kRechazoCuenta},
    {"pide una contraseña", kRechazoCuenta},
    {"No existe el archivo de base de datos",
     "No existe el archivo «%1». Compruebe la ruta, o cree una colección nueva con «Archivo > "
     "Nueva colección...»."},
    {"no tiene las tablas de Trazalia",
     "«%1» no es una colección de Trazalia: no tiene sus tablas. Para instalarlas en una base de "
     "datos vacía, use «Archivo > Nueva colección...»."},
    {"dañado o no es una base de datos",
     "«%1» está dañado o no es una base de datos. Elija otro archivo, o cree una colección nueva "
     "con «Archivo > Nueva colección...»."},
    {"No se puede conectar con el servidor",
     "El servidor de «%1» no responde o no acepta conexiones en esa dirección. Compruebe que está "
     "en marcha y que la dirección es correcta."},
    {"No existe esa base de datos en el servidor",
     "No existe esa base de datos en el servidor de «%1». Compruebe su nombre (dbname)."},
};

// libpq's text comes in lines indented with tabs; one line reads better.
QString DetalleOrdenado(const QString& detalle) {
    QStringList partes;
    for (const QString& linea : detalle.split('\n', Qt::SkipEmptyParts))
        if (!linea.trimmed().isEmpty()) partes << linea.simplified();
    return partes.join(' ');
}

}  // namespace

std::string MensajeConexion(const std::string& fallo, const std::string& baseDatos) {
    const QString texto = Texto(fallo);
    // Only the part before the marker is searched, so a fragment quoted in the detail cannot pick
    // the cause. Without a marker the whole text is the cause and the detail is empty.
    const int marca = texto.indexOf(kMarcaDetalle);
    const QString causa = marca < 0 ? texto : texto.left(marca);
    const QString detalle =
        DetalleOrdenado(marca < 0 ? QString() : texto.mid(marca + QString(kMarcaDetalle).size()));
    // An empty name would leave «» in the message, so the resolved destination's text stands in
    // for it.
    const QString nombre =
        baseDatos.empty() ? Texto(ResolverDestino(baseDatos).texto) : Texto(baseDatos);
    QString primera;
    for (const auto& c : kCausas) {
        if (!causa.contains(c.trozo)) continue;
        // A plain replace suits entries without %1, such as kRechazoCuenta, which arg() would warn
        // about.
        primera = QString(c.texto).replace("%1", nombre);
        break;
    }
    // An unknown cause is told as the session told it, detail apart.
    if (primera.isEmpty()) primera = causa.trimmed();
    // With the detail "a\n\tb" the result ends in "\nDetalle: a b"; a blank detail adds no line.
    return (detalle.isEmpty() ? primera : primera + "\nDetalle: " + detalle).toStdString();
}

std::string ConPasoApp(const std::string& texto) {
    return ConPasoTrasDano(texto,
                           "Vuelva a una copia de seguridad de la colección; la Ayuda («Conexión "
                           "a la Base de Datos») dice cómo comprobarla y repararla.");
}

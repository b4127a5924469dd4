/*
 * Turns typed points, given as texts or as lines of a file, into grid rows, checks their ranges
 * and converts rows into the query a search uses. Reading and checking are separate steps:
 * LeerPuntos and LeerFicheroPuntos refuse only a malformed text and keep an unusable number as
 * typed, and ComprobarPuntos then applies the limits through FalloPunto. Both readers share
 * AnadirPunto, so a point has the same form in either source. The first defect ends the work, and
 * no partial list is returned.
 */
#include "session/PuntosBusqueda.h"

#include <fmt/core.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>

#include "analysis/FicheroNormal.h"
#include "session/ValorCelda.h"
#include "session/ValorTecleado.h"
#include "settings/Numeros.h"

namespace {

// The carriage return counts as a blank, so lines ending in CR LF read like the others: " 12 \r"
// gives "12". A text of blanks alone gives an empty one.
std::string SinBlancos(const std::string& texto) {
    const auto inicio = texto.find_first_not_of(" \t\r");
    if (inicio == std::string::npos) return "";
    const auto fin = texto.find_last_not_of(" \t\r");
    return texto.substr(inicio, fin - inicio + 1);
}

// Keeps empty fields, so there is always one more field than commas: "12,+," gives "12", "+" and
// "". That lets Defecto say that the distance is missing instead of complaining about the number
// of values.
std::vector<std::string> Campos(const std::string& texto) {
    std::vector<std::string> campos;
    std::string::size_type inicio = 0;
    for (auto coma = texto.find(','); coma != std::string::npos; coma = texto.find(',', inicio)) {
        campos.push_back(SinBlancos(texto.substr(inicio, coma - inicio)));
        inicio = coma + 1;
    }
    campos.push_back(SinBlancos(texto.substr(inicio)));
    return campos;
}

// The reason a point text is malformed, or nullopt when it is well formed.
std::optional<std::string> Defecto(const std::vector<std::string>& campos) {
    // The count is tested first because the lines below index three fields.
    if (campos.size() != 3) return "se esperan tres valores CURVATURA,SIGNO,DISTANCIA";
    if (campos[0].empty()) return "falta la curvatura";
    if (campos[1] != "+" && campos[1] != "-") return R"(el signo debe ser "+" o "-")";
    if (campos[2].empty()) return "falta la distancia";
    return std::nullopt;
}

// Appends the point the text types; otherwise says what is malformed.
std::optional<std::string> AnadirPunto(const std::string& texto, std::vector<FilaPunto>& filas) {
    const auto campos = Campos(texto);
    if (auto razon = Defecto(campos)) return razon;
    // Points are numbered from 1 by their place among the rows accepted, so comments and blank
    // lines in a file take no number.
    const auto orden = std::to_string(filas.size() + 1);
    filas.push_back(
        FilaPunto{orden, ValorNormalizado(campos[0]), campos[1], ValorNormalizado(campos[2])});
    return std::nullopt;
}

FalloOperacion ValorRechazado(std::string texto) {
    return FalloOperacion{CausaFallo::Valor, Mensaje{std::move(texto)}};
}

bool EnRango(int valor, int maximo) { return valor >= 0 && valor <= maximo; }

// Filled in this order: the point's number, the name of the value, the text as typed and the
// highest value accepted.
constexpr const char* kTextoFueraDeRango =
    "Punto {}: la {} «{}» no es válida: se espera un número entero de 0 a {}.";

bool LineaIgnorada(const std::string& linea) {
    const auto texto = SinBlancos(linea);
    return texto.empty() || texto.front() == '#';
}

// The whole file, when it is a regular file of at most kMaximoFicheroPuntos bytes: a
// FIFO or a device would make the search wait or read without end.
std::variant<std::string, FalloOperacion> ContenidoAcotado(const std::string& ruta) {
    // The pointer closes the file on every way out; it does not call fclose when the opening
    // failed.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> fichero(AbrirFicheroNormal(ruta), std::fclose);
    if (!fichero)
        return FalloRechazo(
            Mensaje{fmt::format("No se puede leer el fichero de puntos \"{}\".", ruta)});
    // Room for one byte more than the limit: reading that extra byte is what tells a file that is
    // too large from one of exactly the limit, without asking for its size.
    std::string contenido(kMaximoFicheroPuntos + 1, '\0');
    // Cuts the buffer down to the bytes really read, so no padding zeros reach the line reader.
    contenido.resize(std::fread(contenido.data(), 1, contenido.size(), fichero.get()));
    if (contenido.size() <= kMaximoFicheroPuntos) return contenido;
    return FalloRechazo(
        Mensaje{fmt::format("El fichero de puntos \"{}\" es demasiado grande (más de {} bytes).",
                            ruta, kMaximoFicheroPuntos)});
}

}  // namespace

std::vector<PuntoConsulta> ConsultaDeFilas(const std::vector<FilaPunto>& filas) {
    // The number of points comes from the last row's order text, not from the number of rows. With
    // three rows and a last order of "5" the query gets five points, the last two made from empty
    // rows; with a last order of "2" the third row is left out.
    const int n = filas.empty() ? 0 : EnteroDeTexto(filas.back().orden);
    std::vector<PuntoConsulta> puntos;
    for (int i = 0; i < n; ++i) {
        const FilaPunto fila = i < static_cast<int>(filas.size()) ? filas[i] : FilaPunto{};
        puntos.push_back(
            {ValorCelda(fila.curvatura), CodigoSigno(fila.signo), ValorCelda(fila.distancia)});
    }
    return puntos;
}

std::variant<std::vector<FilaPunto>, FalloOperacion> LeerPuntos(
    const std::vector<std::string>& textos) {
    std::vector<FilaPunto> filas;
    for (const auto& texto : textos)
        if (auto defecto = AnadirPunto(texto, filas))
            return ValorRechazado(fmt::format("Punto no válido \"{}\": {}.", texto, *defecto));
    return filas;
}

std::variant<std::vector<FilaPunto>, FalloOperacion> LeerFicheroPuntos(const std::string& ruta) {
    auto contenido = ContenidoAcotado(ruta);
    if (auto* fallo = std::get_if<FalloOperacion>(&contenido)) return std::move(*fallo);
    std::istringstream fichero(std::get<std::string>(contenido));
    std::vector<FilaPunto> filas;
    std::string linea;
    // Counts every line, skipped ones included, so the number in the message is the one a text
    // editor shows.
    for (int numero = 1; std::getline(fichero, linea); ++numero) {
        if (LineaIgnorada(linea)) continue;
        if (auto defecto = AnadirPunto(linea, filas))
            return ValorRechazado(fmt::format("{}:{}: punto no válido \"{}\": {}.", ruta, numero,
                                              SinBlancos(linea), *defecto));
    }
    return filas;
}

// The rows read here are normalised, so the search's own check reads them as a
// person would.
std::optional<FalloOperacion> ComprobarPuntos(const std::vector<FilaPunto>& filas, bool patron) {
    // Reports only the first bad row, in row order.
    for (const auto& fila : filas)
        if (auto razon = FalloPunto(fila, patron)) return ValorRechazado(*razon);
    return std::nullopt;
}

// The grid holds plain digits: the search refuses a leading zero or sign.
std::string ValorNormalizado(const std::string& texto) {
    // A text that is not accepted as a number is returned unchanged, so that FalloPunto can later
    // quote it as the user typed it.
    const auto numero = EnteroTecleado(texto, 0, std::numeric_limits<int>::max());
    return numero ? std::to_string(*numero) : texto;
}

std::optional<std::string> FalloPunto(const FilaPunto& fila, bool patron) {
    // Only the distance limit depends on patron; the curvature limit is the same in both cases.
    const int maxDistancia = patron ? kMaxDistanciaPatron : kMaxDistancia;
    constexpr const char* kFalta = "Punto {}: falta la {}: se espera un número entero de 0 a {}.";
    // Empty cells are tested before the ranges, so that they are told as missing and not as an
    // invalid value with nothing between the quotes.
    if (fila.curvatura.empty()) return fmt::format(kFalta, fila.orden, "curvatura", kMaxCurvatura);
    if (fila.distancia.empty()) return fmt::format(kFalta, fila.orden, "distancia", maxDistancia);
    if (!EnRango(ValorCelda(fila.curvatura), kMaxCurvatura))
        return fmt::format(kTextoFueraDeRango, fila.orden, "curvatura", fila.curvatura,
                           kMaxCurvatura);
    if (!EnRango(ValorCelda(fila.distancia), maxDistancia))
        return fmt::format(kTextoFueraDeRango, fila.orden, "distancia", fila.distancia,
                           maxDistancia);
    // Rows read from text have had their sign checked by Defecto already; this test serves rows
    // that come from elsewhere with no sign chosen.
    if (CodigoSigno(fila.signo) < 0)
        return fmt::format("Punto {}: falta el signo: elija «+» o «-».", fila.orden);
    return std::nullopt;
}

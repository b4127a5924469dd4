#include "session/PuntosBusqueda.h"

#include <fmt/core.h>

#include <fstream>
#include <optional>

namespace {

std::string SinBlancos(const std::string& texto) {
    const auto inicio = texto.find_first_not_of(" \t\r");
    if (inicio == std::string::npos) return "";
    const auto fin = texto.find_last_not_of(" \t\r");
    return texto.substr(inicio, fin - inicio + 1);
}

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
    if (campos.size() != 3) return "se esperan tres valores CURVATURA,SIGNO,DISTANCIA";
    if (campos[0].empty()) return "falta la curvatura";
    if (campos[1] != "+" && campos[1] != "-") return "el signo debe ser \"+\" o \"-\"";
    if (campos[2].empty()) return "falta la distancia";
    return std::nullopt;
}

bool AnadirPunto(const std::string& texto, std::vector<FilaPunto>* filas, std::string* defecto) {
    const auto campos = Campos(texto);
    if (auto razon = Defecto(campos)) {
        *defecto = *razon;
        return false;
    }
    const auto orden = std::to_string(filas->size() + 1);
    filas->push_back(FilaPunto{orden, campos[0], campos[1], campos[2]});
    return true;
}

bool LineaIgnorada(const std::string& linea) {
    const auto texto = SinBlancos(linea);
    return texto.empty() || texto.front() == '#';
}

}  // namespace

bool LeerPuntos(const std::vector<std::string>& textos, std::vector<FilaPunto>* filas,
                std::string* error) {
    filas->clear();
    std::string defecto;
    for (const auto& texto : textos) {
        if (!AnadirPunto(texto, filas, &defecto)) {
            *error = fmt::format("Punto no válido \"{}\": {}.", texto, defecto);
            return false;
        }
    }
    return true;
}

bool LeerFicheroPuntos(const std::string& ruta, std::vector<FilaPunto>* filas, std::string* error) {
    filas->clear();
    std::ifstream fichero(ruta);
    if (!fichero) {
        *error = fmt::format("No se puede leer el fichero de puntos \"{}\".", ruta);
        return false;
    }
    std::string linea;
    std::string defecto;
    for (int numero = 1; std::getline(fichero, linea); ++numero) {
        if (LineaIgnorada(linea)) continue;
        if (!AnadirPunto(linea, filas, &defecto)) {
            *error = fmt::format("{}:{}: punto no válido \"{}\": {}.", ruta, numero,
                                 SinBlancos(linea), defecto);
            return false;
        }
    }
    return true;
}

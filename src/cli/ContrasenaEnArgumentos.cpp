#include "cli/ContrasenaEnArgumentos.h"

#include <algorithm>
#include <cstring>

namespace {

bool AcabaEn(const std::string& texto, const std::string& final) {
    return texto.size() >= final.size() &&
           texto.compare(texto.size() - final.size(), final.size(), final) == 0;
}

}  // namespace

// The argument may be "--bd=postgresql://...": the scheme is what precedes "://".
TramoContrasena ContrasenaDeUri(const std::string& uri) {
    const std::size_t esquema = uri.find("://");
    if (esquema == std::string::npos) return {};
    const std::string nombre = uri.substr(0, esquema);
    if (!AcabaEn(nombre, "postgres") && !AcabaEn(nombre, "postgresql")) return {};
    const std::size_t usuario = esquema + 3;
    const std::size_t finAutoridad = std::min(uri.find_first_of("/?", usuario), uri.size());
    const std::size_t arroba = uri.rfind('@', finAutoridad);
    if (arroba == std::string::npos || arroba < usuario) return {};
    const std::size_t dosPuntos = uri.find(':', usuario);
    if (dosPuntos == std::string::npos || dosPuntos > arroba) return {};
    return {dosPuntos + 1, arroba};
}

std::vector<std::string> ArgumentosSinContrasena(int argc, char** argv) {
    std::vector<std::string> copias(argv, argv + argc);
    for (int i = 1; i < argc; ++i) {
        const TramoContrasena tramo = ContrasenaDeUri(copias[i]);
        std::memset(argv[i] + tramo.inicio, '*', tramo.fin - tramo.inicio);
    }
    return copias;
}

#include "db/ErrorSoci.h"

#include <fmt/core.h>

#include <cctype>

#include "db/Soci.h"

std::string TextoError(const soci::soci_error& error) {
    std::string texto = error.get_error_message();
    while (!texto.empty() && (texto.back() == '\n' || texto.back() == ' ')) texto.pop_back();
    return texto;
}

namespace {

// The password as a quoted libpq value writes it.
std::string Escapado(const std::string& secreto) {
    std::string texto;
    for (char c : secreto) {
        if (c == '\'' || c == '\\') texto += '\\';
        texto += c;
    }
    return texto;
}

// The password as a URI writes it: every byte but the unreserved ones as %XX.
std::string Codificado(const std::string& secreto) {
    std::string texto;
    for (unsigned char c : secreto) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
            texto += static_cast<char>(c);
        else
            texto += fmt::format("%{:02X}", c);
    }
    return texto;
}

// Replaces the middle part of every "antes + secreto + despues" with "****".
void Tapar(std::string& texto, const std::string& antes, const std::string& secreto,
           const std::string& despues) {
    const std::string forma = antes + secreto + despues;
    for (size_t p = texto.find(forma); p != std::string::npos; p = texto.find(forma, p)) {
        texto.replace(p + antes.size(), secreto.size(), "****");
        p += antes.size() + 4 + despues.size();
    }
}

}  // namespace

std::string SinSecreto(std::string texto, const std::string& secreto) {
    if (secreto.empty()) return texto;
    Tapar(texto, "password='", Escapado(secreto), "'");
    Tapar(texto, "password=", secreto, "");
    Tapar(texto, ":", secreto, "@");
    Tapar(texto, ":", Codificado(secreto), "@");
    return texto;
}

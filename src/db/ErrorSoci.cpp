#include "db/ErrorSoci.h"

#include "db/Soci.h"

std::string TextoError(const soci::soci_error& error) {
    std::string texto = error.get_error_message();
    while (!texto.empty() && (texto.back() == '\n' || texto.back() == ' ')) texto.pop_back();
    return texto;
}

std::string SinSecreto(std::string texto, const std::string& secreto) {
    if (secreto.empty()) return texto;
    for (size_t p = texto.find(secreto); p != std::string::npos; p = texto.find(secreto, p))
        texto.replace(p, secreto.size(), "****");
    return texto;
}

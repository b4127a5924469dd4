/*
 * Stores parameters by exact, case-sensitive name and converts them on reading to the type asked
 * for, whichever of the three variant types they were stored as.
 */
#include "db/OParameterCollection.h"

#include <fmt/format.h>

// Replaces the value of an existing name, exactly as Set does.
void OParameterCollection::Add(const std::string& nombre, const OValor& valor) {
    valores_[nombre] = valor;
}

void OParameterCollection::Set(const std::string& nombre, const OValor& valor) {
    valores_[nombre] = valor;
}

long long OParameterCollection::GetInteger(const std::string& nombre) const {
    auto it = valores_.find(nombre);
    if (it == valores_.end()) return 0;
    if (const auto* entero = std::get_if<long long>(&it->second)) return *entero;
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (const auto* real = std::get_if<double>(&it->second)) return static_cast<long long>(*real);
    // Reads leading digits only: "12abc" gives 12, and text without a leading number gives 0.
    return std::atoll(std::get<std::string>(it->second).c_str());
}

std::string OParameterCollection::GetText(const std::string& nombre) const {
    auto it = valores_.find(nombre);
    if (it == valores_.end()) return "";
    if (const auto* texto = std::get_if<std::string>(&it->second)) return *texto;
    if (const auto* entero = std::get_if<long long>(&it->second)) return std::to_string(*entero);
    return fmt::format("{}", std::get<double>(it->second));
}

bool OParameterCollection::Contains(const std::string& nombre) const {
    return valores_.count(nombre) != 0;
}

// Removing an absent name does nothing.
void OParameterCollection::Remove(const std::string& nombre) { valores_.erase(nombre); }

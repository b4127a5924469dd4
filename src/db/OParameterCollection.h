#pragma once
// Named parameters kept on a connection until removed; every statement and
// cursor of the connection binds those its text names (":NOMBRE").

#include <map>
#include <string>
#include <variant>

using OValor = std::variant<long long, double, std::string>;

class OParameterCollection {
public:
    void Add(const std::string& nombre, const OValor& valor);
    void Set(const std::string& nombre, const OValor& valor);  // adds when missing
    // REQUIRES: the parameter exists; a missing one reads as 0 / "".
    long long GetInteger(const std::string& nombre) const;
    std::string GetText(const std::string& nombre) const;
    bool Contains(const std::string& nombre) const;
    void Remove(const std::string& nombre);
    const std::map<std::string, OValor>& Todos() const { return valores_; }

private:
    std::map<std::string, OValor> valores_;
};

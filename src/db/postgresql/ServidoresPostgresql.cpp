/*
 * Parses a connection string into a map of options, counts and shuffles the servers in it, and
 * writes the map back as a string. LeerOpcionesConexion comes first, since the other functions
 * work on its map. BarajarServidores changes that map in place, and TextoDeOpciones then writes
 * out the new order.
 */
#include "db/postgresql/ServidoresPostgresql.h"

#include <libpq-fe.h>

#include <algorithm>
#include <numeric>
#include <sstream>
#include <vector>

namespace {

std::vector<std::string> Partes(const std::string& lista) {
    std::vector<std::string> partes;
    std::stringstream flujo(lista);
    for (std::string parte; std::getline(flujo, parte, ',');) partes.push_back(parte);
    // getline yields nothing after a final comma, so "a,b," needs this to count as three entries;
    // an empty entry still holds a place in the list.
    if (!lista.empty() && lista.back() == ',') partes.emplace_back();
    return partes;
}

std::string Unir(const std::vector<std::string>& partes) {
    std::string lista;
    for (std::size_t i = 0; i < partes.size(); ++i) lista += (i ? "," : "") + partes[i];
    return lista;
}

// The longer of the host and hostaddr lists, and at least 1 when neither is set.
std::size_t Servidores(const OpcionesConexion& opciones) {
    std::size_t n = 1;
    for (const char* clave : {"host", "hostaddr"}) {
        const auto it = opciones.find(clave);
        if (it != opciones.end()) n = std::max(n, Partes(it->second).size());
    }
    return n;
}

// Inside libpq's quotes a backslash must precede each quote or backslash: it's becomes 'it\'s'.
std::string Entrecomillar(const std::string& valor) {
    std::string texto = "'";
    for (char c : valor) {
        if (c == '\'' || c == '\\') texto += '\\';
        texto += c;
    }
    return texto + "'";
}

}  // namespace

std::optional<OpcionesConexion> LeerOpcionesConexion(const std::string& conexion) {
    char* error = nullptr;
    PQconninfoOption* lista = PQconninfoParse(conexion.c_str(), &error);
    PQfreemem(error);
    if (!lista) return std::nullopt;
    OpcionesConexion opciones;
    // Options without a value are left out, so finding a key in the map means it has a non-empty
    // value.
    for (PQconninfoOption* o = lista; o->keyword; ++o)
        if (o->val && *o->val) opciones[o->keyword] = o->val;
    PQconninfoFree(lista);
    return opciones;
}

bool VariosServidores(const OpcionesConexion& opciones) {
    return Servidores(opciones) > 1 && opciones.count("target_session_attrs") == 0;
}

void BarajarServidores(OpcionesConexion& opciones, std::mt19937& azar) {
    const std::size_t n = Servidores(opciones);
    // One permutation serves the three lists, so each host keeps its own address and port: with
    // order 2,0,1, hosts a,b,c become c,a,b and ports 1,2,3 become 3,1,2.
    std::vector<std::size_t> orden(n);
    std::iota(orden.begin(), orden.end(), 0);
    std::shuffle(orden.begin(), orden.end(), azar);
    // A list of another length (one port for every host) applies to all as it is.
    for (const char* clave : {"host", "hostaddr", "port"}) {
        const auto it = opciones.find(clave);
        if (it == opciones.end()) continue;
        const std::vector<std::string> partes = Partes(it->second);
        if (partes.size() != n) continue;
        std::vector<std::string> barajadas;
        for (std::size_t i : orden) barajadas.push_back(partes[i]);
        it->second = Unir(barajadas);
    }
}

std::string TextoDeOpciones(const OpcionesConexion& opciones) {
    auto primera = [](const std::string& clave) { return clave == "host" || clave == "hostaddr"; };
    std::string texto;
    for (const auto& [clave, valor] : opciones)
        if (primera(clave)) texto += clave + "=" + Entrecomillar(valor) + " ";
    for (const auto& [clave, valor] : opciones)
        if (!primera(clave)) texto += clave + "=" + Entrecomillar(valor) + " ";
    return texto;
}

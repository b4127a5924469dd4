/*
 * Registers one sigma's images into a single database file, then hands out numbered copies of it,
 * so that each lane of queries has its own connection. Preparar empties the folder and makes the
 * group, the caller registers through Registro(), and Consultas closes that connection before it
 * copies. The sessions in consultas_ own the connections that Consultas returns as plain pointers,
 * which are good only until Recoger.
 */
#include "evaluation/CColeccionTemporal.h"

#include <fmt/core.h>

#include <algorithm>

#include "db/CEsquema.h"
#include "db/FalloConexion.h"
#include "evaluation/FalloEvaluacion.h"
#include "settings/COpciones.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRegistro = "registro.db";

COpciones ConexionA(const fs::path& fichero) {
    COpciones conexion;
    conexion.baseDatos = fichero.string();
    return conexion;
}

}  // namespace

std::optional<FalloOperacion> CColeccionTemporal::Preparar(double sigma) {
    // The object serves one sigma after another, and copy_file as called here fails if the last
    // sigma's consultas-0.db is still there.
    Recoger();
    std::error_code error;
    fs::create_directories(carpeta_, error);
    if (auto fallo = registro_.AbrirVacia(ConexionA(Fichero(kRegistro))))
        return FalloDelEspacio(*fallo);
    if (CEsquema::Instalar(registro_.Bd()) != 0)
        return FalloDelEspacio(FalloExplicado(registro_.Bd()));
    return CrearGrupo(registro_.Bd(), sigma);
}

// Closed, the registration's file holds the whole collection (the write-ahead
// log is folded back in), so a plain copy is a collection of its own.
std::variant<std::vector<ODatabase*>, FalloOperacion> CColeccionTemporal::Consultas(int maximo) {
    registro_.Cerrar();
    std::vector<ODatabase*> conexiones;
    // A maximo of 3 gives consultas-0.db to consultas-2.db; 0 or less still gives one.
    for (int i = 0; i < std::max(maximo, 1); ++i) {
        if (auto fallo = AbrirCopia(i)) return *fallo;
        conexiones.push_back(&consultas_.back()->Bd());
    }
    return conexiones;
}

std::optional<FalloOperacion> CColeccionTemporal::AbrirCopia(int i) {
    const auto copia = Fichero(fmt::format("consultas-{}.db", i));
    std::error_code error;
    fs::copy_file(Fichero(kRegistro), copia, error);
    if (error)
        return FalloDelEspacio(
            fmt::format("No se puede copiar la colección temporal: {}", error.message()));
    consultas_.push_back(std::make_unique<CSesion>());
    if (auto fallo = consultas_.back()->Abrir(ConexionA(copia))) return FalloDelEspacio(*fallo);
    return std::nullopt;
}

std::optional<FalloOperacion> CColeccionTemporal::Recoger() {
    consultas_.clear();
    registro_.Cerrar();
    grupo_.clear();
    std::error_code error;
    fs::remove_all(carpeta_, error);
    return std::nullopt;
}

// A search by image run again in one session, as the desktop app runs it:
//   busqueda_caliente BD FICHERO [fases|rotacion|patron] [VECES]
// BD names the collection (password in TRAZALIA_DB_PASSWORD); every group is
// searched with sigma 2, in memory, keeping the snapshot between searches.
// Prints the first search's time (the snapshot read included, as in a fresh
// trazalia-cli process but without its start), the median and largest of the
// next VECES (default 5) and the process's peak resident memory.

#include <fmt/core.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "db/AbrirColeccion.h"
#include "db/ODatabase.h"
#include "search/Buscar.h"
#include "search/OpcionesBusqueda.h"
#include "search/memoria/CCacheInstantanea.h"
#include "session/EjemploBusqueda.h"
#include "session/GrupoBusqueda.h"

namespace {

std::string Contrasena() {
    const char* valor = std::getenv("TRAZALIA_DB_PASSWORD");
    return valor == nullptr ? "" : valor;
}

OpcionesBusqueda OpcionesDeClase(const std::string& clase) {
    OpcionesBusqueda o;
    o.fuente = FuenteModelo::Imagen;
    o.todos = true;
    o.sigma = 2;
    o.patron = clase == "patron";
    o.rotacion = clase == "rotacion";
    o.mejora = clase == "fases";
    return o;
}

// Milliseconds of one search; negative when it failed.
double UnaBusqueda(ODatabase& db, const PeticionBusqueda& peticion) {
    CAvance mudo;
    const auto inicio = std::chrono::steady_clock::now();
    const auto desenlace = Buscar(db, peticion, mudo);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
            .count();
    if (const auto* fallo = std::get_if<FalloBusqueda>(&desenlace)) {
        fmt::print(stderr, "{}\n", fallo->mensaje.texto);
        return -1;
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        fmt::print(stderr, "uso: {} BD FICHERO [fases|rotacion|patron] [VECES]\n", argv[0]);
        return 2;
    }
    const std::string clase = argc > 3 ? argv[3] : "fases";
    const int veces = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
    ODatabase db;
    if (AbrirColeccion(db, argv[1], "", Contrasena()) != 0) {
        fmt::print(stderr, "{}\n", db.GetErrorText());
        return 1;
    }
    OpcionesBusqueda o = OpcionesDeClase(clase);
    COpciones dados;
    dados.ValoresPorDefecto();
    const auto ajustes = AjustesDeBusqueda(db, o.grupo, o.todos, dados);
    if (const auto* fallo = std::get_if<FalloOperacion>(&ajustes)) {
        fmt::print(stderr, "no se pudo preparar la búsqueda: {}\n", fallo->mensaje.texto);
        return 1;
    }
    const EjemploCargado ejemplo = CargarEjemplo(argv[2]);
    if (ejemplo.codigo != kAnalisisCorrecto) {
        fmt::print(stderr, "no se pudo analizar el ejemplo: {}\n", argv[2]);
        return 1;
    }
    UsarEjemplo(ejemplo, argv[2], &o);
    CCacheInstantanea cache;
    PeticionBusqueda peticion = PeticionDeOpciones(o, std::get<COpciones>(ajustes));
    peticion.guardarResultado = false;
    peticion.instantaneas = &cache;
    const double primera = UnaBusqueda(db, peticion);
    std::vector<double> siguientes;
    for (int i = 0; i < veces; ++i) siguientes.push_back(UnaBusqueda(db, peticion));
    std::sort(siguientes.begin(), siguientes.end());
    if (primera < 0 || siguientes.front() < 0) return 1;
    rusage uso{};
    ::getrusage(RUSAGE_SELF, &uso);
    fmt::print(
        "{:<9} primera {:8.0f} ms; siguientes (mediana de {}) {:6.0f} ms, máxima {:6.0f} ms; "
        "instantáneas leídas {}; memoria máxima {:.0f} MB\n",
        clase, primera, veces, siguientes[siguientes.size() / 2], siguientes.back(),
        cache.Lecturas(), static_cast<double>(uso.ru_maxrss) / 1024);
    return 0;
}

// How soon a session's own write is visible to its next search on a
// collection named by a primary and standbys:
//   visibilidad BD [VECES]
// BD names the servers (password in TRAZALIA_DB_PASSWORD); its collection
// gets a group of its own. Each round registers one image on the primary and
// times the preparation of the next search: the primary's WAL position read
// after the commit, and the wait until the search's standby has replayed it.
// Every round then searches for the image and checks it is listed. Prints the
// median and the largest wait, and how many searches had to go to the primary.

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "collection/EscrituraImagen.h"
#include "collection/Grupos.h"
#include "db/AbrirColeccion.h"
#include "db/ODatabase.h"
#include "search/Buscar.h"

namespace {

std::string Contrasena() {
    const char* valor = std::getenv("TRAZALIA_DB_PASSWORD");
    return valor == nullptr ? "" : valor;
}

// Two points, the first one's curvature telling the rounds apart.
DescripcionImagen Imagen(int curvatura) {
    DescripcionImagen d{0, 2, 100, {}};
    for (int signo : {0, 1}) {
        PuntoCaracteristico p;
        p.curvatura = signo == 0 ? curvatura : 10;
        p.signo = signo;
        p.distancia = p.distanciaReal = 50;
        d.puntos.push_back(p);
    }
    return d;
}

bool Listada(ODatabase& db, const std::string& grupo, const std::string& ruta, int curvatura) {
    PeticionBusqueda p;
    p.grupo = grupo;
    p.guardarResultado = false;
    p.modelo = std::vector<PuntoConsulta>{{curvatura, 0, 50}, {10, 1, 50}};
    CAvance avance;
    const auto desenlace = Buscar(db, p, avance);
    const auto* r = std::get_if<ResultadoBusqueda>(&desenlace);
    return r && std::any_of(r->candidatos.begin(), r->candidatos.end(),
                            [&](const ResultadoImagen& s) { return s.Nombre == ruta; });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fmt::print(stderr, "uso: {} BD [VECES]\n", argv[0]);
        return 2;
    }
    const int veces = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    ODatabase db;
    if (AbrirColeccion(db, argv[1], "", Contrasena()) != 0) {
        fmt::print(stderr, "{}\n", db.GetErrorText());
        return 1;
    }
    const std::string grupo = fmt::format("Visibilidad {}", static_cast<long>(::getpid()));
    if (const auto fallo = AnadirGrupo(db, grupo, "3")) {
        fmt::print(stderr, "{}\n", fallo->mensaje.texto);
        return 1;
    }
    std::vector<double> esperas;
    int enPrincipal = 0;
    int ausentes = 0;
    for (int i = 0; i < veces; ++i) {
        const std::string ruta = fmt::format("/visibilidad/{}/{}.bmp", ::getpid(), i);
        const int curvatura = 20 + i % 60;
        if (EscribirImagen(db, ruta, grupo, Imagen(curvatura)).estado != EstadoEscritura::Escrita) {
            fmt::print(stderr, "{}\n", db.GetErrorText());
            return 1;
        }
        const auto inicio = std::chrono::steady_clock::now();
        const ODatabase::ConexionBusqueda conexion = db.ParaBusqueda();
        esperas.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
                .count());
        if (!conexion.aviso.empty()) ++enPrincipal;
        if (!Listada(db, grupo, ruta, curvatura)) ++ausentes;
    }
    std::sort(esperas.begin(), esperas.end());
    fmt::print(
        "{} escrituras: espera hasta la réplica mediana {:.1f} ms, máxima {:.1f} ms; "
        "{} búsquedas en el principal; {} sin la imagen recién escrita\n",
        veces, esperas[esperas.size() / 2], esperas.back(), enPrincipal, ausentes);
    return ausentes == 0 ? 0 : 1;
}

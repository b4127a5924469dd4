// trazalia-cli buscar imagen FICHERO | buscar datos: a search of the
// collection, run by the search worker as the dialogs run it, with the
// results list printed at the end.

#include <fmt/core.h>
#include <unistd.h>

#include <map>
#include <memory>

#include "cli/AvisosCli.h"
#include "cli/CFrenteBusquedaCli.h"
#include "cli/Comandos.h"
#include "cli/ConexionCli.h"
#include "cli/EsperaBusqueda.h"
#include "cli/OpcionesAnalisisCli.h"
#include "cli/SalidaBusqueda.h"
#include "search/CTrabajadorBusqueda.h"
#include "session/CSesion.h"
#include "session/EjemploBusqueda.h"
#include "session/GrupoBusqueda.h"
#include "session/PuntosBusqueda.h"
#include "settings/COpciones.h"

namespace {

constexpr const char* kSinPuntos = "Indique los puntos de la búsqueda con --punto o --puntos.";

struct ArgumentosBuscar {
    std::string fichero;
    std::string grupo;
    bool todos = false;
    std::optional<double> sigma;
    bool patron = false;
    bool rotacion = false;
    bool sinMejora = false;
    int umbral = 0;
    int primeros = 20;
    ClaveOrden orden = ClaveOrden::Parecido;
    bool ascendente = false;
    bool json = false;
    std::vector<std::string> puntos;
    std::string ficheroPuntos;
};

OpcionesBusqueda OpcionesDe(const ArgumentosBuscar& a, ODatabase& db, FuenteModelo fuente) {
    OpcionesBusqueda o;
    o.fuente = fuente;
    o.todos = a.todos;
    o.grupo = a.todos ? "" : (a.grupo.empty() ? GrupoPorDefecto(db) : a.grupo);
    o.patron = a.patron;
    o.rotacion = a.rotacion;
    o.mejora = !a.sinMejora && !a.rotacion;  // the options exclude each other
    o.fichero = a.fichero;
    o.sigma = a.sigma ? *a.sigma : SigmaDeBusqueda(db, o.grupo, o.todos);
    o.umbral = a.umbral;
    o.orden = a.orden;
    o.ascendente = a.ascendente;
    o.primeros = a.primeros;
    return o;
}

void Imprimir(const CFrenteBusquedaCli& frente, bool json) {
    if (json) {
        fmt::print("{}\n",
                   JsonResultados(frente.Lista(), frente.Candidatos())
                       .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    } else {
        fmt::print("{}", TablaResultados(frente.Lista()));
    }
}

// Runs the search to its end and prints the list. Exit status: 0 when it
// completed, 130 when cancelled with Ctrl-C, 1 when it failed or was refused.
int Ejecutar(ODatabase& db, const COpciones& opciones, CFrenteBusquedaCli& frente, bool json) {
    CTrabajadorBusqueda trabajador(db, opciones, frente);
    const bool cancelado = EsperarBusqueda(trabajador);
    if (cancelado) return 130;
    if (frente.HuboError()) return 1;
    Imprimir(frente, json);
    return 0;
}

int BuscarPorImagen(const ArgumentosBuscar& a, COpciones& opciones) {
    CSesion sesion;
    if (!AbrirSesion(sesion)) return 1;
    ODatabase& db = sesion.Bd();
    auto o = OpcionesDe(a, db, FuenteModelo::Imagen);
    const EjemploCargado ejemplo = CargarEjemplo(a.fichero);
    if (ejemplo.codigo != kAnalisisCorrecto) {
        MostrarAviso(MensajeDeCarga(ejemplo.codigo));
        return ejemplo.codigo;
    }
    UsarEjemplo(ejemplo, a.fichero, &o);
    CFrenteBusquedaCli frente(o, {}, ejemplo.analisis, ::isatty(STDERR_FILENO) != 0);
    return Ejecutar(db, opciones, frente, a.json);
}

bool LeerPuntosDe(const ArgumentosBuscar& a, std::vector<FilaPunto>* filas) {
    std::string error;
    const bool leidos = a.ficheroPuntos.empty() ? LeerPuntos(a.puntos, filas, &error)
                                                : LeerFicheroPuntos(a.ficheroPuntos, filas, &error);
    if (!leidos) MostrarAviso(error);
    if (leidos && filas->empty()) MostrarAviso(kSinPuntos);
    return leidos && !filas->empty();
}

int BuscarPorDatos(const ArgumentosBuscar& a, COpciones& opciones) {
    std::vector<FilaPunto> filas;
    if (!LeerPuntosDe(a, &filas)) return 2;
    CSesion sesion;
    if (!AbrirSesion(sesion)) return 1;
    ODatabase& db = sesion.Bd();
    CFrenteBusquedaCli frente(OpcionesDe(a, db, FuenteModelo::Datos), filas, nullptr,
                              ::isatty(STDERR_FILENO) != 0);
    return Ejecutar(db, opciones, frente, a.json);
}

void AnadirOpcionesComunes(CLI::App& sub, ArgumentosBuscar& a, COpciones& opciones) {
    auto* grupo =
        sub.add_option("--grupo", a.grupo, "Grupo en el que buscar (por omisión, el primero)");
    sub.add_flag("--todos", a.todos, "Buscar en todos los grupos")->excludes(grupo);
    sub.add_option("--sigma", a.sigma,
                   "Sigma del análisis (por omisión, la del grupo; 3.00 con --todos)")
        ->check(CLI::PositiveNumber);
    sub.add_flag("--patron", a.patron, "Buscar como patrón");
    sub.add_flag("--rotacion", a.rotacion, "Con rotación (quita la 1-mejora)");
    sub.add_flag("--sin-mejora", a.sinMejora, "Sin 1-mejora");
    sub.add_option("--umbral", a.umbral, "Parecido mínimo mostrado (%)")
        ->check(CLI::NonNegativeNumber);
    sub.add_option("--primeros", a.primeros, "Mostrar los N primeros")
        ->check(CLI::NonNegativeNumber);
    const std::map<std::string, ClaveOrden> claves{{"parecido", ClaveOrden::Parecido},
                                                   {"puntos", ClaveOrden::Puntos},
                                                   {"nombre", ClaveOrden::Nombre}};
    sub.add_option("--orden", a.orden, "Ordenar por parecido, puntos o nombre")
        ->transform(CLI::CheckedTransformer(claves, CLI::ignore_case));
    sub.add_flag("--ascendente", a.ascendente, "Orden ascendente");
    sub.add_option("--margen-mayor", opciones.margenMayor, "Puntos de más admitidos (1-5)")
        ->check(CLI::Range(1, 5));
    sub.add_option("--margen-menor", opciones.margenMenor, "Puntos de menos admitidos (1-5)")
        ->check(CLI::Range(1, 5));
    sub.add_option("--penalizacion", opciones.penalizacion, "Penalización por curvatura (0-10 %)")
        ->check(CLI::Range(0, 10));
    sub.add_flag("--json", a.json, "Salida JSON");
}

}  // namespace

void RegistrarBuscar(CLI::App& app, int& estado) {
    auto* buscar =
        app.add_subcommand("buscar", "Busca en la colección por una imagen o por puntos.");
    buscar->require_subcommand(1);
    auto a = std::make_shared<ArgumentosBuscar>();

    auto* imagen = buscar->add_subcommand("imagen", "Busca imágenes parecidas a un fichero BMP.");
    imagen->add_option("FICHERO", a->fichero, "Imagen de ejemplo (BMP de 256 grises)")->required();
    auto opcionesImagen = AnadirOpcionesAnalisis(*imagen);
    AnadirOpcionesComunes(*imagen, *a, *opcionesImagen);
    imagen->callback(
        [a, opcionesImagen, &estado] { estado = BuscarPorImagen(*a, *opcionesImagen); });

    auto* datos = buscar->add_subcommand("datos", "Busca imágenes por sus puntos característicos.");
    auto* punto = datos->add_option("--punto", a->puntos,
                                    "Punto CURVATURA,SIGNO,DISTANCIA (repetible, en orden)");
    datos->add_option("--puntos", a->ficheroPuntos, "Fichero con un punto por línea")
        ->excludes(punto);
    auto opcionesDatos = AnadirOpcionesAnalisis(*datos);
    AnadirOpcionesComunes(*datos, *a, *opcionesDatos);
    datos->callback([a, opcionesDatos, &estado] { estado = BuscarPorDatos(*a, *opcionesDatos); });
}

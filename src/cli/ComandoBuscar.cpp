// trazalia-cli buscar imagen FICHERO | buscar datos: a search of the
// collection, run by the search worker as the dialogs run it, with the
// results list printed at the end.

#include <fmt/core.h>
#include <unistd.h>

#include <charconv>
#include <map>
#include <memory>

#include "analysis/CAnalisis.h"
#include "cli/CFrenteBusquedaCli.h"
#include "cli/Comandos.h"
#include "cli/ConexionCli.h"
#include "cli/EsperaBusqueda.h"
#include "cli/OpcionesAnalisisCli.h"
#include "cli/PuntosBusqueda.h"
#include "cli/SalidaBusqueda.h"
#include "collection/Grupos.h"
#include "db/ODatabase.h"
#include "db/fsql/ServidorFSQL.h"
#include "search/CTrabajadorBusqueda.h"
#include "settings/COpciones.h"

namespace {

void Avisar(const std::string& texto) { fmt::print(stderr, "{}\n", texto); }

constexpr double kSigmaTodos = 3.00;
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

// The group searched when none is named: the first in name order, as the
// dialogs select it when they open.
std::string GrupoPorDefecto(ODatabase& db) {
    const auto grupos = ListarGrupos(db);
    return grupos.empty() ? "" : grupos.front();
}

// As the dialogs' sigma refresh: the group's, with two decimals, or 3.00.
double SigmaDeBusqueda(ODatabase& db, const OpcionesBusqueda& opciones) {
    if (opciones.todos || opciones.grupo.empty()) return kSigmaTodos;
    const auto sigma = LeerSigma(db, opciones.grupo);
    return sigma ? std::stod(SigmaComoTexto(*sigma)) : kSigmaTodos;
}

OpcionesBusqueda OpcionesDe(const ArgumentosBuscar& a, ODatabase& db, FuenteModelo fuente) {
    OpcionesBusqueda o;
    o.fuente = fuente;
    o.todos = a.todos;
    o.grupo = a.todos ? "" : (a.grupo.empty() ? GrupoPorDefecto(db) : a.grupo);
    o.patron = a.patron;
    o.rotacion = a.rotacion;
    o.mejora = !a.sinMejora && !a.rotacion;  // the options exclude each other
    o.fichero = a.fichero;
    o.sigma = a.sigma ? *a.sigma : SigmaDeBusqueda(db, o);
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

int Entero(const std::string& texto) {
    int valor = 0;
    std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return valor;
}

// As the dialog's "..." button: loads the example and takes its size. On
// failure shows the code's message and returns the code.
AnalysisResult CargarEjemplo(CAnalisis& analisis, OpcionesBusqueda* o) {
    std::string ancho;
    std::string alto;
    const AnalysisResult codigo = analisis.Cargar(o->fichero, ancho, alto);
    if (codigo != kAnalisisCorrecto) {
        Avisar(MensajeAnalisis(codigo));
        return codigo;
    }
    o->ancho = Entero(ancho);
    o->alto = Entero(alto);
    return codigo;
}

// The search's queries go through the fuzzy SQL server of this process.
bool Conectar(ODatabase& db) {
    InstalarServidorFSQL(db);
    return AbrirConexion(db);
}

int BuscarPorImagen(const ArgumentosBuscar& a, COpciones& opciones) {
    ODatabase db;
    if (!Conectar(db)) return 1;
    auto o = OpcionesDe(a, db, FuenteModelo::Imagen);
    CAnalisis analisis;
    const AnalysisResult codigo = CargarEjemplo(analisis, &o);
    if (codigo != 0) return codigo;
    CFrenteBusquedaCli frente(o, {}, &analisis, ::isatty(STDERR_FILENO) != 0);
    return Ejecutar(db, opciones, frente, a.json);
}

bool LeerPuntosDe(const ArgumentosBuscar& a, std::vector<FilaPunto>* filas) {
    std::string error;
    const bool leidos = a.ficheroPuntos.empty() ? LeerPuntos(a.puntos, filas, &error)
                                                : LeerFicheroPuntos(a.ficheroPuntos, filas, &error);
    if (!leidos) Avisar(error);
    if (leidos && filas->empty()) Avisar(kSinPuntos);
    return leidos && !filas->empty();
}

int BuscarPorDatos(const ArgumentosBuscar& a, COpciones& opciones) {
    std::vector<FilaPunto> filas;
    if (!LeerPuntosDe(a, &filas)) return 2;
    ODatabase db;
    if (!Conectar(db)) return 1;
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

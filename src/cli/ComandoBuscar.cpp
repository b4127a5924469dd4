// trazalia-cli buscar imagen FICHERO | buscar datos: a search of the
// collection as one call (search/Buscar.h), on a thread of its own so that
// Ctrl-C is taken while it runs, with the results list printed at the end.

#include <fmt/core.h>
#include <unistd.h>

#include <atomic>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <variant>

#include "cli/AvisosCli.h"
#include "cli/CAvanceCli.h"
#include "cli/Comandos.h"
#include "cli/ConexionCli.h"
#include "cli/DesenlaceCli.h"
#include "cli/EsperaConSenales.h"
#include "cli/EstadosSalida.h"
#include "cli/OpcionesAnalisisCli.h"
#include "cli/SalidaBusqueda.h"
#include "cli/SalidaJson.h"
#include "cli/ValidadoresCli.h"
#include "search/Buscar.h"
#include "search/CBusquedaEnHilo.h"
#include "search/ListaResultados.h"
#include "search/OpcionesBusqueda.h"
#include "session/CSesion.h"
#include "session/Comprobaciones.h"
#include "session/EjemploBusqueda.h"
#include "session/GrupoBusqueda.h"
#include "session/MotivoFichero.h"
#include "session/PuntosBusqueda.h"
#include "settings/COpciones.h"
#include "settings/Numeros.h"
#include "settings/Sigma.h"

namespace {

// Turns the arguments of the two `buscar` subcommands into a PeticionBusqueda, runs it and hands
// back a Desenlace, from which Terminar gets the exit status. Both paths open the collection,
// reject a named group that does not exist, build OpcionesBusqueda with OpcionesDe and meet in
// Ejecutar; they differ in where the query comes from, an analysed image or a list of points.
// OpcionesBusqueda is used again for the final list, and it has to be complete before PeticionDe
// reads it. The exit status tells usage, database, cancellation and other failures apart.
constexpr const char* kSinPuntos = "Indique los puntos de la búsqueda con --punto o --puntos.";

// Filled by CLI11 while parsing and shared by both subcommands; the initial values are what an
// option left out means. `fichero` belongs to `imagen`, `puntos` and `ficheroPuntos` to `datos`.
struct ArgumentosBuscar {
    std::string fichero;
    std::string grupo;
    bool todos = false;
    // Empty unless --sigma was typed, which is how OpcionesDe knows that it has to ask
    // SigmaDeBusqueda.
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

// The group searched: none with --todos, the one named, or the first.
std::variant<std::string, FalloOperacion> GrupoBuscado(const ArgumentosBuscar& a, ODatabase& db) {
    if (a.todos) return "";
    return a.grupo.empty() ? GrupoPorDefecto(db) : a.grupo;
}

// The search's options from the command line; or the collection's failure
// when the group searched or its sigma could not be read.
std::variant<OpcionesBusqueda, FalloOperacion> OpcionesDe(const ArgumentosBuscar& a, ODatabase& db,
                                                          FuenteModelo fuente) {
    OpcionesBusqueda o;
    o.fuente = fuente;
    o.todos = a.todos;
    // The group is settled before sigma, since the default sigma is looked up for that group.
    auto grupo = GrupoBuscado(a, db);
    if (auto* fallo = std::get_if<FalloOperacion>(&grupo)) return std::move(*fallo);
    o.grupo = std::get<std::string>(grupo);
    // A typed sigma wins and spares the read. Both branches end up as the same variant, so the
    // check below catches a failed read and lets a typed number through.
    auto sigma = a.sigma ? *a.sigma : SigmaDeBusqueda(db, o.grupo, o.todos);
    if (auto* fallo = std::get_if<FalloOperacion>(&sigma)) return std::move(*fallo);
    o.sigma = std::get<double>(sigma);
    o.patron = a.patron;
    o.rotacion = a.rotacion;
    o.mejora = !a.sinMejora && !a.rotacion;  // the options exclude each other
    o.fichero = a.fichero;
    o.umbral = a.umbral;
    o.orden = a.orden;
    o.ascendente = a.ascendente;
    // 0 lists every image, as an empty "Mostrar los ... primeros" does in the dialog.
    if (a.primeros > 0)
        o.primeros = a.primeros;
    else
        o.primeros = std::nullopt;
    return o;
}

// A collection that cannot be read is the database's failure, whatever its cause.
Desenlace FalloLectura(const FalloOperacion& fallo) {
    return Fallo(kSalidaBaseDatos, fallo.mensaje.texto);
}

// A named group must exist; without one the first group is searched.
std::optional<Desenlace> GrupoInexistente(ODatabase& db, const ArgumentosBuscar& a) {
    if (a.todos || a.grupo.empty()) return std::nullopt;
    // A missing group and a failed query both come back as a failure, and the cause separates
    // them: the query exits with kSalidaBaseDatos, the missing group with kSalidaFallo.
    if (auto fallo = ComprobarGrupoExiste(db, a.grupo))
        return Fallo(fallo->causa == CausaFallo::BaseDeDatos ? kSalidaBaseDatos : kSalidaFallo,
                     fallo->mensaje.texto);
    return std::nullopt;
}

// The list is printed from the slots and the connection closes with the
// command: nobody could read this connection's Resultado.
PeticionBusqueda PeticionDe(const OpcionesBusqueda& o, const COpciones& ajustes) {
    PeticionBusqueda p = PeticionDeOpciones(o, ajustes);
    p.guardarResultado = false;
    return p;
}

using Desenlaces = std::variant<ResultadoBusqueda, FalloBusqueda>;

// The search on its own thread while this one takes Ctrl-C, SIGTERM and the
// like; nullopt when a signal cancelled it.
std::optional<Desenlaces> EsperarBusqueda(ODatabase& db, const PeticionBusqueda& peticion,
                                          CAvanceCli& avance) {
    // Declared before `hilo` so that it outlives the thread object whose callback fills it.
    std::optional<Desenlaces> desenlace;
    CBusquedaEnHilo hilo(db);
    // The callbacks capture this function's locals by reference, so none may run after it returns;
    // the Esperar below sees to that.
    CBusquedaEnHilo::Avisos avisos{
        [&](int posicion, bool visible) { avance.Progreso(posicion, visible); },
        [&](const std::string& texto) { avance.Estado(texto); },
        [&](Desenlaces d) { desenlace = std::move(d); }};
    // The first function starts the search, the second tells when it is over and the third is what
    // a signal sets off.
    const bool cancelada =
        EsperarConSenales([&] { hilo.Iniciar(peticion, avisos); }, [&] { return !hilo.Ocupado(); },
                          [&] { hilo.Cancelar(); });
    // Needed on both paths: a cancelled search may still be winding down, and `desenlace` is read
    // only once the thread can no longer write it.
    hilo.Esperar();
    // A signal wins over an outcome that arrived in the meantime: the result is dropped and the
    // command reports a cancellation.
    if (cancelada) return std::nullopt;
    return desenlace;
}

// Runs the search to its end and prints the list.
Desenlace Ejecutar(ODatabase& db, const PeticionBusqueda& peticion, const OpcionesBusqueda& o,
                   bool json) {
    CAvanceCli avance(::isatty(STDERR_FILENO) != 0);
    const std::optional<Desenlaces> desenlace = EsperarBusqueda(db, peticion, avance);
    // No outcome is taken as a cancellation by signal. The search can also report one itself, as a
    // FalloBusqueda, and both give the same status and text.
    if (!desenlace) return {kSalidaCancelada, "Búsqueda cancelada."};
    if (const auto* fallo = std::get_if<FalloBusqueda>(&*desenlace)) {
        if (fallo->causa == CausaFallo::Cancelada) return {kSalidaCancelada, "Búsqueda cancelada."};
        avance.Mensaje(fallo->mensaje.texto);
        // Another search holding the working tables is a busy database too.
        const bool deLaBase = fallo->falloDeLaBase || fallo->causa == CausaFallo::Ocupada;
        return {deLaBase ? kSalidaBaseDatos : kSalidaFallo, fallo->mensaje.texto};
    }
    const ResultadoBusqueda& resultado = std::get<ResultadoBusqueda>(*desenlace);
    if (!resultado.aviso.empty()) MostrarAviso(resultado.aviso);
    const std::vector<FilaResultado> lista = ListaDeCandidatos(resultado.candidatos, o);
    // The JSON writer gets the candidates as well as the list; the table is made from the listed
    // rows alone.
    if (json) {
        ImprimirJson(JsonResultados(lista, resultado.candidatos), 2);
    } else {
        fmt::print("{}", TablaResultados(lista));
    }
    // A default Desenlace stands for success.
    return {};
}

// The settings the example is analysed with: the group's own where it keeps
// them, with the analysis options given on the command line in their place.
std::variant<COpciones, FalloOperacion> AjustesDelEjemplo(ODatabase& db, const OpcionesBusqueda& o,
                                                          const COpciones& dados,
                                                          const CLI::App& orden) {
    auto base = AjustesDeBusqueda(db, o.grupo, o.todos, dados);
    if (auto* fallo = std::get_if<FalloOperacion>(&base)) return std::move(*fallo);
    const auto& delGrupo = std::get<COpciones>(base);
    // `dados` cannot tell a typed value from a default, so the parsed subcommand `orden` goes
    // along to show which options were given. With one threshold typed, that one replaces the
    // group's and its other settings stay.
    return ConAjustes(delGrupo, AjustesConDados(AjustesDe(delGrupo), dados, orden));
}

// Works from the collection towards the image: the group decides the analysis settings, and these
// decide how the example is loaded. A wrong group is therefore reported before an unreadable
// image.
Desenlace BuscarPorImagen(const ArgumentosBuscar& a, const COpciones& dados,
                          const CLI::App& orden) {
    CSesion sesion;
    if (auto fallo = AbrirColeccionOSalir(sesion)) return *fallo;
    ODatabase& db = sesion.Bd();
    // Has to come before OpcionesDe, whose failures all exit as the database's; a mistyped group
    // must exit as an ordinary failure.
    if (auto fallo = GrupoInexistente(db, a)) return *fallo;
    auto leidas = OpcionesDe(a, db, FuenteModelo::Imagen);
    if (const auto* fallo = std::get_if<FalloOperacion>(&leidas)) return FalloLectura(*fallo);
    // Not const, because UsarEjemplo completes it through a pointer further down.
    auto& o = std::get<OpcionesBusqueda>(leidas);
    const auto delEjemplo = AjustesDelEjemplo(db, o, dados, orden);
    if (const auto* fallo = std::get_if<FalloOperacion>(&delEjemplo)) return FalloLectura(*fallo);
    const auto& opciones = std::get<COpciones>(delEjemplo);
    // The colour conversion comes from the merged settings, not straight from the command line, so
    // a group that keeps its own has it applied to the example too.
    const EjemploCargado ejemplo = CargarEjemplo(a.fichero, {opciones.convertirColor == 1});
    if (ejemplo.codigo != kAnalisisCorrecto) {
        // The load code gives the general message; a second line is added when a reason is found
        // for the file being unreadable.
        const auto motivo = MotivoFicheroIlegible(a.fichero);
        return Fallo(kSalidaFallo,
                     MensajeDeCarga(ejemplo.codigo).texto + (motivo ? "\n" + *motivo : ""));
    }
    // Has to run before PeticionDe, which builds the request from `o`.
    UsarEjemplo(ejemplo, a.fichero, &o);
    return Ejecutar(db, PeticionDe(o, opciones), o, a.json);
}

// The points typed with --punto or read from --fichero-puntos, checked; or
// the usage error that says which one is wrong.
std::variant<std::vector<FilaPunto>, Desenlace> LeerPuntosDe(const ArgumentosBuscar& a) {
    // The file given with --puntos, when there is one, is the source of the points. An unreadable
    // one is reported with its own reason before parsing is tried.
    if (!a.ficheroPuntos.empty())
        if (auto motivo = MotivoFicheroIlegible(a.ficheroPuntos)) return Fallo(kSalidaUso, *motivo);
    auto leidas =
        a.ficheroPuntos.empty() ? LeerPuntos(a.puntos) : LeerFicheroPuntos(a.ficheroPuntos);
    if (const auto* fallo = std::get_if<FalloOperacion>(&leidas))
        return Fallo(kSalidaUso, fallo->mensaje.texto);
    auto& filas = std::get<std::vector<FilaPunto>>(leidas);
    if (auto fallo = ComprobarPuntos(filas, a.patron))
        return Fallo(kSalidaUso, fallo->mensaje.texto);
    // A list can parse well and still hold no points, for instance when neither --punto nor
    // --puntos was given; that is a usage error too.
    if (filas.empty()) return Fallo(kSalidaUso, kSinPuntos);
    return std::move(filas);
}

// The points are read and checked first, so a usage error ends the command without opening the
// collection. There is no example to analyse, so the group's analysis settings are not asked for
// and those of the command line go into the request as they are.
Desenlace BuscarPorDatos(const ArgumentosBuscar& a, COpciones& opciones) {
    auto puntos = LeerPuntosDe(a);
    if (const auto* fallo = std::get_if<Desenlace>(&puntos)) return *fallo;
    const auto& filas = std::get<std::vector<FilaPunto>>(puntos);
    CSesion sesion;
    if (auto fallo = AbrirColeccionOSalir(sesion)) return *fallo;
    ODatabase& db = sesion.Bd();
    if (auto fallo = GrupoInexistente(db, a)) return *fallo;
    const auto leidas = OpcionesDe(a, db, FuenteModelo::Datos);
    if (const auto* fallo = std::get_if<FalloOperacion>(&leidas)) return FalloLectura(*fallo);
    const auto& o = std::get<OpcionesBusqueda>(leidas);
    PeticionBusqueda peticion = PeticionDe(o, opciones);
    // The points take the place of an analysed example as the model to search for.
    peticion.modelo = ConsultaDeFilas(filas);
    return Ejecutar(db, peticion, o, a.json);
}

// The options are bound to fields of `a` and `opciones` by reference, so both objects must stay
// alive until parsing is done; the caller holds them in shared pointers.
void AnadirOpcionesComunes(CLI::App& sub, ArgumentosBuscar& a, COpciones& opciones) {
    auto* grupo =
        sub.add_option("--grupo", a.grupo, "Grupo en el que buscar (por omisión, el primero)");
    sub.add_flag("--todos", a.todos, "Buscar en todos los grupos")->excludes(grupo);
    sub.add_option("--sigma", a.sigma,
                   fmt::format("Sigma del análisis (por omisión, la del grupo; {} con --todos)",
                               SigmaComoTexto(kSigmaPorDefecto)))
        ->check(RealPositivo());
    sub.add_flag("--patron", a.patron, "Buscar como patrón");
    sub.add_flag("--rotacion", a.rotacion, "Con rotación (quita la 1-mejora)");
    sub.add_flag("--sin-mejora", a.sinMejora, "Sin 1-mejora");
    sub.add_option("--umbral", a.umbral, "Parecido mínimo mostrado (0-100 %)")
        ->transform(Entre(0, 100));
    sub.add_option("--primeros", a.primeros, "Mostrar los N primeros (0: todos)")
        ->transform(Entre(0, std::numeric_limits<int>::max()));
    // UnoDe swaps the word for the enumerator's number, which CLI11 then converts: `puntos` is
    // stored as ClaveOrden::Puntos.
    const std::map<std::string, int> claves{{"parecido", static_cast<int>(ClaveOrden::Parecido)},
                                            {"puntos", static_cast<int>(ClaveOrden::Puntos)},
                                            {"nombre", static_cast<int>(ClaveOrden::Nombre)}};
    sub.add_option("--orden", a.orden, "Ordenar por parecido, puntos o nombre")
        ->transform(UnoDe(claves));
    sub.add_flag("--ascendente", a.ascendente, "Orden ascendente");
    AnadirOpcionesReduccion(sub, opciones);
    const std::map<std::string, int> motores{{"memoria", static_cast<int>(MotorBusqueda::Memoria)},
                                             {"sql", static_cast<int>(MotorBusqueda::Sql)}};
    // The engine is kept with the settings and not in `a`, so it reaches the request through the
    // second argument of PeticionDe.
    sub.add_option("--motor", opciones.motor,
                   "Dónde se ejecuta la búsqueda: memoria (por omisión) o sql (la referencia)")
        ->transform(UnoDe(motores));
    sub.add_flag("--json", a.json, "Salida JSON (también un objeto con el error si falla)");
}

}  // namespace

// Builds the command tree and leaves the work to callbacks that CLI11 runs on parsing. They hold
// `estado` by reference, so the caller's variable must outlive the parse.
void RegistrarBuscar(CLI::App& app, int& estado) {
    auto* buscar =
        app.add_subcommand("buscar", "Busca en la colección por una imagen o por puntos.");
    buscar->require_subcommand(1);
    // One set of arguments serves both subcommands, since require_subcommand(1) accepts exactly
    // one of them in a call.
    auto a = std::make_shared<ArgumentosBuscar>();

    auto* imagen =
        buscar->add_subcommand("imagen", "Busca imágenes parecidas a una imagen de ejemplo.");
    imagen
        ->add_option("FICHERO", a->fichero, "Imagen de ejemplo (BMP, PNG, JPEG, TIFF, GIF o WebP)")
        ->required();
    auto opcionesImagen = AnadirOpcionesAnalisis(*imagen);
    AnadirOpcionConvertirColor(*imagen, *opcionesImagen);
    AnadirOpcionesComunes(*imagen, *a, *opcionesImagen);
    imagen->footer(
        "En un grupo que guarda sus propios ajustes de análisis, el ejemplo se analiza con ellos;\n"
        "las opciones de análisis que se den los sustituyen.");
    // The shared pointers are copied into the callback because it runs after this function has
    // returned. `imagen` is a plain pointer to an object the app owns, and goes along so that
    // AjustesDelEjemplo can see which options were typed.
    imagen->callback([a, opcionesImagen, imagen, &estado] {
        estado = Terminar(BuscarPorImagen(*a, *opcionesImagen, *imagen), a->json);
    });

    auto* datos = buscar->add_subcommand("datos", "Busca imágenes por sus puntos característicos.");
    auto* punto = datos->add_option("--punto", a->puntos,
                                    "Punto CURVATURA,SIGNO,DISTANCIA (repetible, en orden)");
    datos->add_option("--puntos", a->ficheroPuntos, "Fichero con un punto por línea")
        ->excludes(punto);
    auto opcionesDatos = AnadirOpcionesAnalisis(*datos);
    AnadirOpcionesComunes(*datos, *a, *opcionesDatos);
    // `json` is handed to Terminar as well, because a failure is also to be given as JSON when the
    // flag is set.
    datos->callback([a, opcionesDatos, &estado] {
        estado = Terminar(BuscarPorDatos(*a, *opcionesDatos), a->json);
    });
}

// trazalia-cli demo: draws the sample silhouettes, registers them into the
// group "Ejemplos" and lists them. Running it again registers nothing new.

#include <fmt/core.h>

#include <filesystem>

#include "cli/AvisosCli.h"
#include "cli/Comandos.h"
#include "cli/ConexionCli.h"
#include "cli/OpcionesAnalisisCli.h"
#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "collection/Muestras.h"
#include "collection/RegistroLote.h"
#include "collection/RutaImagen.h"
#include "db/DestinoBd.h"
#include "db/ODatabase.h"

namespace {

constexpr const char* kGrupoEjemplos = "Ejemplos";
constexpr const char* kSigmaEjemplos = "2.00";
constexpr int kCantidadEjemplos = 36;
constexpr int kLadoEjemplos = 256;

// Beside the default database, in the user's data folder.
std::string CarpetaEjemplos() {
    const auto base = std::filesystem::path(ResolverDestino("").texto).parent_path();
    return (base / "ejemplos").string();
}

bool PrepararGrupo(ODatabase& db) {
    if (LeerSigma(db, kGrupoEjemplos)) return true;
    if (auto aviso = AnadirGrupo(db, kGrupoEjemplos, kSigmaEjemplos)) {
        MostrarAviso(*aviso);
        return false;
    }
    return true;
}

// Files already registered by an earlier run are fine; anything else is not.
bool InformarFallos(const std::vector<RegistroFichero>& salida) {
    bool bien = true;
    for (const auto& f : salida) {
        const auto estado = f.resultado.estado;
        if (estado == EstadoRegistro::Registrada || estado == EstadoRegistro::Duplicada) continue;
        fmt::print(stderr, "{}: {}\n", f.ruta, f.resultado.aviso.texto);
        bien = false;
    }
    return bien;
}

void ListarEjemplos(ODatabase& db) {
    const auto imagenes = ImagenesDeGrupo(db, kGrupoEjemplos);
    fmt::print("Grupo {} (sigma {}): {} imágenes\n", kGrupoEjemplos,
               SigmaComoTexto(LeerSigma(db, kGrupoEjemplos).value_or(0)), imagenes.size());
    for (const auto& imagen : imagenes)
        fmt::print("  {:<20} {:>3} puntos  {}\n", FicheroDe(imagen.nombre), imagen.numPuntos,
                   CarpetaDe(imagen.nombre));
}

struct ArgumentosDemo {
    std::string carpeta;
    std::shared_ptr<COpciones> opciones;
    bool vistasDadas = false;  // --vistas was given
};

int Demo(const ArgumentosDemo& a) {
    const std::string carpeta = a.carpeta.empty() ? CarpetaEjemplos() : a.carpeta;
    COpciones opciones = *a.opciones;
    if (!a.vistasDadas) opciones.dirVistas = carpeta + "/Vistas";
    std::error_code error;
    std::filesystem::create_directories(carpeta, error);
    std::filesystem::create_directories(opciones.dirVistas, error);
    const auto rutas = GenerarMuestras(carpeta, kCantidadEjemplos, kLadoEjemplos);
    if (rutas.empty()) {
        MostrarAviso(fmt::format("No se pueden escribir las siluetas de ejemplo en {}.", carpeta));
        return 1;
    }
    ODatabase db;
    if (!AbrirConexion(db) || !PrepararGrupo(db)) return 1;
    CRegistro registro(db, opciones, kGrupoEjemplos);
    const auto salida = RegistrarLote(registro, opciones, rutas, 1, {});
    const bool bien = InformarFallos(salida);
    ListarEjemplos(db);
    return bien ? 0 : 1;
}

}  // namespace

void RegistrarComandoDemo(CLI::App& app, int& estado) {
    auto* demo = app.add_subcommand(
        "demo", "Dibuja siluetas de ejemplo, las registra en el grupo \"Ejemplos\" y las lista.");
    auto a = std::make_shared<ArgumentosDemo>();
    demo->add_option("--carpeta", a->carpeta,
                     "Carpeta de las siluetas (por defecto, junto a la base de datos por defecto)");
    a->opciones = AnadirOpcionesAnalisis(*demo);
    AnadirOpcionesVistas(*demo, *a->opciones);
    demo->callback([a, demo, &estado] {
        a->vistasDadas = demo->count("--vistas") > 0;
        estado = Demo(*a);
    });
}

// trazalia-cli demo: draws the sample silhouettes, registers them into the
// group "Ejemplos" and lists them. Running it again registers nothing new.
// With --carpeta-evaluacion it only writes them, one subfolder per family,
// for `evaluar`; --formato png writes them as PNG instead of BMP.

#include <fmt/core.h>

#include <memory>

#include "cli/AvisosCli.h"
#include "cli/Comandos.h"
#include "cli/ConexionCli.h"
#include "cli/OpcionesAnalisisCli.h"
#include "cli/ValidadoresCli.h"
#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "collection/Muestras.h"
#include "collection/RutaImagen.h"
#include "session/CSesion.h"
#include "session/ColeccionEjemplos.h"

namespace {

// Takes one of two paths: Demo either writes the silhouettes as class folders and stops, or opens
// the collection, registers them with CargarEjemplos and lists the group. The listing reads the
// group back from the database, so it is not limited to what this run added. Failures while
// writing or registering give status 1, and a collection that cannot be opened gives the status of
// that failure.
void ListarEjemplos(ODatabase& db) {
    // ValorO puts an empty list in place of a failed read, so the heading is still printed, with 0
    // images.
    const auto imagenes = ValorO(ImagenesDeGrupo(db, kGrupoEjemplos), {});
    fmt::print("Grupo {} (sigma {}): {} imágenes\n", kGrupoEjemplos,
               SigmaComoTexto(ValorO(LeerSigma(db, kGrupoEjemplos), 0.0)), imagenes.size());
    for (const auto& imagen : imagenes)
        fmt::print("  {:<20} {:>3} puntos  {}\n", FicheroDe(imagen.nombre), imagen.numPuntos,
                   CarpetaDe(imagen.nombre));
}

struct ArgumentosDemo {
    std::string carpeta;
    std::string carpetaEvaluacion;
    FormatoMuestras formato = FormatoMuestras::Bmp;
    // Null until RegistrarComandoDemo sets it; Demo dereferences it, so it must be set before the
    // callback can run.
    std::shared_ptr<COpciones> opciones;
};

int EscribirEvaluacion(const std::string& carpeta, FormatoMuestras formato) {
    const auto escritas = EscribirClasesEjemplo(carpeta, formato);
    if (const auto* fallo = std::get_if<FalloOperacion>(&escritas)) {
        MostrarAviso(fallo->mensaje);
        return 1;
    }
    fmt::print("{} siluetas en {} clases (una subcarpeta cada una) en {}\n",
               std::get<std::vector<std::string>>(escritas).size(), kFamiliasMuestras, carpeta);
    return 0;
}

int Demo(const ArgumentosDemo& a) {
    // The evaluation folder takes precedence over --carpeta, and this path does not open the
    // collection.
    if (!a.carpetaEvaluacion.empty()) return EscribirEvaluacion(a.carpetaEvaluacion, a.formato);
    const std::string carpeta = a.carpeta.empty() ? CarpetaEjemplos() : a.carpeta;
    CSesion sesion;
    if (auto fallo = AbrirColeccionOSalir(sesion)) return fallo->estado;
    const auto carga = CargarEjemplos(sesion.Bd(), *a.opciones, carpeta, a.formato);
    for (const auto& fallo : carga.fallos) MostrarAviso(fallo.mensaje);
    // Without a single file there is nothing to list. With some, the group is listed and one
    // failure is still enough for status 1.
    if (carga.ficheros.empty()) return 1;
    ListarEjemplos(sesion.Bd());
    return carga.fallos.empty() ? 0 : 1;
}

}  // namespace

void RegistrarComandoDemo(CLI::App& app, int& estado) {
    auto* demo = app.add_subcommand(
        "demo", "Dibuja siluetas de ejemplo, las registra en el grupo \"Ejemplos\" y las lista.");
    auto a = std::make_shared<ArgumentosDemo>();
    demo->add_option("--carpeta", a->carpeta,
                     "Carpeta de las siluetas (por defecto, junto a la base de datos por defecto)");
    demo->add_option("--carpeta-evaluacion", a->carpetaEvaluacion,
                     "Solo escribir las siluetas en esta carpeta, una subcarpeta por familia, "
                     "para «evaluar»");
    demo->add_option("--formato", a->formato, "Formato de las siluetas: bmp (gris de 8 bits) o png")
        ->transform(UnoDe({{"bmp", static_cast<int>(FormatoMuestras::Bmp)},
                           {"png", static_cast<int>(FormatoMuestras::Png)}}))
        ->default_str("bmp");
    a->opciones = AnadirOpcionesAnalisis(*demo);
    AnadirOpcionesVistas(*demo, *a->opciones);
    // Capturing `a` by value keeps the arguments, and the settings they point to, alive until the
    // callback runs.
    demo->callback([a, &estado] { estado = Demo(*a); });
}

#include "cli/OpcionesAnalisisCli.h"

#include "cli/ValidadoresCli.h"

void AnadirOpcionesAnalisis(CLI::App& cmd, COpciones& o) {
    auto* grupo = "Análisis";
    cmd.add_option("--margen-umbral", o.margenUmbral, "Margen de grises del fondo (0-255)")
        ->transform(Entre(0, 255))
        ->capture_default_str()
        ->group(grupo);
    cmd.add_option("--num-vecinos", o.numVecinos, "Vecinos de la limpieza (0-3)")
        ->transform(Entre(0, 3))
        ->capture_default_str()
        ->group(grupo);
    cmd.add_option("--max-puntos", o.maxPuntos, "Máximo de puntos característicos (2-50)")
        ->transform(Entre(2, 50))
        ->capture_default_str()
        ->group(grupo);
    cmd.add_option("--umbral-inferior", o.umbralCurvInferior,
                   "Umbral de curvatura cóncava, % de pi (0-100)")
        ->transform(Entre(0, 100))
        ->capture_default_str()
        ->group(grupo);
    cmd.add_option("--umbral-superior", o.umbralCurvSuperior,
                   "Umbral de curvatura convexa, % de pi (0-100)")
        ->transform(Entre(0, 100))
        ->capture_default_str()
        ->group(grupo);
}

bool AjustesDados(const CLI::App& cmd) {
    for (const char* nombre : {"--margen-umbral", "--num-vecinos", "--max-puntos",
                               "--umbral-inferior", "--umbral-superior"})
        if (cmd.count(nombre) > 0) return true;
    return false;
}

AjustesAnalisis AjustesConDados(AjustesAnalisis base, const COpciones& dados, const CLI::App& cmd) {
    const auto dado = [&cmd](const char* nombre) { return cmd.count(nombre) > 0; };
    if (dado("--margen-umbral")) base.margenUmbral = dados.margenUmbral;
    if (dado("--num-vecinos")) base.numVecinos = dados.numVecinos;
    if (dado("--max-puntos")) base.maxPuntos = dados.maxPuntos;
    if (dado("--umbral-inferior")) base.umbralCurvInferior = dados.umbralCurvInferior;
    if (dado("--umbral-superior")) base.umbralCurvSuperior = dados.umbralCurvSuperior;
    return base;
}

std::shared_ptr<COpciones> AnadirOpcionesAnalisis(CLI::App& cmd) {
    auto opciones = std::make_shared<COpciones>();
    opciones->ValoresPorDefecto();
    AnadirOpcionesAnalisis(cmd, *opciones);
    return opciones;
}

void AnadirOpcionConvertirColor(CLI::App& cmd, COpciones& o) {
    cmd.add_flag_callback(
           "--convertir-color", [&o] { o.convertirColor = 1; },
           "Convertir a grises los BMP de 256 colores en color (por luminancia) en vez de "
           "rechazarlos")
        ->group("Análisis");
}

void AnadirOpcionesReduccion(CLI::App& cmd, COpciones& o) {
    cmd.add_option("--margen-mayor", o.margenMayor, "Puntos de más admitidos (1-5)")
        ->transform(Entre(1, 5));
    cmd.add_option("--margen-menor", o.margenMenor, "Puntos de menos admitidos (1-5)")
        ->transform(Entre(1, 5));
    cmd.add_option("--penalizacion", o.penalizacion, "Penalización por curvatura (0-10 %)")
        ->transform(Entre(0, 10));
}

void AnadirOpcionesVistas(CLI::App& cmd, COpciones& o) {
    auto* grupo = "Vistas";
    cmd.add_option("--vistas", o.dirVistas, "Carpeta de las vistas")
        ->capture_default_str()
        ->group(grupo);
    auto* sin = cmd.add_flag_callback(
        "--sin-vistas",
        [&o] {
            o.guardarContrastada = o.guardarUmbralizada = o.guardarContorno = o.guardarGrafica = 0;
        },
        "No escribir ninguna vista");
    sin->group(grupo);
    cmd.add_flag_callback(
           "--vista-contrastada", [&o] { o.guardarContrastada = 1; },
           "Escribir también la vista contrastada")
        ->excludes(sin)
        ->group(grupo);
}

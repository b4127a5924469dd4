// libFuzzer target over the whole analysis, views off: any file either fails with its
// result code or yields at least two characteristic points that lie on the picture,
// within the point limit, in contour order (their distances add up to the contour
// length). The last two bytes also pick the settings.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "analysis/CAnalisis.h"

namespace {

void Comprobar(bool condicion) {
    if (!condicion) __builtin_trap();
}

// A file in memory-backed storage when there is one: Cargar reads from a path.
std::string RutaTemporal() {
    const char* dir = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(dir) + "/fuzz_analisis_" + std::to_string(::getpid()) + ".bmp";
}

ParametrosAnalisis Parametros(const std::uint8_t* datos, std::size_t tamano) {
    const std::uint8_t a = tamano > 0 ? datos[tamano - 1] : 0;
    const std::uint8_t b = tamano > 1 ? datos[tamano - 2] : 0;
    ParametrosAnalisis p;
    p.nombreFichero = "fuzz.bmp";
    p.numVecinos = a % 4;
    p.margenUmbral = (a / 4) % 16;
    p.sigma = 1.0f + static_cast<float>(b % 8) * 0.75f;
    p.maxPuntos = 2 + (b / 8) % 30;
    p.umbralCurvInferior = p.umbralCurvSuperior = 10;
    return p;
}

void ComprobarPuntos(const CAnalisis& a, const ParametrosAnalisis& p) {
    Comprobar(a.NumPuntos() >= 2 && a.NumPuntos() <= p.maxPuntos);
    Comprobar(static_cast<std::int32_t>(a.Puntos().size()) == a.NumPuntos());
    std::int64_t recorrido = 0;
    for (const PuntoCaracteristico& punto : a.Puntos()) {
        Comprobar(punto.indice >= 0 && punto.indice < a.Longitud());
        Comprobar(punto.pixelx >= 0 && punto.pixelx < a.Ancho());
        Comprobar(punto.pixely >= 0 && punto.pixely < a.Alto());
        Comprobar(punto.curvatura >= 0 && punto.curvatura <= 100);
        Comprobar(punto.signo == 0 || punto.signo == 1);
        recorrido += punto.distanciaReal;
    }
    Comprobar(recorrido == a.Longitud());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    static const std::string ruta = RutaTemporal();
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(datos, 1, tamano, f);
    std::fclose(f);

    CAnalisis analisis;
    std::string ancho, alto;
    const AnalysisResult cargado = analisis.Cargar(ruta, ancho, alto);
    Comprobar(cargado == kAnalisisCorrecto || cargado == kBmpIlegible);
    if (cargado != kAnalisisCorrecto) {
        Comprobar(ancho == "0" && alto == "0");
        return 0;
    }
    ParametrosAnalisis p = Parametros(datos, tamano);
    p.ancho = std::stoi(ancho);
    p.alto = std::stoi(alto);
    const AnalysisResult codigo = analisis.Analizar(p);
    Comprobar(codigo == kAnalisisCorrecto || (codigo >= kNoEsGris256 && codigo <= kUnSoloPunto));
    if (codigo == kAnalisisCorrecto) ComprobarPuntos(analisis, p);
    return 0;
}

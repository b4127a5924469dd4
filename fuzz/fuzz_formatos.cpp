// libFuzzer target over the picture input layer: any bytes, of any format, either
// fail to load with a load code (unreadable, no memory, or more megapixels than
// allowed; both size texts "0") or become an 8-bit grey
// picture of the size the texts give, which the analysis (views off) then takes like
// any other: a result code, or points on the picture. The first byte picks colour
// conversion of 8-bit BMPs; the decoders' memory is capped at 64 MB so that a
// declared size cannot exhaust the fuzzer.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "analysis/CAnalisis.h"
#include "formatos/CargaImagen.h"
#include "formatos/DecodificadorQt.h"

namespace {

void Comprobar(bool condicion) {
    if (!condicion) __builtin_trap();
}

ParametrosAnalisis Parametros() {
    ParametrosAnalisis p;
    p.nombreFichero = "fuzz.png";
    p.sigma = 2.0f;
    p.margenUmbral = 5;
    p.numVecinos = 2;
    p.maxPuntos = 25;
    p.umbralCurvInferior = p.umbralCurvSuperior = 10;
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    static const bool callado = (CallarAvisosQt(), true);
    (void)callado;
    OpcionesCarga opciones;
    opciones.convertirColor = tamano > 0 && (datos[0] & 1) != 0;
    opciones.memoriaMaxima = 64 << 20;
    CAnalisis analisis;
    std::string ancho, alto, detalle;
    const AnalysisResult codigo =
        CargarImagen(analisis, std::span(datos, tamano), opciones, ancho, alto, &detalle);
    if (codigo != kAnalisisCorrecto) {
        Comprobar(codigo == kBmpIlegible || codigo == kSinMemoria ||
                  codigo == kImagenDemasiadoGrande);
        Comprobar(ancho == "0" && alto == "0");
        return 0;
    }
    Comprobar(ancho == std::to_string(analisis.Ancho()) && alto == std::to_string(analisis.Alto()));
    const bool bmp8 = EsBmp8Bits(std::span(datos, tamano));
    // Everything but an 8-bit BMP arrives as grey 8-bit; so does a converted one.
    if (!bmp8 || opciones.convertirColor) Comprobar(analisis.Imagen().EsGris256());
    const AnalysisResult r = analisis.Analizar(Parametros());
    Comprobar(r == kAnalisisCorrecto || (r >= kNoEsGris256 && r <= kSinMemoria));
    if (r != kAnalisisCorrecto) return 0;
    for (const PuntoCaracteristico& punto : analisis.Puntos()) {
        Comprobar(punto.pixelx >= 0 && punto.pixelx < analisis.Ancho());
        Comprobar(punto.pixely >= 0 && punto.pixely < analisis.Alto());
    }
    return 0;
}

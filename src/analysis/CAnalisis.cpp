#include "analysis/CAnalisis.h"

#include <cstdio>
#include <new>

#include "analysis/BytesLE.h"
#include "analysis/BytesPrestados.h"
#include "analysis/CContorno.h"
#include "analysis/FicheroNormal.h"
#include "analysis/LimitePixeles.h"
#include "analysis/VistasAnalisis.h"

namespace {

constexpr std::int32_t kVentanaInicio = 9;

bool Activa(std::int32_t bandera) { return bandera == 1; }

// The size a BMP header declares, judged before anything is allocated; a header
// too short to say is left to the reader, which refuses it.
bool TamanoAdmitido(std::span<const std::uint8_t> cabecera) {
    if (cabecera.size() < 26 || cabecera[0] != 'B' || cabecera[1] != 'M') return true;
    // An OS/2 header keeps 16-bit sizes; every other one 32-bit.
    if (LeerU32(&cabecera[14]) == 12)
        return DentroDelLimitePixeles(LeerU16(&cabecera[18]), LeerU16(&cabecera[20]));
    return DentroDelLimitePixeles(LeerI32(&cabecera[18]), LeerI32(&cabecera[22]));
}

// The same from the start of an open file. Rewinds.
bool TamanoAdmitido(std::FILE* fichero) {
    std::uint8_t cabecera[26] = {};
    const std::size_t leidos = std::fread(cabecera, 1, sizeof cabecera, fichero);
    std::rewind(fichero);
    return TamanoAdmitido(std::span<const std::uint8_t>(cabecera, leidos));
}

}  // namespace

AnalysisResult CAnalisis::Cargar(const std::string& ruta, std::string& textoAncho,
                                 std::string& textoAlto) {
    imagen_.Vaciar();
    textoAncho = textoAlto = "0";
    std::FILE* fichero = AbrirFicheroNormal(ruta);
    if (fichero == nullptr) return kFicheroNoSeAbre;
    if (!TamanoAdmitido(fichero)) {
        std::fclose(fichero);
        return kImagenDemasiadoGrande;
    }
    const bool leido = imagen_.Leer(fichero);
    std::fclose(fichero);
    return Cargado(leido, kBmpIlegible, textoAncho, textoAlto);
}

AnalysisResult CAnalisis::Cargar(std::span<const std::uint8_t> fichero, std::string& textoAncho,
                                 std::string& textoAlto) {
    textoAncho = textoAlto = "0";
    if (!TamanoAdmitido(fichero)) {
        imagen_.Vaciar();
        return kImagenDemasiadoGrande;
    }
    return Cargado(imagen_.Leer(fichero), kBmpIlegible, textoAncho, textoAlto);
}

AnalysisResult CAnalisis::Cargar(const RasterGris& raster, std::string& textoAncho,
                                 std::string& textoAlto) {
    textoAncho = textoAlto = "0";
    return Cargado(imagen_.CrearGris(raster.ancho, raster.alto, raster.pixeles), kSinMemoria,
                   textoAncho, textoAlto);
}

AnalysisResult CAnalisis::Cargado(bool leido, AnalysisResult fallo, std::string& textoAncho,
                                  std::string& textoAlto) {
    if (!leido) return fallo;
    ancho_ = imagen_.Ancho();
    alto_ = imagen_.Alto();
    textoAncho = std::to_string(ancho_);
    textoAlto = std::to_string(alto_);
    return kAnalisisCorrecto;
}

// Memory for the working buffers is the one failure no step reports by itself.
AnalysisResult CAnalisis::Analizar(const ParametrosAnalisis& parametros) {
    try {
        return Ejecutar(parametros);
    } catch (const std::bad_alloc&) {
        return kSinMemoria;
    }
}

AnalysisResult CAnalisis::Ejecutar(const ParametrosAnalisis& p) {
    // The buffer and the views must match the pixels held, whatever the caller passed.
    ancho_ = imagen_.Ancho();
    alto_ = imagen_.Alto();
    sigma_ = p.sigma;
    if (!imagen_.EsGris256()) return kNoEsGris256;
    imagen_.NormalizarPaleta();
    imagen_.Contraste();
    const std::string& dir = p.dirVistas;
    if (Activa(p.guardarContrastada)) {
        if (const auto r = VistaContrastada(RutaVista(dir, p.nombreFichero, "v2.bmp"), imagen_))
            return r;
    }
    if (!imagen_.Umbralizar(p.margenUmbral)) return kSinFondoHomogeneo;
    if (!imagen_.FondoNegro()) imagen_.Invertir();
    imagen_.Limpiar(p.numVecinos);
    const BytesPrestados prestados(UsoBytes::kBlancoYNegro, static_cast<std::size_t>(ancho_) *
                                                                static_cast<std::size_t>(alto_));
    const std::span<std::uint8_t> buffer = prestados.Bytes();
    LlenarBlancoYNegro(buffer);
    if (Activa(p.guardarUmbralizada)) {
        if (const auto r =
                VistaUmbralizada(RutaVista(dir, p.nombreFichero, "v3.bmp"), buffer, ancho_, alto_))
            return r;
    }
    CContorno trazador;
    trazador.Preparar(buffer, ancho_, alto_, p.numVecinos);
    if (trazador.Trazar(buffer) != CContorno::kExito) return kContornoVacio;
    contorno_ = trazador.Contorno();
    longitud_ = static_cast<std::int32_t>(contorno_.Cuenta());
    if (const auto r = CalcularPuntos(p)) return r;
    if (numPuntos_ == 1) return kUnSoloPunto;
    if (Activa(p.guardarContorno)) {
        if (const auto r =
                VistaContorno(RutaVista(dir, p.nombreFichero, "v4.bmp"), contorno_, ancho_, alto_))
            return r;
    }
    if (Activa(p.guardarGrafica))
        return VistaGrafica(RutaVista(dir, p.nombreFichero, "v5.bmp"), curvatura_);
    return kAnalisisCorrecto;
}

// One byte per pixel, row 0 first: 0 where the grey value is 0, 255 elsewhere. After
// NormalizarPaleta a pixel's index is its grey value.
void CAnalisis::LlenarBlancoYNegro(std::span<std::uint8_t> buffer) const {
    // Locals, so that the byte stores cannot be taken to alias the sizes: the loop then
    // runs on whole vectors.
    const auto ancho = static_cast<std::size_t>(ancho_);
    for (std::int32_t y = 0; y < alto_; ++y) {
        const std::uint8_t* fila = imagen_.Fila(y);
        std::uint8_t* destino = buffer.data() + static_cast<std::size_t>(y) * ancho;
        for (std::size_t x = 0; x < ancho; ++x) destino[x] = fila[x] == 0 ? 0 : 255;
    }
}

// Two passes: the smoothing treats the sequence as an open curve, so the second pass
// starts it inside the first neutral stretch the first pass found, where the end
// effects touch no region. Indices stay those of the contour as traced.
AnalysisResult CAnalisis::CalcularPuntos(const ParametrosAnalisis& p) {
    const auto n = static_cast<std::size_t>(longitud_);
    std::vector<float> x(n), y(n);
    auto rellenar = [&](std::size_t inicio) {
        for (std::size_t i = 0; i < n; ++i) {
            const Punto& m = contorno_[static_cast<std::int64_t>((i + inicio) % n)];
            x[i] = static_cast<float>(m.x);
            y[i] = static_cast<float>(alto_ - m.y);
        }
    };
    auto calcular = [&](std::int32_t inicio) -> AnalysisResult {
        curvatura_ = CCurvatura();
        switch (curvatura_.Calcular(x, y, p.sigma, p.maxPuntos, p.umbralCurvInferior,
                                    p.umbralCurvSuperior, inicio)) {
            case CCurvatura::kDemasiadasRegiones:
                return kDemasiadosPuntos;
            case CCurvatura::kSinRegiones:
                return kSinPuntosCaracteristicos;
            case CCurvatura::kExito:
                return kAnalisisCorrecto;
        }
        return kAnalisisCorrecto;
    };
    rellenar(0);
    if (const auto r = calcular(0)) return r;
    if (const auto inicio = curvatura_.BuscarInicio(kVentanaInicio)) {
        rellenar(static_cast<std::size_t>(*inicio));
        if (const auto r = calcular(*inicio)) return r;
    }
    for (PuntoCaracteristico& punto : curvatura_.Puntos()) {
        const Punto& m = contorno_[punto.indice];
        punto.pixelx = m.x;
        punto.pixely = m.y;
    }
    numPuntos_ = curvatura_.NumPuntos();
    return kAnalisisCorrecto;
}

#pragma once
// Turns one 256-colour grey BMP file into the characteristic points of the outline of
// the object it shows: grey test, contrast, thresholding, background test, clean-up,
// contour tracing, curvature in two passes, and on request the four diagnostic views.
//
// One object is used by one thread at a time; separate objects may run at once.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analysis/CCurvatura.h"
#include "analysis/CImagen.h"
#include "analysis/CListaPuntos.h"
#include "analysis/ParametrosAnalisis.h"
#include "analysis/PuntoCaracteristico.h"
#include "analysis/RasterGris.h"
#include "analysis/ResultadoAnalisis.h"

class CAnalisis {
public:
    // Loads the file. Returns 0, kFicheroNoSeAbre (also for a folder, a FIFO, a device or
    // a socket, refused without waiting), kImagenDemasiadoGrande (more pixels declared
    // than MaxMegapixeles) or kBmpIlegible.
    // Both texts get the width and height in decimal, or "0" when the load failed.
    AnalysisResult Cargar(const std::string& ruta, std::string& textoAncho, std::string& textoAlto);
    // The same for a BMP file already in memory: 0, kImagenDemasiadoGrande or kBmpIlegible.
    AnalysisResult Cargar(std::span<const std::uint8_t> fichero, std::string& textoAncho,
                          std::string& textoAlto);
    // Loads a grey picture decoded from any format as the 8-bit grey BMP of those pixels
    // (CImagen::CrearGris), so that Analizar treats both alike. Returns 0, or kSinMemoria
    // when the block cannot be made; the texts as for Cargar.
    AnalysisResult Cargar(const RasterGris& raster, std::string& textoAncho,
                          std::string& textoAlto);

    // Runs the pipeline on the loaded image, transforming it in place (afterwards it
    // holds the cleaned black-and-white picture). Returns 0 or 3..10; an image never
    // loaded gives kNoEsGris256. Views are written to dirVistas + "/" + the file name
    // without its last four characters + "v2.bmp" .. "v5.bmp"; those written before a
    // failure stay on disk. The picture's own width and height are used even when the
    // parameters disagree with them.
    AnalysisResult Analizar(const ParametrosAnalisis& parametros);

    // After Analizar returned 0: the points in contour order (record i has Orden
    // i + 1), their number and the contour length.
    std::int32_t NumPuntos() const { return numPuntos_; }
    std::int32_t Longitud() const { return longitud_; }
    std::span<const PuntoCaracteristico> Puntos() const { return curvatura_.Puntos(); }
    std::int32_t Ancho() const { return ancho_; }
    std::int32_t Alto() const { return alto_; }
    float Sigma() const { return sigma_; }
    const CImagen& Imagen() const { return imagen_; }
    const CCurvatura& Curvatura() const { return curvatura_; }
    const CListaPuntos& Contorno() const { return contorno_; }

private:
    AnalysisResult Cargado(bool leido, AnalysisResult fallo, std::string& textoAncho,
                           std::string& textoAlto);
    AnalysisResult Ejecutar(const ParametrosAnalisis& p);
    void LlenarBlancoYNegro(std::span<std::uint8_t> buffer) const;
    AnalysisResult CalcularPuntos(const ParametrosAnalisis& p);

    std::int32_t numPuntos_ = 0;
    std::int32_t longitud_ = 0;
    std::int32_t ancho_ = 0;
    std::int32_t alto_ = 0;
    float sigma_ = 0;
    CImagen imagen_;
    CCurvatura curvatura_;
    CListaPuntos contorno_;
};

#include "formatos/EscrituraGris.h"

#include <QImage>
#include <QImageWriter>
#include <string_view>

#include "analysis/RasterGris.h"

bool EscribirGris(const std::string& ruta, const RasterGris& raster, const char* formato) {
    // The raster's rows are 1-byte aligned, QImage's 4-byte: the view takes the stride.
    const QImage imagen(raster.pixeles.data(), raster.ancho, raster.alto, raster.ancho,
                        QImage::Format_Grayscale8);
    QImageWriter escritor(QString::fromStdString(ruta), formato);
    // Qt reads a PNG's quality as the inverse of its compression: 100 would store it raw.
    if (std::string_view(formato) != "png") escritor.setQuality(100);
    return escritor.write(imagen);
}

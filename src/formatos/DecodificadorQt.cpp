/*
 * Decodes a picture in memory with QImageReader and returns its grey raster, or a code with a
 * reason in Spanish. DecodificarConQt makes its checks before any pixel is decoded by Qt: format,
 * PNG chunks, pixel limit, estimated memory, PNG pixel data and BMP length; then it reads and
 * calls RasterDeImagen. Both forms of MemoriaDecodificacion share its estimate, MemoriaDe, which
 * needs only what the reader tells before decoding. PrepararDecodificadores and CallarAvisosQt
 * change Qt settings that hold for the whole process.
 */
#include "formatos/DecodificadorQt.h"

#include <fmt/core.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLoggingCategory>
#include <algorithm>
#include <iterator>
#include <limits>
#include <mutex>
#include <new>

#include "analysis/LimitePixeles.h"
#include "formatos/ComprobacionPng.h"
#include "formatos/ConversionGris.h"

namespace {

constexpr std::int64_t kMegabyte = 1024 * 1024;
// Raster, bitmap block, the black-and-white buffer and the tracer's marks.
constexpr std::int64_t kBytesAnalisisPorPixel = 4;

constexpr const char* kNoAdmitido =
    "No es un formato de imagen admitido (BMP, PNG, JPEG, TIFF, GIF o WebP).";

// Little-endian, as BMP stores its numbers. REQUIRES: i + 3 inside the span.
std::uint32_t LeerU32(std::span<const std::uint8_t> b, std::size_t i) {
    return std::uint32_t{b[i]} | std::uint32_t{b[i + 1]} << 8 | std::uint32_t{b[i + 2]} << 16 |
           std::uint32_t{b[i + 3]} << 24;
}

// False for an uncompressed BMP shorter than the rows its header declares.
// Qt's reader fills the missing rows and reports success; the 8-bit reader
// refuses such a file, and so does every other depth now.
bool BmpCompleto(std::span<const std::uint8_t> fichero) {
    // The 14-byte file header and the 40-byte information header; every field read below lies
    // within them.
    constexpr std::size_t kCabecera = 54;
    constexpr std::uint32_t kSinComprimir = 0, kCamposBits = 3, kCamposAlfa = 6;
    // Anything that is not a BMP, or is too short for these headers, passes here and is left to
    // Qt.
    if (fichero.size() < kCabecera || fichero[0] != 'B' || fichero[1] != 'M') return true;
    if (LeerU32(fichero, 14) < 40) return true;  // an OS/2 header: Qt checks it
    // Run-length or embedded data has no fixed row size, so the file's length proves nothing about
    // it.
    const std::uint32_t compresion = LeerU32(fichero, 30);
    if (compresion != kSinComprimir && compresion != kCamposBits && compresion != kCamposAlfa)
        return true;
    const auto ancho = static_cast<std::int32_t>(LeerU32(fichero, 18));
    const auto alto = static_cast<std::int32_t>(LeerU32(fichero, 22));
    const std::uint64_t bits = std::uint64_t{fichero[28]} | std::uint64_t{fichero[29]} << 8;
    if (ancho <= 0 || alto == 0 || alto == std::numeric_limits<std::int32_t>::min()) return true;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 15 bytes in a row of 16, so 3 rows need
    // 16 * 2 + 15 = 47 bytes after the offset of the pixels.
    const std::uint64_t pixeles = (static_cast<std::uint64_t>(ancho) * bits + 7) / 8;
    const std::uint64_t fila = (pixeles + 3) / 4 * 4;
    // A negative height means rows stored from the top down; their number is its absolute value.
    const std::uint64_t filas = static_cast<std::uint64_t>(alto < 0 ? -std::int64_t{alto} : alto);
    // Some writers leave out the last row's padding: only its pixels must be there.
    return LeerU32(fichero, 10) + fila * (filas - 1) + pixeles <= fichero.size();
}

// Qt's other decoders (ICO, TGA, XPM, MNG...) stay unused: fewer decoders, less
// exposed to hostile files.
bool Admitido(const QByteArray& formato) {
    static const QByteArray kAdmitidos[] = {"bmp",  "png", "jpeg", "jpg",
                                            "tiff", "tif", "gif",  "webp"};
    // A file the reader does not recognise has an empty format name, which is not in the list
    // either.
    return std::find(std::begin(kAdmitidos), std::end(kAdmitidos), formato.toLower()) !=
           std::end(kAdmitidos);
}

std::int64_t BytesPorPixel(QImage::Format formato) {
    if (formato == QImage::Format_Invalid) return 8;  // the deepest Qt decodes into
    // At least 1: a format of 1 bit per pixel would otherwise count as 0 bytes.
    return std::max<std::int64_t>(1, QImage::toPixelFormat(formato).bitsPerPixel() / 8);
}

// Formats converted through a copy of 4 or 8 bytes per pixel (ConversionGris.cpp).
std::int64_t BytesCopia(QImage::Format formato) {
    // Must follow the branches of RasterDeImagen: the first three formats are read in place, the
    // 1-bit ones through an Indexed8 copy, the others through ARGB32 or RGBA64.
    switch (formato) {
        case QImage::Format_Grayscale8:
        case QImage::Format_Grayscale16:
        case QImage::Format_Indexed8:
            return 0;
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
            return 1;
        default:
            return BytesPorPixel(formato) > 4 ? 8 : 4;
    }
}

// File, decoded picture, converted copy and analysis counted together as if all were alive at
// once. A 1000 x 1000 ARGB32 picture takes 4 + 4 + 4 bytes per pixel, 12,000,000 plus the file.
// The width is widened first so that the product is made in 64 bits.
std::int64_t Memoria(QSize tamano, QImage::Format formato, std::int64_t longitud) {
    const std::int64_t pixeles = static_cast<std::int64_t>(tamano.width()) * tamano.height();
    return longitud +
           pixeles * (BytesPorPixel(formato) + BytesCopia(formato) + kBytesAnalisisPorPixel);
}

// nullopt when the reader tells no size before decoding. DecodificarConQt then skips its own
// memory test and only Qt's allocation limit is left.
std::optional<std::int64_t> MemoriaDe(QImageReader& lector, std::int64_t longitud) {
    const QSize tamano = lector.size();
    if (!tamano.isValid() || tamano.isEmpty()) return std::nullopt;
    return Memoria(tamano, lector.imageFormat(), longitud);
}

// Rounded up, so that one byte over 1 MB reads as 2 MB.
std::string Megas(std::int64_t bytes) {
    return fmt::format("{} MB", (bytes + kMegabyte - 1) / kMegabyte);
}

// Qt's own texts are English; these say the same for the user. `formato` is the one
// the reader recognised before it read.
std::string MotivoFallo(const QImageReader& lector, const QByteArray& formato) {
    switch (lector.error()) {
        case QImageReader::UnsupportedFormatError:
            return kNoAdmitido;
        case QImageReader::InvalidDataError:
            return fmt::format(
                "El decodificador {} no ha podido leerla: datos dañados o "
                "incompletos, o más píxeles de los que caben en memoria.",
                formato.toUpper().toStdString());
        case QImageReader::DeviceError:
            return "No se ha podido leer el fichero.";
        default:
            return fmt::format("El decodificador {} no ha podido leerla.",
                               formato.toUpper().toStdString());
    }
}

Decodificada Fallo(AnalysisResult codigo, std::string detalle) {
    Decodificada d;
    d.codigo = codigo;
    d.detalle = std::move(detalle);
    return d;
}

// Qt's own ceiling on one decoded picture, in whole megabytes; 0 would lift it.
int LimiteQt(std::int64_t memoriaMaxima) {
    // Never below 1, since a limit under one megabyte would divide down to the 0 that lifts the
    // ceiling; capped at the top so that the cast to int cannot overflow.
    const std::int64_t megas = std::max<std::int64_t>(1, memoriaMaxima / kMegabyte);
    return static_cast<int>(std::min<std::int64_t>(megas, std::numeric_limits<int>::max()));
}

void Callar(QtMsgType, const QMessageLogContext&, const QString&) {}

void PrepararUnaVez() {
    // The decoders' own English warnings (libpng's through Qt, libtiff's, the
    // JPEG reader's): every failure is told by our message, in Spanish.
    QLoggingCategory::setFilterRules("qt.gui.imageio*=false\nqt.imageformats*=false");
    // Asking for the list makes Qt load its image format plugins.
    QImageReader::supportedImageFormats();
    // A tiny picture is written and read back in each format, so that the codecs have run once
    // before real work. The results are dropped: a format Qt cannot write leaves datos empty, and
    // its read just fails.
    QImage muestra(2, 2, QImage::Format_Grayscale8);
    muestra.fill(0);
    for (const char* formato : {"png", "jpeg", "tiff", "gif", "webp", "bmp"}) {
        QByteArray datos;
        QBuffer escritura(&datos);
        escritura.open(QIODevice::WriteOnly);
        muestra.save(&escritura, formato);
        QBuffer lectura(&datos);
        lectura.open(QIODevice::ReadOnly);
        QImageReader(&lectura).read();
    }
}

}  // namespace

// Replaces the handler for every Qt message in the process, not only those of the image decoders.
void CallarAvisosQt() { qInstallMessageHandler(&Callar); }

void PrepararDecodificadores() {
    static std::once_flag preparados;
    // Threads that arrive during the first call wait until it has finished.
    std::call_once(preparados, PrepararUnaVez);
}

Decodificada DecodificarConQt(std::span<const std::uint8_t> fichero, std::int64_t memoriaMaxima) {
    if (fichero.size() > static_cast<std::size_t>(std::numeric_limits<qsizetype>::max()))
        return Fallo(kSinMemoria, "El fichero es demasiado grande.");
    // fromRawData does not copy: fichero must stay alive and unchanged while the buffer and the
    // reader use it.
    QByteArray datos = QByteArray::fromRawData(reinterpret_cast<const char*>(fichero.data()),
                                               static_cast<qsizetype>(fichero.size()));
    QBuffer buffer(&datos);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lector(&buffer);
    // Applies the orientation stored in the file, so the raster's width and height may be swapped
    // against lector.size().
    lector.setAutoTransform(true);
    // A static setting in Qt, shared by all readers. It is what bounds read() when the header
    // tells no size.
    lector.setAllocationLimit(LimiteQt(memoriaMaxima));
    // Asked before reading, because MotivoFallo needs the name after a failure.
    const QByteArray formato = lector.format();
    if (!Admitido(formato)) return Fallo(kBmpIlegible, kNoAdmitido);
    // Has to precede lector.size(), which makes Qt read a PNG's header through libpng.
    if (auto defecto = DefectoEstructuraPng(fichero)) return Fallo(kBmpIlegible, *defecto);
    // An invalid size means the reader cannot tell it yet; the picture then goes on to the later
    // checks.
    if (const QSize lado = lector.size();
        lado.isValid() && !DentroDelLimitePixeles(lado.width(), lado.height()))
        return Fallo(kImagenDemasiadoGrande,
                     fmt::format("La imagen mide {} x {} píxeles: más de {} megapíxeles.",
                                 lado.width(), lado.height(), MaxMegapixeles()));
    const auto longitud = static_cast<std::int64_t>(fichero.size());
    if (const auto necesaria = MemoriaDe(lector, longitud); necesaria && *necesaria > memoriaMaxima)
        return Fallo(kSinMemoria,
                     fmt::format("La imagen mide {} x {} píxeles: necesita {} y el límite es {}.",
                                 lector.size().width(), lector.size().height(), Megas(*necesaria),
                                 Megas(memoriaMaxima)));
    // Inflates the whole pixel stream, so it waits until the limits on pixels and memory have
    // turned away oversized pictures. Returns at once for other formats.
    if (auto defecto = DefectoDatosPng(fichero)) return Fallo(kBmpIlegible, *defecto);
    if (!BmpCompleto(fichero))
        return Fallo(kBmpIlegible,
                     "El BMP está incompleto: el fichero acaba antes que las filas de píxeles "
                     "que declara.");
    try {
        const QImage imagen = lector.read();
        // RasterDeImagen requires an image that is not null.
        if (imagen.isNull()) return Fallo(kBmpIlegible, MotivoFallo(lector, formato));
        Decodificada d;
        d.raster = RasterDeImagen(imagen);
        return d;
    } catch (const std::bad_alloc&) {
        return Fallo(kSinMemoria, "No hay memoria para decodificar la imagen.");
    }
}

// No allocation limit or orientation is set, as no pixels are read here.
std::optional<std::int64_t> MemoriaDecodificacion(std::span<const std::uint8_t> fichero) {
    QByteArray datos = QByteArray::fromRawData(reinterpret_cast<const char*>(fichero.data()),
                                               static_cast<qsizetype>(fichero.size()));
    QBuffer buffer(&datos);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lector(&buffer);
    return MemoriaDe(lector, static_cast<std::int64_t>(fichero.size()));
}

std::optional<std::int64_t> MemoriaDecodificacion(std::FILE* fichero, std::int64_t longitud) {
    QFile dispositivo;
    // The FILE stays the caller's: DontCloseHandle keeps QFile from closing it, which would make
    // the caller's own fclose a second one.
    if (!dispositivo.open(fichero, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return std::nullopt;
    QImageReader lector(&dispositivo);
    // longitud comes from the caller and is only added to the estimate.
    return MemoriaDe(lector, longitud);
}

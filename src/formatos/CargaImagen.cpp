/*
 * Chooses from a file's bytes which of two routes reads it: an 8-bit BMP goes straight to
 * CAnalisis or CImagen, anything else through DecodificarConQt, whose grey raster is then handed
 * over. The path overload of CargarImagen only reads the file and passes its bytes to the
 * in-memory one, where CargarBytes chooses; LeerImagen repeats the choice for a CImagen. These
 * three turn std::bad_alloc into a code or false. MemoriaImagen makes the same choice from the
 * header alone.
 */
#include "formatos/CargaImagen.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "analysis/BytesLE.h"
#include "analysis/CAnalisis.h"
#include "analysis/FicheroNormal.h"
#include "analysis/MemoriaAnalisis.h"
#include "formatos/ConversionGris.h"
#include "formatos/DecodificadorQt.h"

namespace {

constexpr std::size_t kCabeceraBmp = 54;
constexpr std::size_t kBitsPorPixelBmp = 28;

using Fichero = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The deleter is not run on a null pointer, so a failed open needs no special case.
Fichero Abrir(const std::string& ruta) { return {AbrirFicheroNormal(ruta), std::fclose}; }

// Asks the open descriptor and not the path, so the size belongs to the file being read; -1 when
// fstat fails.
std::int64_t Longitud(std::FILE* fichero) {
    struct stat datos {};
    return ::fstat(::fileno(fichero), &datos) == 0 ? static_cast<std::int64_t>(datos.st_size) : -1;
}

// The whole file; nullopt when it shrank or failed while it was read.
std::optional<std::vector<std::uint8_t>> LeerEntero(std::FILE* fichero) {
    const std::int64_t longitud = Longitud(fichero);
    if (longitud < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(longitud));
    // An empty file passes (0 of 0 bytes); the decoder then refuses it for having no known format.
    if (std::fread(bytes.data(), 1, bytes.size(), fichero) != bytes.size()) return std::nullopt;
    return bytes;
}

void Detallar(std::string* detalle, std::string texto) {
    if (detalle != nullptr) *detalle = std::move(texto);
}

// A colour 8-bit BMP already loaded becomes the grey picture of its palette.
AnalysisResult ConvertirColor(CAnalisis& analisis, std::string& textoAncho,
                              std::string& textoAlto) {
    // A palette already grey keeps the bitmap as loaded. Otherwise the raster is complete before
    // Cargar runs, so the old bitmap may be replaced.
    if (analisis.Imagen().EsGris256()) return kAnalisisCorrecto;
    return analisis.Cargar(RasterDePaleta(analisis.Imagen()), textoAncho, textoAlto);
}

AnalysisResult CargarBytes(CAnalisis& analisis, std::span<const std::uint8_t> fichero,
                           const OpcionesCarga& o, std::string& textoAncho, std::string& textoAlto,
                           std::string* detalle) {
    // Set first, so a refusal by the decoder leaves "0" in both.
    textoAncho = textoAlto = "0";
    if (EsBmp8Bits(fichero)) {
        const AnalysisResult r = analisis.Cargar(fichero, textoAncho, textoAlto);
        if (r != kAnalisisCorrecto || !o.convertirColor) return r;
        return ConvertirColor(analisis, textoAncho, textoAlto);
    }
    Decodificada d = DecodificarConQt(fichero, o.memoriaMaxima);
    if (d.codigo != kAnalisisCorrecto) {
        Detallar(detalle, std::move(d.detalle));
        return d.codigo;
    }
    return analisis.Cargar(d.raster, textoAncho, textoAlto);
}

}  // namespace

bool EsBmp8Bits(std::span<const std::uint8_t> fichero) {
    // The size test must stay first: it keeps the reads at 0, 1, 28 and 29 inside the span.
    return fichero.size() >= kCabeceraBmp && fichero[0] == 'B' && fichero[1] == 'M' &&
           LeerU16(&fichero[kBitsPorPixelBmp]) == 8;
}

AnalysisResult CargarImagen(CAnalisis& analisis, std::span<const std::uint8_t> fichero,
                            const OpcionesCarga& opciones, std::string& textoAncho,
                            std::string& textoAlto, std::string* detalle) {
    // Drops the text of an earlier call, so that a success or a refusal without detail leaves it
    // empty.
    Detallar(detalle, {});
    try {
        return CargarBytes(analisis, fichero, opciones, textoAncho, textoAlto, detalle);
    } catch (const std::bad_alloc&) {
        // Reset because Cargar may already have written the sizes when the memory ran out.
        textoAncho = textoAlto = "0";
        return kSinMemoria;
    }
}

AnalysisResult CargarImagen(CAnalisis& analisis, const std::string& ruta,
                            const OpcionesCarga& opciones, std::string& textoAncho,
                            std::string& textoAlto, std::string* detalle) {
    Detallar(detalle, {});
    textoAncho = textoAlto = "0";
    const Fichero fichero = Abrir(ruta);
    if (!fichero) return kFicheroNoSeAbre;
    std::optional<std::vector<std::uint8_t>> bytes;
    // Caught here because the other overload's try does not cover reading the file.
    try {
        bytes = LeerEntero(fichero.get());
    } catch (const std::bad_alloc&) {
        return kSinMemoria;
    }
    if (!bytes) return kBmpIlegible;
    return CargarImagen(analisis, *bytes, opciones, textoAncho, textoAlto, detalle);
}

bool LeerImagen(const std::string& ruta, CImagen& imagen) {
    // Emptied before anything can fail, so the early returns leave no former picture behind.
    imagen.Vaciar();
    const Fichero fichero = Abrir(ruta);
    if (!fichero) return false;
    try {
        const auto bytes = LeerEntero(fichero.get());
        if (!bytes) return false;
        if (EsBmp8Bits(*bytes)) return imagen.Leer(*bytes);
        const Decodificada d = DecodificarConQt(*bytes, kMemoriaCargaPorDefecto);
        return d.codigo == kAnalisisCorrecto &&
               imagen.CrearGris(d.raster.ancho, d.raster.alto, d.raster.pixeles);
    } catch (const std::bad_alloc&) {
        imagen.Vaciar();
        return false;
    }
}

std::optional<std::int64_t> MemoriaImagen(const std::string& ruta) {
    const Fichero fichero = Abrir(ruta);
    if (!fichero) return std::nullopt;
    const std::int64_t longitud = Longitud(fichero.get());
    std::array<std::uint8_t, kCabeceraBmp> cabecera{};
    const std::size_t leidos = std::fread(cabecera.data(), 1, cabecera.size(), fichero.get());
    // Only the bytes really read: a 20-byte file must not pass for a header padded with zeros.
    const std::span<const std::uint8_t> leida(cabecera.data(), leidos);
    if (EsBmp8Bits(leida)) return MemoriaAnalisis(leida, longitud);
    // The header was consumed above, and the decoder has to recognise the format from byte 0.
    if (std::fseek(fichero.get(), 0, SEEK_SET) != 0) return std::nullopt;
    return MemoriaDecodificacion(fichero.get(), longitud);
}

/*
 * Turns the stages of an analysis into bitmap files. The threshold, contour and graph writers
 * paint white pixels on a CImagen of their own, the contrast writer hands over the image it was
 * given, and all four end in Guardar. That routine writes a temporary file, stamps the mark over
 * header bytes 6 to 9, closes the file and renames it into place. EsVistaDeTrazalia reads the same
 * four bytes back to recognise such a file.
 */
#include "analysis/VistasAnalisis.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>

#include "analysis/Redondear.h"

namespace {

constexpr std::size_t kLargoExtension = 4;
// Rows 0 to 200: FilaGrafica puts -pi on row 0, zero on row 100 and pi on row 200.
constexpr std::int32_t kFilasGrafica = 201;

// Pixel x of row y of a 1-bit image: bit 7 - x % 8 of byte x / 8.
void PintarBlanco(CImagen& imagen, std::int32_t x, std::int32_t y) {
    // For x = 10, byte 1 gets 0x80 >> 2 = 0x20. The OR keeps the neighbours already painted; x and
    // y are not checked here and must lie inside the image.
    imagen.Fila(y)[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
}

// A new file beside the view, under a name no other writer uses: created, never
// opened through a link that was planted there.
std::FILE* CrearTemporal(const std::string& ruta, std::string& temporal) {
    // The process id separates processes and this shared atomic counter separates calls within
    // one, so two threads saving the same view get different names.
    static std::atomic<unsigned> contador{0};
    int descriptor = -1;
    for (int intento = 0; intento < 100 && descriptor < 0; ++intento) {
        temporal = ruta + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(contador++);
        descriptor = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken earns another try, with the next counter value; any other
        // error ends the search at once.
        if (descriptor < 0 && errno != EEXIST) return nullptr;
    }
    if (descriptor < 0) return nullptr;
    std::FILE* fichero = ::fdopen(descriptor, "wb");
    // fdopen takes over the descriptor only when it succeeds, so on failure it is closed here and
    // the empty file removed.
    if (fichero == nullptr) {
        ::close(descriptor);
        ::unlink(temporal.c_str());
    }
    return fichero;
}

constexpr long kPosicionMarca = 6;

bool Marcar(std::FILE* fichero) {
    // The mark overwrites bytes already written, so this must follow Escribir. Flushing first
    // makes a failed write of the image show up here.
    return std::fflush(fichero) == 0 && std::fseek(fichero, kPosicionMarca, SEEK_SET) == 0 &&
           std::fwrite(kMarcaVista, 1, sizeof kMarcaVista, fichero) == sizeof kMarcaVista;
}

// The view is written whole to a temporary file and renamed into place, so that a
// reader never sees half a view and a symlink at the view's name is replaced, not
// followed.
AnalysisResult Guardar(const std::string& ruta, const CImagen& imagen) {
    std::string temporal;
    std::FILE* fichero = CrearTemporal(ruta, temporal);
    if (fichero == nullptr) return kVistaNoEscrita;
    const bool escrito = imagen.Escribir(fichero) && Marcar(fichero);
    // Closed even after a failed write. The result counts, because fclose writes out what is still
    // buffered and a full disk may show only now.
    const bool cerrado = std::fclose(fichero) == 0;
    if (escrito && cerrado && std::rename(temporal.c_str(), ruta.c_str()) == 0)
        return kAnalisisCorrecto;
    ::unlink(temporal.c_str());
    return kVistaNoEscrita;
}

// Row of the graph for a curvature value; thresholds set beyond pi land outside and
// are not drawn.
std::int32_t FilaGrafica(double curvatura) {
    return Redondear(100.0 / CCurvatura::kPi * curvatura + 100);
}

bool FilaDentro(std::int32_t fila) { return fila >= 0 && fila < kFilasGrafica; }

}  // namespace

bool EsVistaDeTrazalia(const std::string& ruta) {
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer, which fstat then rules
    // out.
    const int descriptor = ::open(ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat datos {};
    char marca[sizeof kMarcaVista] = {};
    // The type is checked before anything is read. A file shorter than ten bytes gives a short
    // pread and so counts as not being a view.
    const bool es = ::fstat(descriptor, &datos) == 0 && S_ISREG(datos.st_mode) &&
                    ::pread(descriptor, marca, sizeof marca, kPosicionMarca) ==
                        static_cast<ssize_t>(sizeof marca) &&
                    std::equal(marca, marca + sizeof marca, kMarcaVista);
    ::close(descriptor);
    return es;
}

std::string RutaVista(const std::string& dirVistas, const std::string& nombreFichero,
                      const char* sufijo) {
    // "foto.bmp" gives "foto". The size test keeps the unsigned subtraction from wrapping; a name
    // of four characters or fewer gives an empty base.
    const std::string base = nombreFichero.size() > kLargoExtension
                                 ? nombreFichero.substr(0, nombreFichero.size() - kLargoExtension)
                                 : std::string();
    return dirVistas + "/" + base + sufijo;
}

AnalysisResult VistaContrastada(const std::string& ruta, const CImagen& imagen) {
    return Guardar(ruta, imagen);
}

AnalysisResult VistaUmbralizada(const std::string& ruta, std::span<const std::uint8_t> buffer,
                                std::int32_t ancho, std::int32_t alto) {
    CImagen vista;
    if (!vista.Crear(ancho, alto)) return kSinMemoria;
    for (std::int32_t y = 0; y < alto; ++y) {
        // One byte per pixel and no padding between rows. The cast widens the product, so a large
        // image does not overflow 32 bits.
        const std::uint8_t* fila = buffer.data() + static_cast<std::size_t>(y) * ancho;
        for (std::int32_t x = 0; x < ancho; ++x) {
            if (fila[x] != 0) PintarBlanco(vista, x, y);
        }
    }
    return Guardar(ruta, vista);
}

AnalysisResult VistaContorno(const std::string& ruta, const CListaPuntos& contorno,
                             std::int32_t ancho, std::int32_t alto) {
    CImagen vista;
    if (!vista.Crear(ancho, alto)) return kSinMemoria;
    for (std::int64_t i = 0; i < contorno.Cuenta(); ++i)
        PintarBlanco(vista, contorno[i].x, contorno[i].y);
    return Guardar(ruta, vista);
}

AnalysisResult VistaGrafica(const std::string& ruta, const CCurvatura& curvatura) {
    const std::vector<double>& k = curvatura.Curvaturas();
    const auto n = static_cast<std::int32_t>(k.size());
    CImagen vista;
    if (!vista.Crear(n, kFilasGrafica)) return kSinMemoria;
    const std::int32_t umbrales[] = {FilaGrafica(curvatura.UmbralInferior()),
                                     FilaGrafica(curvatura.UmbralSuperior())};
    std::int32_t anterior = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        if (i % 2 == 0) {
            for (const std::int32_t fila : umbrales)
                if (FilaDentro(fila)) PintarBlanco(vista, i, fila);
        }
        // Unlike a threshold, a sample beyond the graph is drawn on the edge row, so each column
        // gets its point and the painting stays in range.
        const std::int32_t fila =
            std::clamp(FilaGrafica(k[static_cast<std::size_t>(i)]), 0, kFilasGrafica - 1);
        PintarBlanco(vista, i, fila);
        if (i >= 1) {
            // Joins the curve: with rows 100 and then 104, column i - 1 gets rows 101 to 103.
            // Equal or adjacent rows leave the loop empty.
            for (std::int32_t f = std::min(anterior, fila) + 1; f < std::max(anterior, fila); ++f)
                PintarBlanco(vista, i - 1, f);
        }
        anterior = fila;
    }
    return Guardar(ruta, vista);
}

/*
 * Builds large collections cheaply by analysing a few drawn shapes and writing their descriptions
 * many times under different names. AnalizarFormas produces the descriptions, and
 * MultiplicarFormas creates the groups and deals the images out to shapes and groups in turn. The
 * batches point at the descriptions rather than copying them, so the shapes must stay alive and
 * unchanged until the writing ends.
 */
#include "ColeccionMuestras.h"

#include <fmt/core.h>

#include <algorithm>

#include "collection/EscrituraImagen.h"
#include "collection/Muestras.h"
#include "db/ODatabase.h"
#include "settings/COpciones.h"

namespace {

constexpr int kLado = 256;
constexpr float kSigma = 2.0F;
// Large enough that a commit's cost vanishes, small enough to keep the
// client's memory flat at a million images.
constexpr int kImagenesPorLote = 2000;

std::string NombreGrupo(int g) { return fmt::format("Grupo{:02}", g); }

// "estrella_03.bmp" gives "estrella_03"; without a dot, rfind returns npos and the whole name is
// kept.
std::string SinExtension(const std::string& nombre) { return nombre.substr(0, nombre.rfind('.')); }

std::string CrearGrupos(ODatabase& db, int grupos) {
    for (int g = 0; g < grupos; ++g) {
        if (db.ExecuteSQL(fmt::format("INSERT INTO Grupo VALUES ('{}', 2)", NombreGrupo(g))) != 0)
            return db.GetErrorText();
    }
    return "";
}

}  // namespace

std::vector<FormaAnalizada> AnalizarFormas(int formas, const std::string& carpeta) {
    COpciones opciones;
    opciones.ValoresPorDefecto();
    opciones.guardarContrastada = opciones.guardarUmbralizada = opciones.guardarContorno =
        opciones.guardarGrafica = 0;
    std::vector<FormaAnalizada> analizadas;
    for (int i = 0; i < formas; ++i) {
        const std::string nombre = NombreMuestra(i, formas);
        const std::string ruta = carpeta + "/" + nombre;
        // A sample that cannot be written is passed over, so the result may be shorter than
        // `formas` or even empty; callers must use its size.
        if (!EscribirBmpGris(ruta, kLado, kLado, DibujarMuestra(i, kLado))) continue;
        DescripcionImagen d = AnalizarFichero(ruta, kSigma, opciones);
        if (d.codigo == 0) analizadas.push_back({nombre, std::move(d)});
    }
    return analizadas;
}

std::string NombreCopia(const FormaAnalizada& forma, int grupo, int i) {
    return fmt::format("/coleccion/{}/{}-{:07}.bmp", NombreGrupo(grupo), SinExtension(forma.nombre),
                       i);
}

std::string MultiplicarFormas(ODatabase& db, const std::vector<FormaAnalizada>& formas,
                              int imagenes, int grupos, const std::function<void(int)>& avance) {
    if (std::string error = CrearGrupos(db, grupos); !error.empty()) return error;
    // Must not be zero, since i % n below would divide by it; the caller has to reject an empty
    // list of shapes.
    const int n = static_cast<int>(formas.size());
    for (int primera = 0; primera < imagenes; primera += kImagenesPorLote) {
        const int ultima = std::min(imagenes, primera + kImagenesPorLote);
        // One batch per group, because EscribirImagenes takes a single group per call. With 10
        // groups, a full lot of 2,000 gives each group 200 images.
        std::vector<std::vector<ImagenAnalizada>> lotes(grupos);
        for (int i = primera; i < ultima; ++i) {
            // With 600 shapes and 10 groups, image 2003 takes shape 203 and goes to group 3.
            const FormaAnalizada& forma = formas[i % n];
            lotes[i % grupos].push_back({NombreCopia(forma, i % grupos, i), &forma.descripcion});
        }
        for (int g = 0; g < grupos; ++g) {
            const auto escrita = EscribirImagenes(db, NombreGrupo(g), lotes[g]);
            if (escrita.estado != EstadoEscritura::Escrita)
                return escrita.error.empty() ? "imagen repetida" : escrita.error;
        }
        avance(ultima);
    }
    return "";
}

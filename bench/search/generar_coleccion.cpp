// Builds a collection for the scale benchmark:
//   generar_coleccion BD IMAGENES [FORMAS] [GRUPOS]
// BD is a SQLite file (created) or a PostgreSQL connection string (password
// in TRAZALIA_DB_PASSWORD) whose database holds no Trazalia tables yet. It
// prints the images written per second.

#include <fmt/core.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "ColeccionMuestras.h"
#include "db/CEsquema.h"
#include "db/ODatabase.h"

namespace {

// Returns the exit code as well, so main can report and leave in one statement.
int Fallo(const std::string& texto) {
    fmt::print(stderr, "generar_coleccion: {}\n", texto);
    return 1;
}

std::string Contrasena() {
    const char* valor = std::getenv("TRAZALIA_DB_PASSWORD");
    return valor == nullptr ? "" : valor;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        fmt::print(stderr, "uso: {} BD IMAGENES [FORMAS] [GRUPOS]\n", argv[0]);
        return 2;
    }
    const int imagenes = std::atoi(argv[2]);
    const int formas = argc > 3 ? std::atoi(argv[3]) : 600;
    const int grupos = argc > 4 ? std::atoi(argv[4]) : 10;
    // atoi gives 0 for text that is not a number, so such arguments are turned down here too.
    if (imagenes < 1 || formas < 1 || grupos < 1) return Fallo("cantidades no válidas");

    // The process number in the name keeps simultaneous runs from sharing a directory.
    const auto carpeta = std::filesystem::temp_directory_path() /
                         fmt::format("trazalia-formas-{}", static_cast<long>(::getpid()));
    std::filesystem::create_directories(carpeta);
    const auto analizadas = AnalizarFormas(formas, carpeta.string());
    // The descriptions are in memory by now, so the drawings can go. Removing them before the
    // check below also cleans up when no shape was usable.
    std::filesystem::remove_all(carpeta);
    // MultiplicarFormas takes the image number modulo the count of shapes, so it must not receive
    // an empty list.
    if (analizadas.empty()) return Fallo("ninguna forma se pudo analizar");

    ODatabase db;
    if (db.Open(argv[1], "", Contrasena(), ODatabase::ArchivoNuevo::Crear) != 0)
        return Fallo(db.GetErrorText());
    if (CEsquema::Instalar(db) != 0) return Fallo(db.GetErrorText());
    // The clock starts after drawing, analysis and schema creation, so the rate covers writing the
    // images and the ANALYZE after it.
    const auto inicio = std::chrono::steady_clock::now();
    // The carriage return rewrites one progress line on stderr, leaving stdout to the final
    // result; the newline afterwards keeps an error message off that line.
    const std::string error = MultiplicarFormas(db, analizadas, imagenes, grupos, [&](int hechas) {
        fmt::print(stderr, "\r{} / {}", hechas, imagenes);
    });
    fmt::print(stderr, "\n");
    if (!error.empty()) return Fallo(error);
    // Refreshes the planner's statistics, which would otherwise not reflect the rows just loaded;
    // both engines accept the statement.
    if (db.ExecuteSQL("ANALYZE") != 0) return Fallo(db.GetErrorText());
    const std::chrono::duration<double> segundos = std::chrono::steady_clock::now() - inicio;
    fmt::print("{} imágenes de {} formas en {:.1f} s: {:.0f} imágenes/s\n", imagenes,
               analizadas.size(), segundos.count(), imagenes / segundos.count());
    return 0;
}

#include "evaluation/CCarpetaEvaluacion.h"

#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "search/ResultadoImagen.h"

namespace fs = std::filesystem;

namespace {

FalloOperacion FalloCarpeta(const fs::path& ruta, const std::string& causa) {
    return {
        CausaFallo::Otra,
        Mensaje{fmt::format("No se puede preparar la carpeta temporal de la evaluación en {}: {}",
                            ruta.string(), causa)}};
}

constexpr const char* kPrefijoRun = "evaluar-";

// The user's own folder under `padre`, made private on first use. One that
// another user made, or a link put in its place, is refused: a shared
// temporary folder is writable by everyone.
std::optional<std::string> CarpetaDelUsuario(const fs::path& padre, fs::path* carpeta) {
    *carpeta = padre / fmt::format("trazalia-{}", ::getuid());
    if (::mkdir(carpeta->c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno);
    struct stat datos {};
    if (::lstat(carpeta->c_str(), &datos) != 0) return std::strerror(errno);
    if (!S_ISDIR(datos.st_mode) || datos.st_uid != ::getuid() || (datos.st_mode & 077) != 0)
        return fmt::format("«{}» no es una carpeta privada de este usuario", carpeta->string());
    return std::nullopt;
}

// The process id in "evaluar-PID-XXXXXX"; 0 when the name is not a run's.
long PidDeRun(const std::string& nombre) {
    if (nombre.rfind(kPrefijoRun, 0) != 0) return 0;
    return std::strtol(nombre.c_str() + std::strlen(kPrefijoRun), nullptr, 10);
}

bool ProcesoVivo(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// The folders of runs whose process died (kill -9, a power cut).
void RecogerRunsMuertos(const fs::path& carpeta) {
    std::error_code error;
    for (fs::directory_iterator it(carpeta, error), fin; !error && it != fin; it.increment(error)) {
        const long pid = PidDeRun(it->path().filename().string());
        std::error_code borrado;
        if (pid > 0 && !ProcesoVivo(pid)) fs::remove_all(it->path(), borrado);
    }
}

}  // namespace

std::unique_ptr<CCarpetaEvaluacion> CCarpetaEvaluacion::Crear(const std::string& padre,
                                                              FalloOperacion* fallo) {
    // A run that ends removes the user's folder when it is empty, maybe
    // between this run's mkdir and mkdtemp: then once more.
    for (int intento = 0;; ++intento) {
        fs::path delUsuario;
        if (auto causa = CarpetaDelUsuario(padre, &delUsuario)) {
            *fallo = FalloCarpeta(padre, *causa);
            return nullptr;
        }
        RecogerRunsMuertos(delUsuario);
        std::string plantilla =
            (delUsuario / fmt::format("{}{}-XXXXXX", kPrefijoRun, ::getpid())).string();
        if (::mkdtemp(plantilla.data()) != nullptr)
            return std::unique_ptr<CCarpetaEvaluacion>(new CCarpetaEvaluacion(plantilla));
        if (errno != ENOENT || intento > 0) break;
    }
    *fallo = FalloCarpeta(padre, std::strerror(errno));
    return nullptr;
}

// The user's folder goes too when no other run uses it (rmdir refuses then),
// so that a temporary folder is left as it was.
CCarpetaEvaluacion::~CCarpetaEvaluacion() {
    std::error_code error;
    fs::remove_all(ruta_, error);
    ::rmdir(ruta_.parent_path().c_str());
}

std::optional<std::vector<std::string>> CCarpetaEvaluacion::Enlazar(
    const std::vector<std::string>& ficheros, FalloOperacion* fallo) const {
    const fs::path carpeta = ruta_ / "imagenes";
    std::error_code error;
    fs::create_directories(carpeta, error);
    std::vector<std::string> enlaces;
    for (std::size_t i = 0; i < ficheros.size() && !error; ++i) {
        const std::string extension = fs::path(ficheros[i]).extension().string();
        enlaces.push_back((carpeta / fmt::format("{}{}", i, extension)).string());
        fs::create_symlink(ficheros[i], enlaces.back(), error);
    }
    const bool larga = !enlaces.empty() && enlaces.back().size() > ResultadoImagen::kMaxNombre;
    if (!error && !larga) return enlaces;
    *fallo =
        FalloCarpeta(ruta_, larga ? "la ruta es demasiado larga (elija otra carpeta con TMPDIR)"
                                  : error.message());
    return std::nullopt;
}

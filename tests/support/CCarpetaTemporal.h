#pragma once
// The scratch folder of every test: a new folder of its own under the
// system's temporary folder (unique across processes, so that tests may run
// in parallel), removed with all it holds when the object goes.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

class CCarpetaTemporal {
public:
    // The folder's name starts with "trazalia-" and `prefijo`.
    explicit CCarpetaTemporal(const std::string& prefijo = "prueba") {
        std::string plantilla =
            (std::filesystem::temp_directory_path() / ("trazalia-" + prefijo + "-XXXXXX")).string();
        if (mkdtemp(plantilla.data()) == nullptr)
            throw std::runtime_error("no se pudo crear una carpeta temporal: " + plantilla);
        ruta_ = plantilla;
    }
    ~CCarpetaTemporal() {
        std::error_code error;
        std::filesystem::remove_all(ruta_, error);
    }
    CCarpetaTemporal(const CCarpetaTemporal&) = delete;
    CCarpetaTemporal& operator=(const CCarpetaTemporal&) = delete;

    const std::filesystem::path& Ruta() const { return ruta_; }
    std::string operator/(const std::string& nombre) const { return (ruta_ / nombre).string(); }

private:
    std::filesystem::path ruta_;
};

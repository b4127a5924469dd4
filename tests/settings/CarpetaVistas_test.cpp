/*
 * Checks how the default views folder is chosen from XDG_DATA_HOME and HOME, and that creation is
 * limited to that folder. Each case sets the variables through Fijar before calling the functions,
 * and the fixture restores the environment afterwards.
 */
#include "settings/CarpetaVistas.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/CCarpetaTemporal.h"

namespace fs = std::filesystem;

namespace {

// Each case sets its own data folder variables; the runner's are put back.
class CarpetaVistasTest : public testing::Test {
protected:
    void SetUp() override {
        // The values are copied into strings because a later setenv or unsetenv may invalidate the
        // pointer that getenv returned.
        for (const char* v : {"HOME", "XDG_DATA_HOME"})
            if (const char* valor = std::getenv(v)) previos_.emplace_back(v, valor);
        dir_ = carpeta_.Ruta();
    }
    void TearDown() override {
        ::unsetenv("HOME");
        ::unsetenv("XDG_DATA_HOME");
        for (const auto& [nombre, valor] : previos_) ::setenv(nombre.c_str(), valor.c_str(), 1);
    }
    // A null value removes the variable, which differs from setting it to an empty string; the
    // table below uses both.
    static void Fijar(const char* nombre, const char* valor) {
        if (valor)
            ::setenv(nombre, valor, 1);
        else
            ::unsetenv(nombre);
    }

    std::vector<std::pair<std::string, std::string>> previos_;
    CCarpetaTemporal carpeta_{"carpeta-vistas"};
    fs::path dir_;
};

TEST_F(CarpetaVistasTest, EnLaCarpetaDeDatosDelUsuario) {
    // A relative or empty XDG_DATA_HOME counts as unset and HOME decides; with neither variable
    // the result is empty.
    const struct {
        const char* xdg;
        const char* home;
        const char* esperada;
    } casos[] = {
        {"/datos", "/home/ana", "/datos/trazalia/Vistas"},
        {nullptr, "/home/ana", "/home/ana/.local/share/trazalia/Vistas"},
        {"relativa", "/home/ana", "/home/ana/.local/share/trazalia/Vistas"},
        {"", "/home/ana", "/home/ana/.local/share/trazalia/Vistas"},
        {nullptr, nullptr, ""},
    };
    for (const auto& caso : casos) {
        Fijar("XDG_DATA_HOME", caso.xdg);
        Fijar("HOME", caso.home);
        EXPECT_EQ(CarpetaVistasPorDefecto(), caso.esperada) << (caso.xdg ? caso.xdg : "-");
    }
}

TEST_F(CarpetaVistasTest, SoloSeCreaLaCarpetaPorDefecto) {
    Fijar("XDG_DATA_HOME", dir_.c_str());
    CrearCarpetaVistasPorDefecto((dir_ / "otra").string());
    EXPECT_FALSE(fs::exists(dir_ / "otra"));
    // The temporary folder starts empty, so "trazalia" has to be created along with "Vistas".
    CrearCarpetaVistasPorDefecto(CarpetaVistasPorDefecto());
    EXPECT_TRUE(fs::is_directory(dir_ / "trazalia" / "Vistas"));
}

}  // namespace

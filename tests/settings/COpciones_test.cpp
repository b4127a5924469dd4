/*
 * Checks what COpciones::ValoresPorDefecto puts in a record: the numbers and flags, the start and
 * views folders, and the connection read from environment variables. The results depend on the
 * current directory and the environment, both shared by the whole process, so the fixture points
 * them at a temporary folder before each test and undoes that afterwards. Several cases then
 * remove variables or change directory themselves before making the call.
 */
#include "settings/COpciones.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/CCarpetaTemporal.h"

namespace fs = std::filesystem;

namespace {

// Runs each test inside its own empty current directory.
class ValoresPorDefecto : public testing::Test {
protected:
    void SetUp() override {
        anterior_ = fs::current_path();
        fs::current_path(carpeta_.Ruta());
        // The path is read back from the system because the current directory comes with symbolic
        // links resolved, and dirInicio is compared with it as text.
        dir_ = fs::current_path();
        for (const char* v : {"HOME", "XDG_DATA_HOME"})
            if (const char* valor = std::getenv(v)) entorno_.emplace_back(v, valor);
        ::setenv("XDG_DATA_HOME", (dir_ / "datos").c_str(), 1);
    }
    // Leaving the folder here matters because carpeta_ deletes it on destruction, which happens
    // after TearDown. XDG_DATA_HOME is cleared first, so it stays unset if the runner had no value
    // for it.
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        for (const auto& [nombre, valor] : entorno_) ::setenv(nombre.c_str(), valor.c_str(), 1);
        fs::current_path(anterior_);
        for (const char* v : {COpciones::kVariableUsuario, COpciones::kVariableContrasena,
                              COpciones::kVariableBaseDatos})
            ::unsetenv(v);
    }
    CCarpetaTemporal carpeta_{"opciones"};
    fs::path anterior_, dir_;
    std::vector<std::pair<std::string, std::string>> entorno_;
};

TEST_F(ValoresPorDefecto, NumerosYCasillasDeLaTabla) {
    COpciones o;
    // Values unlike the defaults go in first, so the checks prove that the call overwrites them:
    // 99 becomes 5, and the two flags drop from 1 to 0.
    o.margenMayor = 99;
    o.guardarContrastada = 1;
    o.convertirColor = 1;
    o.ValoresPorDefecto();
    EXPECT_EQ(o.margenMayor, 5);
    EXPECT_EQ(o.margenMenor, 5);
    EXPECT_EQ(o.maxPuntos, 25);
    EXPECT_EQ(o.margenUmbral, 5);
    EXPECT_EQ(o.numVecinos, 2);
    EXPECT_EQ(o.umbralCurvInferior, 10);
    EXPECT_EQ(o.umbralCurvSuperior, 10);
    EXPECT_EQ(o.penalizacion, 5);
    EXPECT_EQ(o.guardarContrastada, 0);
    EXPECT_EQ(o.guardarUmbralizada, 1);
    EXPECT_EQ(o.guardarContorno, 1);
    EXPECT_EQ(o.guardarGrafica, 1);
    EXPECT_EQ(o.convertirColor, 0);
}

// The start folder stays the current one; the views go to the user's data folder, and
// neither folder gets anything created in it.
TEST_F(ValoresPorDefecto, VistasEnLaCarpetaDeDatosSinCrearNada) {
    COpciones o;
    o.ValoresPorDefecto();
    EXPECT_EQ(o.dirInicio, dir_.string());
    EXPECT_EQ(o.dirVistas, (dir_ / "datos" / "trazalia" / "Vistas").string());
    // Not even the "datos" folder may appear: the views path is only worked out, not created.
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(ValoresPorDefecto, DejaIntactaUnaCarpetaDeVistasExistente) {
    fs::create_directory(dir_ / "Vistas");
    std::ofstream(dir_ / "Vistas" / "av2.bmp") << "x";
    COpciones o;
    o.ValoresPorDefecto();
    EXPECT_TRUE(fs::exists(dir_ / "Vistas" / "av2.bmp"));
}

TEST_F(ValoresPorDefecto, SinCarpetaDeDatosNombraLaDelInicioSinCrearla) {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    COpciones o;
    o.ValoresPorDefecto();
    // With neither variable to name a data folder, the views path falls back to the start folder.
    EXPECT_EQ(o.dirVistas, dir_.string() + "/Vistas");
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(ValoresPorDefecto, UnDirectorioActualBorradoNoLlevaLasVistasALaRaiz) {
    const fs::path borrado = dir_ / "borrado";
    fs::create_directory(borrado);
    fs::current_path(borrado);
    // Linux lets a process remove its own current directory, after which asking for its path
    // fails. The start folder must then become ".", since an empty one would turn the views path
    // into "/Vistas", at the root.
    fs::remove(borrado);
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    COpciones o;
    o.ValoresPorDefecto();
    fs::current_path(dir_);
    EXPECT_EQ(o.dirInicio, ".");
    EXPECT_EQ(o.dirVistas, "./Vistas");
    EXPECT_FALSE(fs::exists("/Vistas"));
}

TEST_F(ValoresPorDefecto, ConexionDelEntornoOVacia) {
    COpciones vacia;
    // A user left from earlier must be cleared when its variable is unset, not kept.
    vacia.usuario = "antiguo";
    vacia.ValoresPorDefecto();
    EXPECT_EQ(vacia.usuario, "");
    EXPECT_EQ(vacia.contrasena, "");
    EXPECT_EQ(vacia.baseDatos, "");

    ::setenv(COpciones::kVariableUsuario, "ana", 1);
    ::setenv(COpciones::kVariableContrasena, "s3creta", 1);
    ::setenv(COpciones::kVariableBaseDatos, "/datos/coleccion.db", 1);
    COpciones o;
    o.ValoresPorDefecto();
    EXPECT_EQ(o.usuario, "ana");
    EXPECT_EQ(o.contrasena, "s3creta");
    EXPECT_EQ(o.baseDatos, "/datos/coleccion.db");
}

}  // namespace

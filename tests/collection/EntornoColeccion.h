#pragma once
// Test support for the collection suites: the database fixture of the
// connection layer (a fresh collection per test on each backend) with a
// temporary folder, the analysis settings, and drawn silhouettes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/COpciones.h"
#include "tests/db/support/ConexionTest.h"
#include "tests/support/CCarpetaTemporal.h"

class ColeccionTest : public ConexionTest {
protected:
    ODatabase& Bd() { return db_; }
    const CCarpetaTemporal& Carpeta() const { return carpeta_; }
    // Opens another connection to the same collection (e.g. in a child process).
    int AbrirOtra(ODatabase& otra) const {
        return otra.Open(base_->Nombre(), base_->Usuario(), base_->Contrasena());
    }

private:
    CCarpetaTemporal carpeta_;
};

// The defaults of settings/TablaAjustes.h, views into `dirVistas`: all four
// when `vistas`, none otherwise. (ValoresPorDefecto would also take the
// connection from the environment and name the user's views folder.)
COpciones OpcionesPrueba(const std::string& dirVistas, bool vistas);

// A `lado` x `lado` picture, grey 200, with a filled square of grey 50 whose
// top-left pixel is (x0, y0) and whose side is `cuadrado` pixels.
void DibujarCuadrado(const std::string& ruta, int lado = 40, int x0 = 10, int y0 = 10,
                     int cuadrado = 20);
// A horizontal grey ramp: no grey level covers half the picture.
void DibujarDegradado(const std::string& ruta);

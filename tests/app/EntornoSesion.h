#pragma once
// Test support for the dialogs that change the open collection: a session
// on a default database of the test's own (TRAZALIA_DEFAULT_DB), holding the
// group "PorDefecto", beside the fixture's collection on each backend.

#include <stdlib.h>

#include "collection/Grupos.h"
#include "session/CSesion.h"
#include "tests/app/CFrentePrueba.h"
#include "tests/collection/EntornoColeccion.h"

class SesionPorDefectoTest : public ColeccionTest {
protected:
    void SetUp() override {
        ColeccionTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_EQ(setenv("TRAZALIA_DEFAULT_DB", (Carpeta() / "defecto.db").c_str(), 1), 0);
        ASSERT_FALSE(sesion_.Abrir(opciones_).has_value());
        ASSERT_FALSE(AnadirGrupo(sesion_.Bd(), "PorDefecto", "2").has_value());
    }
    void TearDown() override { unsetenv("TRAZALIA_DEFAULT_DB"); }

    CSesion sesion_;
    COpciones opciones_;
    CFrentePrueba frente_;
};

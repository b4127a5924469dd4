// The first start's offer on every backend: asked only of a collection
// without groups, nothing on No, and on Yes the "Ejemplos" group loaded and
// ready to browse; the start-up hook asks once the event loop runs.

#include "app/collection/OfertaEjemplos.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QWidget>

#include "app/collection/CModificar.h"
#include "app/common/CRejilla.h"
#include "collection/Grupos.h"
#include "session/PrimerArranque.h"
#include "tests/app/CFrenteRespuestas.h"
#include "tests/app/Widgets.h"
#include "tests/collection/EntornoColeccion.h"
#include "tests/support/ValorOperacion.h"

namespace {

class OfertaEjemplosTest : public ColeccionTest {
protected:
    // The samples go beside the default database: keep it in the test's folder.
    void SetUp() override {
        ColeccionTest::SetUp();
        if (IsSkipped()) return;
        setenv("TRAZALIA_DEFAULT_DB", (Carpeta() / "trazalia.db").c_str(), 1);
        opciones_ = OpcionesPrueba(Carpeta() / "vistas", true);
    }
    void TearDown() override {
        unsetenv("TRAZALIA_DEFAULT_DB");
        ColeccionTest::TearDown();
    }
    void Ofrecer() { OfrecerColeccionEjemplos(Bd(), opciones_, frente_, nullptr); }

    COpciones opciones_;
    CFrenteRespuestas frente_;
};

TEST_P(OfertaEjemplosTest, ConNoQuedaVacia) {
    frente_.respuesta = RespuestaMensaje::No;
    Ofrecer();
    EXPECT_EQ(frente_.Textos(), std::vector<std::string>{PreguntaEjemplos().texto});
    EXPECT_TRUE(Valor(ListarGrupos(Bd())).empty());
}

TEST_P(OfertaEjemplosTest, ConSiLosEjemplosQuedanParaExplorar) {
    Ofrecer();
    ASSERT_EQ(frente_.mensajes.size(), 2u);
    EXPECT_EQ(frente_.mensajes[0].botones, BotonesMensaje::SiNo);
    EXPECT_EQ(frente_.mensajes[1].icono, IconoMensaje::Informacion);
    EXPECT_EQ(Valor(ListarGrupos(Bd())), std::vector<std::string>{kGrupoEjemplos});
    Ofrecer();
    EXPECT_EQ(frente_.mensajes.size(), 2u);  // not asked again

    CModificar navegador(Bd(), opciones_, frente_, nullptr);
    EXPECT_EQ(Hijo<QComboBox>(navegador, "grupo")->currentText(), kGrupoEjemplos);
    EXPECT_GT(Hijo<CRejilla>(navegador, "listaImagenes")->Filas(), 2);
    EXPECT_GT(Hijo<CRejilla>(navegador, "listaPuntos")->Filas(), 2);
}

TEST_P(OfertaEjemplosTest, ConGruposNoPregunta) {
    ASSERT_FALSE(AnadirGrupo(Bd(), "Mios", "3").has_value());
    Ofrecer();
    EXPECT_TRUE(frente_.mensajes.empty());
}

TEST_P(OfertaEjemplosTest, AlEmpezarPreguntaDesdeElBucleDeEventos) {
    frente_.respuesta = RespuestaMensaje::No;
    QWidget ventana;
    OfrecerEjemplosAlEmpezar(Bd(), opciones_, frente_, ventana);
    EXPECT_TRUE(frente_.mensajes.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(frente_.mensajes.size(), 1u);
}

TRAZALIA_EN_CADA_BACKEND(OfertaEjemplosTest);

}  // namespace

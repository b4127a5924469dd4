// A dialog that opens on a collection whose group list cannot be read says
// so, with the database's cause, instead of showing an empty list that reads
// as a collection without groups.

#include <gtest/gtest.h>

#include <QDialog>
#include <functional>
#include <memory>

#include "app/collection/CModificar.h"
#include "app/search/CBusqDatos.h"
#include "app/search/CBusqueda.h"
#include "collection/MensajesColeccion.h"
#include "tests/app/CFrenteRespuestas.h"
#include "tests/collection/EntornoColeccion.h"

namespace {

class GruposIlegiblesTest : public ColeccionTest {
protected:
    COpciones opciones_ = OpcionesPrueba(Carpeta() / "vistas", true);
    CFrenteRespuestas frente_;
};

TEST_P(GruposIlegiblesTest, CadaDialogoLoDiceConLaCausa) {
    ASSERT_EQ(Bd().ExecuteSQL("ALTER TABLE Grupo RENAME TO GrupoAparte"), 0);
    const std::function<std::unique_ptr<QDialog>()> dialogos[] = {
        [&] { return std::make_unique<CModificar>(Bd(), opciones_, frente_, nullptr); },
        [&] { return std::make_unique<CBusqueda>(Bd(), opciones_, frente_, nullptr); },
        [&] { return std::make_unique<CBusqDatos>(Bd(), opciones_, frente_, nullptr); },
    };
    for (const auto& abrir : dialogos) {
        frente_.mensajes.clear();
        const auto dialogo = abrir();
        ASSERT_FALSE(frente_.mensajes.empty()) << dialogo->objectName().toStdString();
        const Mensaje& primero = frente_.mensajes.front();
        EXPECT_EQ(primero.texto.rfind(kMsgGruposIlegibles, 0), 0u) << primero.texto;
        EXPECT_NE(primero.texto.find("Detalle:"), std::string::npos) << primero.texto;
        EXPECT_EQ(primero.icono, IconoMensaje::Stop);
    }
}

TRAZALIA_EN_CADA_BACKEND(GruposIlegiblesTest);

}  // namespace

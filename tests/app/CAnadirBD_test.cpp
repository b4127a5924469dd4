// The add-group dialog: its initial values, the two checks in order with the
// dialog left open, the texts passed on exactly as typed, and its help topic.

#include "app/collection/CAnadirBD.h"

#include <gtest/gtest.h>

#include <QSpinBox>

#include "collection/MensajesColeccion.h"
#include "tests/app/CFrentePrueba.h"
#include "tests/app/Widgets.h"

namespace {

TEST(CAnadirBD, ValoresIniciales) {
    CFrentePrueba frente;
    CAnadirBD dialogo(frente, nullptr);
    EXPECT_EQ(dialogo.windowTitle(), "Añadir Grupo de Imágenes");
    EXPECT_EQ(Edicion(dialogo, "nombreGrupo")->text(), "");
    EXPECT_EQ(Edicion(dialogo, "sigma")->text(), "3.00");
    for (const auto& [boton, texto] :
         {std::pair{"aceptar", "&Aceptar"}, {"cancelar", "&Cancelar"}, {"ayuda", "A&yuda"}})
        EXPECT_EQ(Hijo<QAbstractButton>(dialogo, boton)->text(), texto);
    Pulsar(dialogo, "ayuda");
    EXPECT_EQ(frente.temas, QStringList{"anadirgi.htm"});
    F1YEscape(dialogo);
    // The front keeps every topic asked for, so the list now holds two: one from the button and
    // one from F1.
    EXPECT_EQ(frente.temas, (QStringList{"anadirgi.htm", "anadirgi.htm"}));
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
    EXPECT_FALSE(dialogo.isVisible());
}

// The analysis settings start from the ones given (the configuration's) and
// come back as the user left them.
TEST(CAnadirBD, AjustesDeAnalisis) {
    CFrentePrueba frente;
    // By position, the third value is maxPuntos and the fourth umbralCurvInferior, the two that
    // the test changes below.
    const AjustesAnalisis iniciales{7, 1, 30, 12, 14};
    CAnadirBD dialogo(frente, nullptr, iniciales);
    EXPECT_EQ(Hijo<QSpinBox>(dialogo, "maxPuntos")->value(), 30);
    EXPECT_EQ(dialogo.Ajustes(), iniciales);
    Hijo<QSpinBox>(dialogo, "umbralCurvInferior")->setValue(5);
    Hijo<QSpinBox>(dialogo, "maxPuntos")->setValue(99);  // kept within 2-50
    // The 99 typed for maxPuntos comes back as 50, and the settings left alone keep the values
    // they were given.
    EXPECT_EQ(dialogo.Ajustes(), (AjustesAnalisis{7, 1, 50, 5, 14}));
}

TEST(CAnadirBD, ComprobacionesEnOrdenYTextosTalCual) {
    // The row with a blank name and an empty sigma is wrong on both counts and expects the name
    // message, which fixes the order of the checks. For sigma, 1000 is the largest value accepted,
    // 1000.01 being refused, and exponents, a decimal comma and signs such as "-2" are refused
    // too.
    const struct {
        const char* nombre;
        const char* sigma;
        const char* mensaje;  // nullptr: accepted
    } casos[] = {
        {"", "3.00", kMsgNombreGrupoIncorrecto},
        {"   ", "", kMsgNombreGrupoIncorrecto},
        {"Peces", "", kMsgSigmaIncorrecto},
        {"Peces", "-2", kMsgSigmaIncorrecto},
        {"Peces", "2e1", kMsgSigmaIncorrecto},
        {"Peces", "2,5", kMsgSigmaIncorrecto},
        {"Peces", "1..2", kMsgSigmaIncorrecto},
        {"Peces", "1.2.3", kMsgSigmaIncorrecto},
        {"Peces", "99999999999", kMsgSigmaIncorrecto},
        {"Peces", "1000.01", kMsgSigmaIncorrecto},
        {" Peces", "1000", nullptr},
        {"O'Brien", "2.456", nullptr},
    };
    for (const auto& c : casos) {
        // A new front and dialog for each row, so messages, focus and result cannot carry over
        // from the row before.
        CFrentePrueba frente;
        CAnadirBD dialogo(frente, nullptr);
        Escribir(dialogo, "nombreGrupo", QString::fromUtf8(c.nombre));
        Escribir(dialogo, "sigma", c.sigma);
        Pulsar(dialogo, "aceptar");
        if (c.mensaje) {
            // Must stop the test on failure, since the next lines read element 0.
            ASSERT_EQ(frente.mensajes.size(), 1u) << c.nombre << "/" << c.sigma;
            EXPECT_EQ(frente.mensajes[0].texto, c.mensaje);
            EXPECT_EQ(frente.mensajes[0].botones, BotonesMensaje::Aceptar);
            EXPECT_NE(dialogo.result(), QDialog::Accepted);
            // The field the message is about takes the focus, its text kept.
            const char* campo = c.mensaje == kMsgNombreGrupoIncorrecto ? "nombreGrupo" : "sigma";
            // Asks the dialog for its own focus widget, not the application's, so the check does
            // not depend on the window being active.
            EXPECT_EQ(dialogo.focusWidget(), Edicion(dialogo, campo)) << c.nombre << "/" << c.sigma;
            EXPECT_EQ(Edicion(dialogo, "sigma")->text(), c.sigma);
        } else {
            EXPECT_TRUE(frente.mensajes.empty()) << c.nombre << "/" << c.sigma;
            EXPECT_EQ(dialogo.result(), QDialog::Accepted);
            // Nothing is trimmed or rounded on the way out: " Peces" keeps its leading space and
            // "2.456" its three decimals.
            EXPECT_EQ(dialogo.Nombre(), c.nombre);
            EXPECT_EQ(dialogo.Sigma(), c.sigma);
        }
    }
}

}  // namespace

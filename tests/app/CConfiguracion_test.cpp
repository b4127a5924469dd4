// The configuration dialog: the record and the FAM margins shown, the checks
// reported in order with nothing applied, "&Por defecto", and the margins
// written to both point tables, on every backend.

#include "app/settings/CConfiguracion.h"

#include <gtest/gtest.h>

#include <QCheckBox>

#include "db/fsql/MargenesDifusos.h"
#include "tests/app/CFrentePrueba.h"
#include "tests/app/Widgets.h"
#include "tests/collection/EntornoColeccion.h"

namespace {

// The dialogs are built over the fixture's own record, front end and database, so a test presses a
// button and then reads the outcome back from those three.
class ConfiguracionTest : public ColeccionTest {
protected:
    void SetUp() override {
        ColeccionTest::SetUp();
        // A skip inside the base SetUp only returns from that call, so it has to be tested here
        // before the folder is used.
        if (IsSkipped()) return;
        opciones_ = OpcionesPrueba(Carpeta().Ruta().string(), false);
        // Differs from the 25 that "porDefecto" puts in the field, so a test can tell the record's
        // value from the default.
        opciones_.maxPuntos = 30;
    }
    std::unique_ptr<CConfiguracion> Dialogo() {
        return std::make_unique<CConfiguracion>(Bd(), opciones_, frente_, nullptr);
    }
    // Gives an empty string when the edit is not found, so a comparison with a non-empty value
    // fails instead of dereferencing null.
    QString Texto(const CConfiguracion& d, const char* nombre) {
        auto* e = Edicion(d, nombre);
        return e ? e->text() : QString();
    }

    COpciones opciones_;
    CFrentePrueba frente_;
};

TEST_P(ConfiguracionTest, MuestraElRegistroYLosMargenes) {
    auto d = Dialogo();
    EXPECT_EQ(d->windowTitle(), "Configuración");
    EXPECT_EQ(Texto(*d, "margenCurvatura"), "70");
    EXPECT_EQ(Texto(*d, "margenDistancia"), "70");
    EXPECT_EQ(Texto(*d, "maxPuntos"), "30");
    EXPECT_EQ(Texto(*d, "dirVistas"), QString::fromStdString(opciones_.dirVistas));
    EXPECT_FALSE(Hijo<QCheckBox>(*d, "guardarGrafica")->isChecked());
    EXPECT_FALSE(Hijo<QCheckBox>(*d, "convertirColor")->isChecked());
    // The longest text each edit takes, in digits. With "70" in margenCurvatura a third character
    // still fits, so the letter typed below is refused there for not being a digit, not for
    // length.
    const struct {
        const char* nombre;
        int cifras;
    } limites[] = {{"margenCurvatura", 3}, {"margenMayor", 1},  {"penalizacion", 2},
                   {"maxPuntos", 2},       {"margenUmbral", 3}, {"numVecinos", 1}};
    for (const auto& l : limites) {
        auto* e = Edicion(*d, l.nombre);
        EXPECT_EQ(e->maxLength(), l.cifras) << l.nombre;
        QTest::keyClicks(e, "a");  // digits only
        EXPECT_FALSE(e->text().endsWith('a')) << l.nombre;
    }
}

// A wrong value keeps the dialog open with its message and applies nothing;
// an empty text counts as 0.
TEST_P(ConfiguracionTest, CadaComprobacionConSuMensajeSinAplicarNada) {
    // Numbers sit just outside what is accepted, such as 101 or 256, and the empty texts fail
    // because the 0 they count as is refused in those fields.
    const struct {
        const char* nombre;
        const char* texto;
        const char* mensaje;
    } casos[] = {
        {"margenCurvatura", "", "Margen de Curvatura incorrecto"},
        {"margenDistancia", "101", "Margen de Distancia incorrecto"},
        {"margenMayor", "0", "Margen mayor incorrecto"},
        {"maxPuntos", "", "Número máximo de puntos incorrecto"},
        {"margenUmbral", "256", "Margen de umbralización incorrecto"},
        {"umbralCurvSuperior", "101", "Umbral superior de curvatura incorrecto."},
        {"dirVistas", "/no/existe", "El directorio de vistas introducido no existe."},
    };
    for (const auto& c : casos) {
        frente_.mensajes.clear();
        // A new dialog for each case, so the wrong value of the previous one cannot raise its
        // message again.
        auto d = Dialogo();
        // A valid change made next to the wrong one: if the dialog stored fields as it checked
        // them, penalizacion would end at 9 instead of 5.
        Escribir(*d, "penalizacion", "9");
        Escribir(*d, c.nombre, c.texto);
        Pulsar(*d, "aceptar");
        // Must be an ASSERT, since the checks below index the first message.
        ASSERT_EQ(frente_.mensajes.size(), 1u) << c.nombre;
        // The system's text first, then what is valid; the field in focus.
        const std::string& texto = frente_.mensajes[0].texto;
        // With no blank line find gives npos and substr returns the whole text, so the separator
        // needs its own check next.
        EXPECT_EQ(texto.substr(0, texto.find("\n\n")), c.mensaje);
        EXPECT_NE(texto.find("\n\n"), std::string::npos) << texto;
        // focusWidget() remembers the child that last asked for focus, so this works although the
        // dialog is never shown.
        EXPECT_EQ(d->focusWidget(), Edicion(*d, c.nombre)) << c.nombre;
        EXPECT_EQ(frente_.mensajes[0].icono, IconoMensaje::Advertencia);
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_EQ(opciones_.penalizacion, 5);
        EXPECT_EQ(LeerMargenes(Bd()), (MargenesDifusos{70, 70}));
    }
}

TEST_P(ConfiguracionTest, AceptarEscribeMargenesYRegistro) {
    auto d = Dialogo();
    Escribir(*d, "margenCurvatura", "40");
    Escribir(*d, "margenDistancia", "60");
    Escribir(*d, "numVecinos", "");  // counts as 0
    Hijo<QCheckBox>(*d, "guardarContrastada")->setChecked(true);
    Pulsar(*d, "aceptar");
    EXPECT_TRUE(frente_.mensajes.empty());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(LeerMargenes(Bd()), (MargenesDifusos{40, 60}));
    // Accepting 40 for curvature leaves two FAM rows with that margin, each with Much one above
    // it, 41.
    EXPECT_EQ(Entero("SELECT COUNT(*) AS n FROM FAM WHERE Margen = 40 AND Much = 41", "n"), 2);
    EXPECT_EQ(opciones_.numVecinos, 0);
    EXPECT_EQ(opciones_.guardarContrastada, 1);
}

TEST_P(ConfiguracionTest, PorDefectoSoloSeAplicaConAceptar) {
    // Stored margins other than 70 make it visible whether "porDefecto" touches the database
    // before the dialog is accepted.
    ASSERT_FALSE(EscribirMargenes(Bd(), {40, 60}).has_value());
    auto d = Dialogo();
    const QString tecleada = QString::fromStdString(Carpeta().Ruta().string() + "/");
    Escribir(*d, "dirVistas", tecleada);
    Pulsar(*d, "porDefecto");
    // The typed folder survives "porDefecto", which resets the margins, the points and the check
    // box around it.
    EXPECT_EQ(Texto(*d, "dirVistas"), tecleada);
    EXPECT_EQ(Texto(*d, "margenCurvatura"), "70");
    EXPECT_EQ(Texto(*d, "maxPuntos"), "25");
    EXPECT_TRUE(Hijo<QCheckBox>(*d, "guardarGrafica")->isChecked());
    Pulsar(*d, "cancelar");
    EXPECT_EQ(opciones_.maxPuntos, 30);
    EXPECT_EQ(LeerMargenes(Bd()), (MargenesDifusos{40, 60}));

    // Starts again from the record, so the folder with the trailing slash went with the cancelled
    // dialog and dirVistas ends without it.
    auto otro = Dialogo();
    Pulsar(*otro, "porDefecto");
    Pulsar(*otro, "aceptar");
    EXPECT_EQ(opciones_.maxPuntos, 25);
    EXPECT_EQ(opciones_.guardarGrafica, 1);
    EXPECT_EQ(opciones_.dirVistas, Carpeta().Ruta().string());
    EXPECT_EQ(LeerMargenes(Bd()), (MargenesDifusos{70, 70}));
}

// Without a connection the margins cannot be shown or set; the rest can.
TEST_P(ConfiguracionTest, SinConexionLosMargenesQuedanFuera) {
    // Closed before the dialog is built, so that it opens with no connection to read the margins
    // from.
    Bd().Close();
    auto d = Dialogo();
    auto* curvatura = Edicion(*d, "margenCurvatura");
    EXPECT_FALSE(curvatura->isEnabled());
    EXPECT_TRUE(curvatura->text().isEmpty());
    Escribir(*d, "penalizacion", "9");
    // The empty curvature margin would be refused as 0 if it were checked; accepting without a
    // message shows that the disabled margins are left out.
    Pulsar(*d, "aceptar");
    EXPECT_TRUE(frente_.mensajes.empty());
    EXPECT_EQ(opciones_.penalizacion, 9);
}

// "A&yuda" and F1 open the topic; Escape closes applying nothing.
TEST_P(ConfiguracionTest, AyudaAbreSuTemaYEscapeNoAplicaNada) {
    auto d = Dialogo();
    Pulsar(*d, "ayuda");
    EXPECT_EQ(frente_.temas, QStringList{"configuracion.htm"});
    Escribir(*d, "penalizacion", "9");
    // The second topic comes from F1, and the Escape after it drops the 9 typed in penalizacion.
    F1YEscape(*d);
    EXPECT_EQ(frente_.temas, (QStringList{"configuracion.htm", "configuracion.htm"}));
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(opciones_.penalizacion, 5);
}

// "Examinar..." puts the chosen folder in the views folder's edit.
TEST_P(ConfiguracionTest, ExaminarEligeLaCarpetaDeLasVistas) {
    auto d = Dialogo();
    // The test does not create this folder: choosing only fills the edit, and a missing folder is
    // reported on "aceptar".
    frente_.carpetaElegida = QString::fromStdString(Carpeta() / "otras");
    Pulsar(*d, "examinarVistas");
    EXPECT_EQ(Edicion(*d, "dirVistas")->text(), frente_.carpetaElegida);
    frente_.carpetaElegida.clear();  // cancelled: the text stays
    Pulsar(*d, "examinarVistas");
    EXPECT_EQ(Edicion(*d, "dirVistas")->text(), QString::fromStdString(Carpeta() / "otras"));
}

// TEST_P only defines the tests; they run once the suite is instantiated with its backends.
TRAZALIA_EN_CADA_BACKEND(ConfiguracionTest);

}  // namespace

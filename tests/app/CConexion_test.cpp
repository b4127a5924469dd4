// The log-on dialog: a hidden password, the log-on through the session, and
// on refusal the message, the fallback to the default database and the
// record left as it was; on every backend.

#include "app/CConexion.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "collection/Grupos.h"
#include "session/CSesion.h"
#include "tests/app/CFrentePrueba.h"
#include "tests/app/Widgets.h"
#include "tests/collection/EntornoColeccion.h"

namespace {

constexpr const char* kRechazo =
    "El usuario, contraseña o base de datos introducidos no corresponden a ninguna cuenta de la "
    "base de datos";

class ConexionDialogoTest : public ColeccionTest {
protected:
    void SetUp() override {
        ColeccionTest::SetUp();
        if (IsSkipped()) return;
        // The default database of this test: it gets a group of its own.
        ASSERT_EQ(setenv("TRAZALIA_DEFAULT_DB", (Carpeta() / "defecto.db").c_str(), 1), 0);
        ASSERT_FALSE(sesion_.Abrir(opciones_).has_value());
        ASSERT_FALSE(AnadirGrupo(sesion_.Bd(), "PorDefecto", "2").has_value());
        ASSERT_FALSE(AnadirGrupo(Bd(), "DelServidor", "3").has_value());
        opciones_.usuario = "ana";
        opciones_.contrasena = "clave-guardada";
    }
    void TearDown() override { unsetenv("TRAZALIA_DEFAULT_DB"); }

    void Teclear(const CConexion& d, const std::string& base, const std::string& contrasena) {
        Escribir(d, "usuario", QString::fromStdString(base_->Usuario()));
        Escribir(d, "contrasena", QString::fromStdString(contrasena));
        Escribir(d, "baseDatos", QString::fromStdString(base));
    }

    CSesion sesion_;
    COpciones opciones_;
    CFrentePrueba frente_;
};

TEST_P(ConexionDialogoTest, MuestraElRegistroConLaContrasenaOculta) {
    opciones_.baseDatos = "/tmp/otra.db";
    CConexion d(sesion_, opciones_, frente_, nullptr);
    EXPECT_EQ(d.windowTitle(), "Conexión a la Base de Datos");
    EXPECT_EQ(Edicion(d, "usuario")->text(), "ana");
    EXPECT_EQ(Edicion(d, "baseDatos")->text(), "/tmp/otra.db");
    EXPECT_EQ(Edicion(d, "contrasena")->echoMode(), QLineEdit::Password);
    Pulsar(d, "ayuda");
    EXPECT_EQ(frente_.temas, QStringList{"conexion.htm"});
}

// Enter logs on as "&Aceptar" does; the record takes the typed values and
// the session reaches the other collection.
TEST_P(ConexionDialogoTest, UnaConexionAceptadaSeGuarda) {
    CConexion d(sesion_, opciones_, frente_, nullptr);
    Teclear(d, base_->Nombre(), base_->Contrasena());
    d.show();  // a hidden default button takes no Enter
    QTest::keyClick(Edicion(d, "baseDatos"), Qt::Key_Return);
    EXPECT_TRUE(frente_.mensajes.empty());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(opciones_.baseDatos, base_->Nombre());
    EXPECT_EQ(opciones_.contrasena, base_->Contrasena());
    EXPECT_EQ(ListarGrupos(sesion_.Bd()), std::vector<std::string>{"DelServidor"});
}

// A refused log-on says why, keeps the dialog open and the record as it was,
// and logs on to the default database again, not to the stored one.
TEST_P(ConexionDialogoTest, UnRechazoVuelveALaBaseDeDatosPorDefecto) {
    opciones_.baseDatos = base_->Nombre();
    // A missing file; then a SQLite file without the tables, or the server
    // with a wrong password.
    std::ofstream(Carpeta() / "vacia.db");
    const std::string malas[] = {Carpeta() / "no_existe.db",
                                 GetParam() == "sqlite" ? Carpeta() / "vacia.db" : base_->Nombre()};
    for (const auto& base : malas) {
        frente_.mensajes.clear();
        CConexion d(sesion_, opciones_, frente_, nullptr);
        Teclear(d, base, "clave-equivocada");
        Pulsar(d, "aceptar");
        ASSERT_EQ(frente_.mensajes.size(), 1u);
        const Mensaje& m = frente_.mensajes[0];
        EXPECT_EQ(m.texto.rfind(kRechazo, 0), 0u) << m.texto;
        EXPECT_EQ(m.texto.find("clave-equivocada"), std::string::npos);
        EXPECT_EQ(m.icono, IconoMensaje::Stop);
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(Edicion(d, "baseDatos")->text(), QString::fromStdString(base));
        EXPECT_EQ(opciones_.contrasena, "clave-guardada");
        EXPECT_EQ(opciones_.baseDatos, base_->Nombre());
        EXPECT_EQ(ListarGrupos(sesion_.Bd()), std::vector<std::string>{"PorDefecto"});
    }
}

TEST_P(ConexionDialogoTest, ExaminarPoneElArchivoElegido) {
    CConexion d(sesion_, opciones_, frente_, nullptr);
    frente_.ficheroElegido = "/datos/siluetas.db";
    Pulsar(d, "examinar");
    EXPECT_EQ(Edicion(d, "baseDatos")->text(), "/datos/siluetas.db");
    frente_.ficheroElegido.clear();  // cancelled: the text stays
    Pulsar(d, "examinar");
    EXPECT_EQ(Edicion(d, "baseDatos")->text(), "/datos/siluetas.db");
}

TRAZALIA_EN_CADA_BACKEND(ConexionDialogoTest);

}  // namespace

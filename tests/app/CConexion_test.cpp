// The log-on dialog: a hidden password, the log-on through the session, and
// on refusal the message (its cause first, the detail tidy, no command-line
// advice), the fallback to the default database and the record left as it
// was; on every backend.

#include "app/CConexion.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "app/MensajeConexion.h"
#include "collection/Grupos.h"
#include "session/CSesion.h"
#include "tests/app/EntornoSesion.h"
#include "tests/app/Widgets.h"
#include "tests/collection/EntornoColeccion.h"
#include "tests/support/ValorOperacion.h"

namespace {

class ConexionDialogoTest : public SesionPorDefectoTest {
protected:
    void SetUp() override {
        SesionPorDefectoTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_FALSE(AnadirGrupo(Bd(), "DelServidor", "3").has_value());
        opciones_.usuario = "ana";
        opciones_.contrasena = "clave-guardada";
    }

    void Teclear(const CConexion& d, const std::string& base, const std::string& contrasena) {
        Escribir(d, "usuario", QString::fromStdString(base_->Usuario()));
        Escribir(d, "contrasena", QString::fromStdString(contrasena));
        Escribir(d, "baseDatos", QString::fromStdString(base));
    }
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
    F1YEscape(d);
    EXPECT_EQ(frente_.temas, (QStringList{"conexion.htm", "conexion.htm"}));
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(opciones_.baseDatos, "/tmp/otra.db");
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
    EXPECT_EQ(Valor(ListarGrupos(sesion_.Bd())), std::vector<std::string>{"DelServidor"});
}

// A refused log-on says why, cause first, keeps the dialog open and the
// record as it was, and logs on to the default database again, not to the
// stored one, which the message says.
TEST_P(ConexionDialogoTest, UnRechazoDiceLaCausaYVuelveALaBaseDeDatosPorDefecto) {
    opciones_.baseDatos = base_->Nombre();
    std::ofstream(Carpeta() / "vacia.db");
    std::ofstream(Carpeta() / "texto.db") << "Esto no es una base de datos, sino un texto largo "
                                             "que ocupa más de cien bytes para que SQLite lo lea "
                                             "entero y vea que no tiene su cabecera.";
    const std::string sinArchivo = Carpeta() / "no_existe.db";
    const std::string vacia = Carpeta() / "vacia.db";
    const std::string texto = Carpeta() / "texto.db";
    struct Caso {
        std::string base;
        std::string primeraLinea;  // its start
    };
    std::vector<Caso> casos = {
        {sinArchivo, "No existe el archivo «" + sinArchivo + "». Compruebe la ruta"},
        {vacia, "«" + vacia + "» no es una colección de Trazalia: no tiene sus tablas."},
        {texto, "«" + texto + "» está dañado o no es una base de datos."},
        {"postgresql://127.0.0.1:1/nadie",
         "El servidor de «postgresql://127.0.0.1:1/nadie» no "
         "responde"},
    };
    if (GetParam() == "postgresql") casos.push_back({base_->Nombre(), kRechazoCuenta});
    for (const auto& c : casos) {
        frente_.mensajes.clear();
        CConexion d(sesion_, opciones_, frente_, nullptr);
        Teclear(d, c.base, "clave-equivocada");
        Pulsar(d, "aceptar");
        ASSERT_EQ(frente_.mensajes.size(), 1u) << c.base;
        const Mensaje& m = frente_.mensajes[0];
        EXPECT_EQ(m.texto.rfind(c.primeraLinea, 0), 0u) << m.texto;
        EXPECT_NE(m.texto.find("\n\nSe ha vuelto a abrir la base de datos por defecto."),
                  std::string::npos)
            << m.texto;
        for (const char* ajeno :
             {"clave-equivocada", "bd comprobar", "bd iniciar", "trazalia-cli", "\t", "\n  "})
            EXPECT_EQ(m.texto.find(ajeno), std::string::npos) << ajeno << " en " << m.texto;
        EXPECT_EQ(m.icono, IconoMensaje::Stop);
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_TRUE(d.Intentado());
        EXPECT_EQ(d.Fallida(), c.base);
        EXPECT_EQ(Edicion(d, "baseDatos")->text(), QString::fromStdString(c.base));
        EXPECT_EQ(opciones_.contrasena, "clave-guardada");
        EXPECT_EQ(opciones_.baseDatos, base_->Nombre());
        EXPECT_EQ(Valor(ListarGrupos(sesion_.Bd())), std::vector<std::string>{"PorDefecto"});
    }
}

// libpq's indented lines become one "Detalle:" line.
TEST(MensajeConexion, ElDetalleEnUnaLinea) {
    const std::string fallo =
        "No se pudo conectar con la base de datos. El servidor rechaza el usuario o la "
        "contraseña.\nDetalle: connection to server at \"db\" failed: FATAL:  password "
        "authentication failed for user \"ana\"\n\tsecond line\n";
    EXPECT_EQ(MensajeConexion(fallo, "host=db dbname=x"),
              std::string(kRechazoCuenta) +
                  "\nDetalle: connection to server at \"db\" failed: FATAL: password "
                  "authentication failed for user \"ana\" second line");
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

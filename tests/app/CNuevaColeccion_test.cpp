// "Nueva colección" on every backend: a new SQLite file, or an empty
// PostgreSQL database, gets the schema as `bd iniciar` installs it and
// becomes the open collection; a database that is one already, an existing
// file or a missing name is refused, and the collection that was open is
// open again.

#include "app/CNuevaColeccion.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QRadioButton>

#include "collection/Grupos.h"
#include "db/CEsquema.h"
#include "session/CSesion.h"
#include "tests/app/EntornoSesion.h"
#include "tests/app/Widgets.h"
#include "tests/collection/EntornoColeccion.h"
#include "tests/db/support/CBaseDatosPrueba.h"
#include "tests/support/ValorOperacion.h"

namespace {

class NuevaColeccionTest : public SesionPorDefectoTest {
protected:
    // Types the new collection as the user does: a file, or the empty
    // database `nueva` of the server.
    void Teclear(CNuevaColeccion& d, const CBaseDatosPrueba& nueva, const std::string& archivo) {
        if (GetParam() == "sqlite") {
            Escribir(d, "rutaArchivo", QString::fromStdString(archivo));
            return;
        }
        Hijo<QRadioButton>(d, "tipoServidor")->setChecked(true);
        Escribir(d, "cadenaServidor", QString::fromStdString(nueva.Nombre()));
        Escribir(d, "usuario", QString::fromStdString(nueva.Usuario()));
        Escribir(d, "contrasena", QString::fromStdString(nueva.Contrasena()));
    }
};

TEST_P(NuevaColeccionTest, InstalaElEsquemaYLaAbre) {
    CBaseDatosPrueba nueva(GetParam());
    const std::string archivo = Carpeta() / "carpeta nueva/siluetas.db";
    CNuevaColeccion d(sesion_, opciones_, frente_, "", nullptr);
    Teclear(d, nueva, archivo);
    Pulsar(d, "aceptar");
    ASSERT_TRUE(frente_.mensajes.empty()) << frente_.mensajes[0].texto;
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const std::string esperada = GetParam() == "sqlite" ? archivo : nueva.Nombre();
    EXPECT_EQ(opciones_.baseDatos, esperada);
    EXPECT_TRUE(CEsquema::Presente(sesion_.Bd()));
    EXPECT_EQ(Valor(ListarGrupos(sesion_.Bd())), std::vector<std::string>{});
    EXPECT_FALSE(AnadirGrupo(sesion_.Bd(), "Nuevo", "3").has_value());
    Pulsar(d, "ayuda");
    EXPECT_EQ(frente_.temas, QStringList{"conexion.htm"});
}

// F1 opens the topic; Escape closes and the open collection stays.
TEST_P(NuevaColeccionTest, F1YEscape) {
    CNuevaColeccion d(sesion_, opciones_, frente_, "", nullptr);
    Escribir(d, "rutaArchivo", QString::fromStdString(Carpeta() / "x.db"));
    F1YEscape(d);
    EXPECT_EQ(frente_.temas, QStringList{"conexion.htm"});
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(Valor(ListarGrupos(sesion_.Bd())), std::vector<std::string>{"PorDefecto"});
}

// Refused: no name, a file that exists, a database that is a collection
// already; each time the open collection stays the default one.
TEST_P(NuevaColeccionTest, RechazaYVuelveALaAbierta) {
    CNuevaColeccion vacio(sesion_, opciones_, frente_, "", nullptr);
    Pulsar(vacio, "aceptar");
    ASSERT_EQ(frente_.mensajes.size(), 1u);
    EXPECT_EQ(frente_.mensajes[0].texto,
              "Escriba el archivo o la base de datos de la colección nueva.");

    frente_.mensajes.clear();
    CNuevaColeccion d(sesion_, opciones_, frente_, "", nullptr);
    Teclear(d, *base_, Carpeta() / "defecto.db");
    Pulsar(d, "aceptar");
    ASSERT_EQ(frente_.mensajes.size(), 1u);
    const std::string& texto = frente_.mensajes[0].texto;
    if (GetParam() == "sqlite")
        EXPECT_EQ(texto.rfind("Ya existe el archivo «", 0), 0u) << texto;
    else
        EXPECT_EQ(texto.rfind("La base de datos ya contiene las tablas de Trazalia", 0), 0u)
            << texto;
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(opciones_.baseDatos, "");
    EXPECT_EQ(Valor(ListarGrupos(sesion_.Bd())), std::vector<std::string>{"PorDefecto"});
}

TRAZALIA_EN_CADA_BACKEND(NuevaColeccionTest);

}  // namespace

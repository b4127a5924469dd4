// A session opens a collection from the connection values of a settings
// record, installs the fuzzy SQL server and ends its use at close.

#include "session/CSesion.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "db/ODynaset.h"
#include "db/fsql/ServidorFSQL.h"
#include "db/fsql/TraducirFSQL.h"
#include "settings/COpciones.h"
#include "tests/collection/EntornoColeccion.h"

namespace {

class SesionTest : public ColeccionTest {
protected:
    COpciones Conexion() const {
        COpciones o;
        o.baseDatos = base_->Nombre();
        o.usuario = base_->Usuario();
        o.contrasena = base_->Contrasena();
        return o;
    }
    int FilasFsql(ODatabase& db) {
        ODynaset filas;
        if (filas.Open(db, "SELECT COUNT(*) AS n FROM FSQL_QUERY") != 0) return -1;
        int n = -1;
        filas.GetFieldValue("n", &n);
        return n;
    }
};

TEST_P(SesionTest, TraduceConElServidorYLoTerminaAlCerrar) {
    CSesion sesion;
    ASSERT_FALSE(sesion.Abrir(Conexion()).has_value());
    std::string sql;
    ASSERT_TRUE(TraducirFSQL(sesion.Bd(), "SELECT Nombre FROM Imagen WHERE NumPuntos = 3", &sql));
    EXPECT_NE(sql.find("Imagen"), std::string::npos);
    EXPECT_EQ(FilasFsql(Bd()), 0);  // read, so gone
    // Stored and not read yet: the end of the session removes it.
    ASSERT_EQ(FSQL2SQL(sesion.Bd(), "SELECT Nombre FROM Imagen WHERE NumPuntos = 3"), 0);
    EXPECT_GT(FilasFsql(Bd()), 0);
    sesion.Cerrar();
    EXPECT_FALSE(sesion.Abierta());
    EXPECT_EQ(FilasFsql(Bd()), 0);
    sesion.Cerrar();  // harmless twice
}

TRAZALIA_EN_CADA_BACKEND(SesionTest);

// The default database is created with its schema on first use, in the place
// TRAZALIA_DEFAULT_DB names.
TEST(SesionPorDefecto, SeCreaConSuEsquema) {
    CCarpetaTemporal carpeta;
    const std::string ruta = carpeta / "sub/trazalia.db";
    ASSERT_EQ(setenv("TRAZALIA_DEFAULT_DB", ruta.c_str(), 1), 0);
    CSesion sesion;
    const auto fallo = sesion.Abrir(COpciones{});
    unsetenv("TRAZALIA_DEFAULT_DB");
    ASSERT_FALSE(fallo.has_value()) << fallo->mensaje.texto;
    EXPECT_TRUE(std::filesystem::exists(ruta));
}

// A missing file, a file without the schema and a server that does not answer
// are refused with their reason, and the session stays closed.
TEST(SesionRechazada, CadaMotivoSeDice) {
    CCarpetaTemporal carpeta;
    COpciones vacia;
    vacia.baseDatos = carpeta / "vacia.db";
    ASSERT_FALSE(CSesion().AbrirVacia(vacia).has_value());  // creates the file only
    const struct {
        std::string base;
        const char* motivo;
    } casos[] = {
        {carpeta / "no_existe.db", "No existe el archivo"},
        {vacia.baseDatos, "no tiene las tablas de Trazalia"},
        {"host=127.0.0.1 port=1 dbname=trazalia connect_timeout=2", "No se pudo conectar"}};
    for (const auto& c : casos) {
        COpciones o;
        o.baseDatos = c.base;
        o.contrasena = "s3creta-de-prueba";
        CSesion sesion;
        const auto fallo = sesion.Abrir(o);
        ASSERT_TRUE(fallo.has_value()) << c.base;
        EXPECT_NE(fallo->mensaje.texto.find(c.motivo), std::string::npos) << fallo->mensaje.texto;
        EXPECT_EQ(fallo->mensaje.icono, IconoMensaje::Stop);
        EXPECT_EQ(fallo->causa, CausaFallo::BaseDeDatos);
        EXPECT_FALSE(sesion.Abierta());
    }
}

TEST(SesionContrasena, SoloUnServidorSinContrasenaLaPide) {
    const struct {
        const char* base;
        const char* contrasena;
        bool pide;
    } casos[] = {{"", "", false},
                 {"/tmp/x.db", "", false},
                 {"postgresql://u@localhost/trazalia", "", true},
                 {"host=localhost dbname=trazalia", "", true},
                 {"host=localhost dbname=trazalia", "s3creta", false}};
    for (const auto& c : casos) {
        COpciones o;
        o.baseDatos = c.base;
        o.contrasena = c.contrasena;
        EXPECT_EQ(CSesion::PideContrasena(o), c.pide) << c.base;
    }
}

}  // namespace

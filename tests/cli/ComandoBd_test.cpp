// trazalia-cli bd comprobar on each backend: a sound collection passes with
// one line, and each corruption made by hand is told on its own line with
// the database's exit status.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "EjecutarOrden.h"
#include "cli/EstadosSalida.h"
#include "tests/db/support/ConexionTest.h"

namespace {

class ComandoBdTest : public ConexionTest {
protected:
    void SetUp() override {
        ConexionTest::SetUp();
        if (IsSkipped()) return;
        for (const char* sql :
             {"INSERT INTO Grupo VALUES ('g', 2)",
              "INSERT INTO Imagen VALUES ('/a/uno.bmp', 2, 100, 0, 'g')",
              "INSERT INTO Punto VALUES (1, 1, 10, 10, 50, 1, 3, 4, '/a/uno.bmp')",
              "INSERT INTO Punto VALUES (2, 0, 20, 20, 60, 2, 5, 6, '/a/uno.bmp')"})
            ASSERT_EQ(db_.ExecuteSQL(sql), 0) << sql << db_.GetErrorText();
    }

    // The database name and password go through the environment: a libpq
    // keyword string holds quotes.
    prueba::Salida Comprobar() {
        setenv("TRAZALIA_DB_NAME", base_->Nombre().c_str(), 1);
        setenv("TRAZALIA_DB_PASSWORD", base_->Contrasena().c_str(), 1);
        const auto err = std::filesystem::temp_directory_path() /
                         ("trazalia-bd-comprobar-" + std::to_string(getpid()) + ".txt");
        auto salida = prueba::EjecutarOrden(TRAZALIA_CLI " bd comprobar </dev/null", err);
        std::filesystem::remove(err);
        return salida;
    }
};

TEST_P(ComandoBdTest, ASoundCollectionPassesWithOneLine) {
    const auto salida = Comprobar();
    EXPECT_EQ(salida.estado, kSalidaBien) << salida.err;
    EXPECT_EQ(salida.out.rfind("Comprobación terminada: sin problemas", 0), 0u) << salida.out;
    EXPECT_EQ(std::count(salida.out.begin(), salida.out.end(), '\n'), 1) << salida.out;
}

TEST_P(ComandoBdTest, EachCorruptionIsToldAndTheStatusIsTheDatabases) {
    struct Caso {
        std::string backend;  // empty: every backend
        std::vector<std::string> sql;
        std::string linea;
    };
    const std::vector<Caso> casos{
        {"",
         {"UPDATE Imagen SET NumPuntos = 7"},
         "La imagen «/a/uno.bmp» dice tener 7 puntos y tiene 2 en Punto.\n"},
        {"",
         {"DROP INDEX Punto_IdPunto", "UPDATE Punto SET IdPunto = 4"},
         "El IdPunto 4 está repetido en 2 puntos.\n"},
        {"",
         {"DELETE FROM Imagen", "DELETE FROM Grupo"},
         "Hay puntos de la imagen «/a/uno.bmp», que no existe (2 en Punto).\n"},
        {"",
         {"UPDATE Grupo SET Nombre = ''", "UPDATE Imagen SET GrNombre = ''"},
         "Hay un grupo sin nombre.\n"},
        {"",
         {"UPDATE Grupo SET Sigma = -2"},
         "El grupo «g» tiene una sigma que no es positiva (-2).\n"},
        // The index says it holds Longitud, its entries hold NumPuntos.
        {"sqlite",
         {"PRAGMA writable_schema = ON",
          "UPDATE sqlite_master SET sql = 'CREATE INDEX Imagen_NumPuntos ON Imagen (Longitud)' "
          "WHERE name = 'Imagen_NumPuntos'"},
         "La comprobación de integridad de la base de datos informa: "},
    };
    for (const auto& caso : casos) {
        if (!caso.backend.empty() && caso.backend != GetParam()) continue;
        SetUp();  // a fresh collection for each case
        for (const auto& sql : caso.sql) ASSERT_EQ(db_.ExecuteSQL(sql), 0) << sql;
        db_.Close();
        const auto salida = Comprobar();
        EXPECT_EQ(salida.estado, kSalidaBaseDatos) << caso.linea << salida.err;
        EXPECT_NE(salida.out.find(caso.linea), std::string::npos) << salida.out;
        EXPECT_NE(salida.out.find("La comprobación ha encontrado"), std::string::npos);
    }
}

TRAZALIA_EN_CADA_BACKEND(ComandoBdTest);

}  // namespace

// Typed points of `buscar datos`: the shape of each point is checked here,
// its values are left to the search.

#include "session/PuntosBusqueda.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A file named after the running test, so that parallel tests never share one.
std::string Fichero(const std::string& contenido) {
    const auto* prueba = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto ruta = std::filesystem::temp_directory_path() /
                      (std::string("trazalia-puntos-") + prueba->name() + ".txt");
    std::ofstream(ruta) << contenido;
    return ruta.string();
}

TEST(LeerPuntos, NumbersThePointsInOrderAndKeepsTheTexts) {
    std::vector<FilaPunto> filas;
    std::string error;
    ASSERT_TRUE(LeerPuntos({"40,+,30", " 25 , - , 45 ", "05,+,101"}, &filas, &error));
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].orden, "1");
    EXPECT_EQ(filas[0].curvatura, "40");
    EXPECT_EQ(filas[0].signo, "+");
    EXPECT_EQ(filas[0].distancia, "30");
    EXPECT_EQ(filas[1].orden, "2");
    EXPECT_EQ(filas[1].signo, "-");
    EXPECT_EQ(filas[1].distancia, "45");
    // Out-of-range values reach the search, which answers with its messages.
    EXPECT_EQ(filas[2].curvatura, "05");
    EXPECT_EQ(filas[2].distancia, "101");
}

TEST(LeerPuntos, RefusesMalformedPointsNamingThem) {
    const struct {
        const char* texto;
        const char* motivo;
    } casos[] = {
        {"40,+", "tres valores"},        {"40,+,30,7", "tres valores"}, {"", "tres valores"},
        {",+,30", "falta la curvatura"}, {"40,x,30", "el signo"},       {"40,,30", "el signo"},
        {"40,+,", "falta la distancia"}, {"40;+;30", "tres valores"},
    };
    for (const auto& caso : casos) {
        std::vector<FilaPunto> filas;
        std::string error;
        EXPECT_FALSE(LeerPuntos({"10,+,20", caso.texto}, &filas, &error)) << caso.texto;
        EXPECT_NE(error.find(caso.motivo), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("\"") + caso.texto + "\""), std::string::npos) << error;
    }
}

TEST(LeerFicheroPuntos, OnePointPerLineSkippingBlankAndCommentLines) {
    const auto ruta = Fichero("# curvatura,signo,distancia\n40,+,30\n\n  \n25,-,45\r\n");
    std::vector<FilaPunto> filas;
    std::string error;
    ASSERT_TRUE(LeerFicheroPuntos(ruta, &filas, &error)) << error;
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[1].orden, "2");
    EXPECT_EQ(filas[1].distancia, "45");
    std::filesystem::remove(ruta);
}

TEST(LeerFicheroPuntos, ErrorNamesFileAndLine) {
    const auto ruta = Fichero("40,+,30\n\n25,*,45\n");
    std::vector<FilaPunto> filas;
    std::string error;
    EXPECT_FALSE(LeerFicheroPuntos(ruta, &filas, &error));
    EXPECT_NE(error.find(ruta + ":3:"), std::string::npos) << error;
    std::filesystem::remove(ruta);
}

TEST(LeerFicheroPuntos, MissingFileIsAnError) {
    std::vector<FilaPunto> filas;
    std::string error;
    EXPECT_FALSE(LeerFicheroPuntos("/no/existe/puntos.txt", &filas, &error));
    EXPECT_NE(error.find("/no/existe/puntos.txt"), std::string::npos);
}

}  // namespace

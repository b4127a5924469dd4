// What `buscar` prints: the list as a table, and the JSON document.

#include "cli/SalidaBusqueda.h"

#include <gtest/gtest.h>

namespace {

const std::vector<FilaResultado> kLista = {FilaDesdeNombre("/col/a/uno.bmp", 100, 12),
                                           FilaDesdeNombre("/col/b/árbol.bmp", 87, 9),
                                           FilaDesdeNombre("suelta.bmp", 5, 14)};

TEST(JsonResultados, HasTheListAsShownAndEveryResultRowInOrder) {
    const std::vector<ResultadoImagen> resultado = {
        {"/col/b/árbol.bmp", 87, 9}, {"/col/a/uno.bmp", 100, 12}, {"", 0, 0}};
    const auto json = JsonResultados(kLista, resultado);
    EXPECT_EQ(json.dump(),
              R"({"lista":[{"nombre":"/col/a/uno.bmp","parecido":100,"numPuntos":12},)"
              R"({"nombre":"/col/b/árbol.bmp","parecido":87,"numPuntos":9},)"
              R"({"nombre":"suelta.bmp","parecido":5,"numPuntos":14}],)"
              R"("resultado":[{"nombre":"/col/b/árbol.bmp","parecido":87,"numPuntos":9},)"
              R"({"nombre":"/col/a/uno.bmp","parecido":100,"numPuntos":12},)"
              R"({"nombre":"","parecido":0,"numPuntos":0}]})");
}

TEST(JsonResultados, EmptySearchGivesEmptyArrays) {
    EXPECT_EQ(JsonResultados({}, {}).dump(), R"({"lista":[],"resultado":[]})");
}

TEST(TablaResultados, AlignsTheFourColumnsByCharacters) {
    EXPECT_EQ(TablaResultados(kLista),
              "Imagen      Carpeta  Parecido (%)  Ptos\n"
              "uno.bmp     /col/a            100    12\n"
              "árbol.bmp   /col/b             87     9\n"
              "suelta.bmp                      5    14\n");
}

TEST(TablaResultados, EmptyListShowsTheHeaderOnly) {
    EXPECT_EQ(TablaResultados({}), "Imagen  Carpeta  Parecido (%)  Ptos\n");
}

}  // namespace

// What `buscar` prints: the list as a table, and the JSON document.

#include "cli/SalidaBusqueda.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The rows cover a name with a folder, a name with an accented letter (two bytes in UTF-8) and a
// bare name with no folder. The JSON and table tests share them, so a changed row alters both
// expected texts.
const std::vector<FilaResultado> kLista = {FilaDesdeNombre("/col/a/uno.bmp", 100, 12),
                                           FilaDesdeNombre("/col/b/árbol.bmp", 87, 9),
                                           FilaDesdeNombre("suelta.bmp", 5, 14)};

TEST(JsonResultados, HasTheListAsShownAndEveryResultRowInOrder) {
    // The rows are in another order than kLista and end with an empty one, so the expected text
    // shows that nothing is sorted or dropped.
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
    // An empty search still gives both keys, each with [] and not null, so a reader can loop
    // without a check.
    EXPECT_EQ(JsonResultados({}, {}).dump(), R"({"lista":[],"resultado":[]})");
}

TEST(TablaResultados, AlignsTheFourColumnsByCharacters) {
    // The first column is as wide as "suelta.bmp", 10 characters, plus two spaces. "árbol.bmp" has
    // 9 characters but 10 bytes, so it needs three spaces; padding by bytes would give two.
    EXPECT_EQ(TablaResultados(kLista),
              "Imagen      Carpeta  Parecido (%)  Ptos\n"
              "uno.bmp     /col/a            100    12\n"
              "árbol.bmp   /col/b             87     9\n"
              "suelta.bmp                      5    14\n");
}

// A file name could otherwise move the columns or paint the terminal.
TEST(TablaResultados, EscapesControlCharactersInNames) {
    // A real backslash is doubled, so it can't be mistaken for the start of an escape.
    const struct {
        const char* nombre;
        const char* imagen;
    } casos[] = {{"/c/a\tb.bmp", "a\\tb.bmp"},       {"/c/a\nb.bmp", "a\\nb.bmp"},
                 {"/c/\x1b[2Jx.bmp", "\\e[2Jx.bmp"}, {"/c/a\\b.bmp", "a\\\\b.bmp"},
                 {"/c/a\x01.bmp", "a\\x01.bmp"},     {"/c/\x7f.bmp", "\\x7F.bmp"}};
    for (const auto& caso : casos) {
        const std::string tabla = TablaResultados({FilaDesdeNombre(caso.nombre, 50, 3)});
        const std::string fila = tabla.substr(tabla.find('\n') + 1);
        // Exactly two spaces before the folder mean that the column was measured on the escaped
        // name, which is longer than the raw one.
        EXPECT_EQ(fila.rfind(std::string(caso.imagen) + "  /c", 0), 0u) << fila;
        // One line break ends the header and one the row; a raw one in a name would make three.
        EXPECT_EQ(std::count(tabla.begin(), tabla.end(), '\n'), 2) << tabla;
    }
}

TEST(TablaResultados, EmptyListShowsTheHeaderOnly) {
    // With no rows the headings alone set the widths.
    EXPECT_EQ(TablaResultados({}), "Imagen  Carpeta  Parecido (%)  Ptos\n");
}

}  // namespace

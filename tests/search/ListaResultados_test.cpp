// The results list from a search's slots: threshold, sort key and direction,
// equal keys in name order, the cut to the first N after sorting, and the
// columns.

#include "search/ListaResultados.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "search/OpcionesBusqueda.h"
#include "search/ResultadoImagen.h"

namespace {

using Nombres = std::vector<std::string>;

// A row of the table below: the options for one list and the names it must hold, in order. The
// case's own name goes only into the failure message.
struct Caso {
    const char* nombre;
    // Compared with the similarity, and inclusive: at 60 the slot with 60 stays and the one with
    // 50 goes.
    int umbral;
    ClaveOrden orden;
    bool ascendente;
    // No value means no cut, while 0 is a real cut that leaves an empty list.
    std::optional<int> primeros;
    Nombres esperados;
};

// Slots as the cases below expect them: no two share a sort value.
const std::vector<std::tuple<std::string, int, int>> kSlots = {{"/f/a.bmp", 90, 5},
                                                               {"/f/b.bmp", 50, 7},
                                                               {"/e/c.bmp", 70, 6},
                                                               {"sinbarra.bmp", 60, 4},
                                                               {"", 0, 0}};

// Keeps the order of the rows given, which the tests with equal keys depend on. Fields other than
// the three set here stay as ResultadoImagen initialises them.
std::vector<ResultadoImagen> Slots(const std::vector<std::tuple<std::string, int, int>>& filas) {
    std::vector<ResultadoImagen> slots;
    for (const auto& [nombre, parecido, puntos] : filas) {
        ResultadoImagen slot;
        slot.Nombre = nombre;
        slot.Parecido = parecido;
        slot.NumPuntos = puntos;
        slots.push_back(slot);
    }
    return slots;
}

const Caso kCasos[] = {
    {"PorDefecto",
     0,
     ClaveOrden::Parecido,
     false,
     20,
     {"/f/a.bmp", "/e/c.bmp", "sinbarra.bmp", "/f/b.bmp", ""}},
    {"Umbral", 60, ClaveOrden::Parecido, false, 20, {"/f/a.bmp", "/e/c.bmp", "sinbarra.bmp"}},
    {"AscendenteCortaTrasOrdenar", 0, ClaveOrden::Parecido, true, 2, {"", "/f/b.bmp"}},
    {"PorPuntos", 0, ClaveOrden::Puntos, false, 3, {"/f/b.bmp", "/e/c.bmp", "/f/a.bmp"}},
    {"PorNombreRutaCompleta",
     0,
     ClaveOrden::Nombre,
     true,
     std::nullopt,
     {"", "/e/c.bmp", "/f/a.bmp", "/f/b.bmp", "sinbarra.bmp"}},
    {"PrimerosCero", 0, ClaveOrden::Parecido, false, 0, {}},
    {"SinPrimerosMuestraTodos",
     55,
     ClaveOrden::Puntos,
     true,
     std::nullopt,
     {"sinbarra.bmp", "/f/a.bmp", "/e/c.bmp"}},
    {"UmbralPorEncimaDeTodos", 101, ClaveOrden::Parecido, false, 20, {}},
};

TEST(ListaDeCandidatos, FiltersSortsAndCuts) {
    for (const Caso& caso : kCasos) {
        OpcionesBusqueda opciones;
        opciones.umbral = caso.umbral;
        opciones.orden = caso.orden;
        opciones.ascendente = caso.ascendente;
        opciones.primeros = caso.primeros;
        Nombres nombres;
        for (const auto& fila : ListaDeCandidatos(Slots(kSlots), opciones))
            nombres.push_back(fila.nombre);
        EXPECT_EQ(nombres, caso.esperados) << caso.nombre;
    }
}

// Both slots have similarity 80 and z goes in first, so a can lead only through a rule for ties.
// The names ascend although the default list is in descending order.
TEST(ListaDeCandidatos, EqualKeysComeInNameOrderWhateverTheSlotOrder) {
    OpcionesBusqueda opciones;
    opciones.primeros = std::nullopt;
    const auto lista = ListaDeCandidatos(Slots({{"/z.bmp", 80, 5}, {"/a.bmp", 80, 6}}), opciones);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].nombre, "/a.bmp");
    EXPECT_EQ(lista[1].nombre, "/z.bmp");
}

// The first N are picked without sorting the rest: with many equal keys and
// names (unnamed slots, images sharing a slot name) they are still the first
// N of the whole list, equal rows in their slots' order.
TEST(ListaDeCandidatos, TheFirstNAreTheWholeListsFirstN) {
    std::vector<std::tuple<std::string, int, int>> filas;
    // The remainders make ties in name, similarity and points. Rows 0 and 35 are both unnamed with
    // similarity 0 but have 0 and 2 points, so under Parecido their slot order alone decides, and
    // the comparison below can see it.
    for (int i = 0; i < 200; ++i)
        filas.emplace_back(i % 7 == 0 ? "" : "/g/" + std::to_string(i % 13) + ".bmp", i % 5 * 20,
                           i % 3);
    const std::vector<ResultadoImagen> slots = Slots(filas);
    for (ClaveOrden orden : {ClaveOrden::Parecido, ClaveOrden::Puntos, ClaveOrden::Nombre}) {
        for (bool ascendente : {false, true}) {
            OpcionesBusqueda opciones;
            opciones.orden = orden;
            opciones.ascendente = ascendente;
            opciones.primeros = std::nullopt;
            const auto todas = ListaDeCandidatos(slots, opciones);
            // Each n is below the 200 rows, so there is always something to cut; 199 leaves out a
            // single row.
            for (int n : {1, 7, 50, 199}) {
                opciones.primeros = n;
                const auto primeras = ListaDeCandidatos(slots, opciones);
                // Fatal, because the loop below indexes n rows and would read past the end of a
                // shorter list.
                ASSERT_EQ(primeras.size(), static_cast<std::size_t>(n));
                for (int i = 0; i < n; ++i)
                    EXPECT_EQ(
                        std::tie(primeras[i].nombre, primeras[i].parecido, primeras[i].numPuntos),
                        std::tie(todas[i].nombre, todas[i].parecido, todas[i].numPuntos))
                        << static_cast<int>(orden) << " " << ascendente << " " << n << " " << i;
            }
        }
    }
}

// The indexes rest on the default options: descending similarity, with a threshold that lets 0
// through. The order is 90, 70, 60, 50, 0, which puts sinbarra.bmp at 2 and the unnamed slot at 4.
TEST(ListaDeCandidatos, RowsCarryTheFourColumns) {
    const auto filas = ListaDeCandidatos(Slots(kSlots), OpcionesBusqueda{});
    ASSERT_EQ(filas.size(), 5u);
    EXPECT_EQ(filas[0].imagen, "a.bmp");
    EXPECT_EQ(filas[0].carpeta, "/f");
    EXPECT_EQ(filas[0].parecido, 90);
    EXPECT_EQ(filas[0].numPuntos, 5);
    EXPECT_EQ(filas[2].imagen, "sinbarra.bmp");
    EXPECT_EQ(filas[2].carpeta, "");
    EXPECT_EQ(filas[4].imagen, "");
    EXPECT_EQ(filas[4].numPuntos, 0);
}

// No value means that the rows are accepted; otherwise the text describes the one at fault.
// Similarities 0 and 100 are both valid, and an empty name is refused even with zero similarity
// and points.
TEST(FilaImposible, RowsNoSearchWritesAreNamed) {
    const struct {
        FilaResultado fila;
        std::optional<std::string> fallo;
    } casos[] = {
        {FilaDesdeNombre("/f/a.bmp", 0, 0), std::nullopt},
        {FilaDesdeNombre("/f/a.bmp", 100, 50), std::nullopt},
        {FilaDesdeNombre("", 0, 0), "La búsqueda ha leído un resultado sin nombre."},
        {FilaDesdeNombre("/f/a.bmp", 101, 4),
         "La búsqueda ha leído un parecido imposible (101 %) para «/f/a.bmp»."},
        {FilaDesdeNombre("/f/a.bmp", -1, 4),
         "La búsqueda ha leído un parecido imposible (-1 %) para «/f/a.bmp»."},
        {FilaDesdeNombre("/f/a.bmp", 80, -3),
         "La búsqueda ha leído un número de puntos imposible (-3) para «/f/a.bmp»."},
    };
    const std::string kDanada = " La base de datos puede estar dañada.";
    for (const auto& caso : casos) {
        // A good row goes first, so a check that looked only at the first row would miss the bad
        // one.
        const auto fallo = FilaImposible({FilaDesdeNombre("/f/b.bmp", 90, 5), caso.fila});
        EXPECT_EQ(fallo, caso.fallo ? std::optional(*caso.fallo + kDanada) : std::nullopt)
            << caso.fila.nombre << " " << caso.fila.parecido;
    }
}

// A file in the root and a name with no slash both give an empty folder, so only the full name
// tells them apart. A path ending in a slash gives an empty image name, not its last folder.
TEST(FilaDesdeNombre, SplitsAtTheLastSlash) {
    const struct {
        const char* nombre;
        const char* imagen;
        const char* carpeta;
    } casos[] = {{"/a/b/c.bmp", "c.bmp", "/a/b"},
                 {"sinbarra.bmp", "sinbarra.bmp", ""},
                 {"/raiz.bmp", "raiz.bmp", ""},
                 {"", "", ""},
                 {"/carpeta/", "", "/carpeta"}};
    for (const auto& caso : casos) {
        const auto fila = FilaDesdeNombre(caso.nombre, 1, 2);
        EXPECT_EQ(fila.imagen, caso.imagen) << caso.nombre;
        EXPECT_EQ(fila.carpeta, caso.carpeta) << caso.nombre;
        EXPECT_EQ(fila.nombre, caso.nombre);
    }
}

}  // namespace

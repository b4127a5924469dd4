// A batch registration as the front ends run it: the summary, cancelling
// between files, and a group that does not exist.

#include "session/RegistroImagenes.h"

#include <gtest/gtest.h>

#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "collection/MensajesColeccion.h"
#include "collection/Muestras.h"
#include "tests/collection/EntornoColeccion.h"
#include "tests/db/support/CFallosInyectados.h"
#include "tests/support/ValorOperacion.h"

namespace {

using Lineas = std::vector<std::string>;

// Checks what a batch reports, first on results built by hand with this helper and then on real
// batches written to a collection. RegistrarImagenes returns a LoteRegistrado with one entry per
// file, or with grupoRechazado set when the group could not be used; LineasResumen, LoteSinFallos,
// DetenidoPorLaBase and Registradas draw their answers from that value. The real batches take
// generated images and meet a failing database, an unreadable or missing group, or a callback that
// stops them.
RegistroFichero Fichero(const std::string& ruta, EstadoRegistro estado, const char* texto = "") {
    return {ruta, {estado, 0, {texto}}};
}

TEST(LineasResumen, CadaDesenlace) {
    LoteRegistrado todas{{Fichero("/a.bmp", EstadoRegistro::Registrada)}};
    EXPECT_EQ(LineasResumen(todas), Lineas{"Registradas: 1 de 1"});

    // Duplicates are just counted, while a rejected file is also named with its reason. Each of
    // the three files is counted once: 1 registered, 1 already there, 1 rejected.
    LoteRegistrado algunas{
        {Fichero("/a.bmp", EstadoRegistro::Registrada),
         Fichero("/b.bmp", EstadoRegistro::Duplicada, kMsgImagenDuplicada),
         Fichero("/c.bmp", EstadoRegistro::FalloAnalisis, "Fichero bmp corrupto")}};
    EXPECT_EQ(LineasResumen(algunas), (Lineas{"Registradas: 1 de 3", "Ya registradas: 1",
                                              "Rechazadas: 1", "  /c.bmp: Fichero bmp corrupto"}));

    // A write failure is not listed among the rejected files: it stops the batch and leaves c and
    // d untried. Each line of its message is indented, but the whole message stays one element of
    // the list, with the line break inside.
    LoteRegistrado detenido{
        {Fichero("/a.bmp", EstadoRegistro::Registrada),
         Fichero("/b.bmp", EstadoRegistro::FalloEscritura, "No se ha guardado.\ndisco lleno"),
         Fichero("/c.bmp", EstadoRegistro::NoIntentada),
         Fichero("/d.bmp", EstadoRegistro::NoIntentada)}};
    EXPECT_EQ(LineasResumen(detenido),
              (Lineas{"Registradas: 1 de 4",
                      "Registro detenido por un fallo de la base de datos en /b.bmp:",
                      "  No se ha guardado.\n  disco lleno",
                      "Las imágenes registradas se conservan; 2 sin intentar."}));

    // The final true marks the batch as cancelled. Untried files alone do not tell a cancellation
    // from a database failure, so the closing line depends on it.
    LoteRegistrado cancelado{{Fichero("/a.bmp", EstadoRegistro::Registrada),
                              Fichero("/b.bmp", EstadoRegistro::NoIntentada),
                              Fichero("/c.bmp", EstadoRegistro::NoIntentada)},
                             true};
    EXPECT_EQ(
        LineasResumen(cancelado),
        (Lineas{"Registradas: 1 de 3",
                "Registro cancelado: las imágenes registradas se conservan; 2 sin intentar."}));

    // With the group refused no file was looked at, so its message stands alone, without a
    // "Registradas: 0 de 0".
    LoteRegistrado sinGrupo{{}, false, FalloRechazo(Mensaje{kMsgGrupoInexistente})};
    EXPECT_EQ(LineasResumen(sinGrupo), Lineas{kMsgGrupoInexistente});
}

// Files registered before, by an interrupted run, are no failure.
TEST(LoteSinFallos, SoloRegistradasOYaRegistradas) {
    // The last case has no failed file at all, yet a refused group must still count as a failure.
    const struct {
        LoteRegistrado lote;
        bool sinFallos;
    } casos[] = {
        {{{Fichero("/a", EstadoRegistro::Registrada), Fichero("/b", EstadoRegistro::Duplicada)}},
         true},
        {{{Fichero("/a", EstadoRegistro::Duplicada)}}, true},
        {{{Fichero("/a", EstadoRegistro::Registrada),
           Fichero("/b", EstadoRegistro::FalloAnalisis)}},
         false},
        {{{Fichero("/a", EstadoRegistro::FalloEscritura),
           Fichero("/b", EstadoRegistro::NoIntentada)}},
         false},
        {{{}, false, FalloRechazo(Mensaje{kMsgGrupoInexistente})}, false},
    };
    for (const auto& caso : casos) EXPECT_EQ(LoteSinFallos(caso.lote), caso.sinFallos);
}

class RegistroImagenesTest : public ColeccionTest {};

// A database that fails every statement once the group was read: the batch stops at
// the first file, and the summary names the cause once.
TEST_P(RegistroImagenesTest, UnFalloDeLaBaseSeCuentaUnaVez) {
    const auto rutas = GenerarMuestras(Carpeta().Ruta().string(), 5, 96);
    const auto opciones = OpcionesPrueba(Carpeta() / "vistas", false);
    ASSERT_FALSE(AnadirGrupo(Bd(), "G", "2").has_value());
    // One worker and three must give the same summary, whatever order the files are taken in.
    for (int trabajos : {1, 3}) {
        LoteRegistrado lote;
        {
            CFallosInyectados fallos(Bd(), 2, true);
            lote = RegistrarImagenes(Bd(), opciones, "G", rutas, trabajos, {});
        }
        const auto lineas = LineasResumen(lote);
        // The four elements are the count, the file where it stopped, the cause and the files
        // left. Of five files one fails and four count as untried, even with three workers: a file
        // under way at that moment must not add a second failure.
        ASSERT_EQ(lineas.size(), 4u) << trabajos;
        EXPECT_EQ(lineas[0], "Registradas: 0 de 5");
        EXPECT_EQ(lineas[3], "Las imágenes registradas se conservan; 4 sin intentar.");
        EXPECT_FALSE(LoteSinFallos(lote));
        EXPECT_TRUE(DetenidoPorLaBase(lote));
    }
}

// A group that cannot be read is not taken for a missing one: the batch is
// the database's failure, told with its text.
TEST_P(RegistroImagenesTest, UnGrupoIlegibleEsUnFalloDeLaBase) {
    const auto rutas = GenerarMuestras(Carpeta().Ruta().string(), 2, 96);
    const auto opciones = OpcionesPrueba(Carpeta() / "vistas", false);
    ASSERT_FALSE(AnadirGrupo(Bd(), "G", "2").has_value());
    LoteRegistrado lote;
    {
        // Here the very first statement fails, which is the reading of the group. The block
        // confines the failure to the batch, as the collection is read again at the end of the
        // test.
        CFallosInyectados fallos(Bd(), 1);
        lote = RegistrarImagenes(Bd(), opciones, "G", rutas, 1, {});
    }
    ASSERT_TRUE(lote.grupoRechazado.has_value());
    EXPECT_EQ(lote.grupoRechazado->causa, CausaFallo::BaseDeDatos);
    EXPECT_FALSE(lote.grupoRechazado->detalle.empty());
    // The stop is recognised from the cause of the group's refusal, as there is no file entry to
    // show it.
    EXPECT_TRUE(DetenidoPorLaBase(lote));
    // The summary gives the message but not the detail, which is checked separately above.
    EXPECT_EQ(LineasResumen(lote), Lineas{lote.grupoRechazado->mensaje.texto});
    EXPECT_TRUE(Valor(ImagenesDeGrupo(Bd(), "G")).empty());
}

TEST_P(RegistroImagenesTest, CancelarConservaLoRegistrado) {
    const auto rutas = GenerarMuestras(Carpeta().Ruta().string(), 6, 96);
    const auto opciones = OpcionesPrueba(Carpeta() / "vistas", false);
    // The group has not been added yet. This refusal has the cause Rechazada, so unlike an
    // unreadable group it does not count as a stop by the database.
    const auto sinGrupo = RegistrarImagenes(Bd(), opciones, "G", rutas, 2, {});
    ASSERT_TRUE(sinGrupo.grupoRechazado.has_value());
    EXPECT_EQ(sinGrupo.grupoRechazado->causa, CausaFallo::Rechazada);
    EXPECT_FALSE(DetenidoPorLaBase(sinGrupo));
    EXPECT_TRUE(sinGrupo.ficheros.empty());

    ASSERT_FALSE(AnadirGrupo(Bd(), "G", "2").has_value());
    // The callback gets the number of files done and returns false to stop: 1 < 2 goes on, 2 < 2
    // cancels. Exactly two images are expected although two workers are running, so work begun on
    // another file must not be registered after the stop.
    const auto lote = RegistrarImagenes(Bd(), opciones, "G", rutas, 2,
                                        [](int hechos, int) { return hechos < 2; });
    EXPECT_TRUE(lote.cancelado);
    EXPECT_EQ(Registradas(lote), 2);
    // The collection itself has to agree with the batch's count: cancelling neither undoes the two
    // images nor adds another.
    EXPECT_EQ(Valor(ImagenesDeGrupo(Bd(), "G")).size(), 2u);
}

TRAZALIA_EN_CADA_BACKEND(RegistroImagenesTest);

}  // namespace

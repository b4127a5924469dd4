// A batch registration as the front ends run it: the summary, cancelling
// between files, and a group that does not exist.

#include "session/RegistroImagenes.h"

#include <gtest/gtest.h>

#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "collection/MensajesColeccion.h"
#include "collection/Muestras.h"
#include "tests/collection/EntornoColeccion.h"

namespace {

using Lineas = std::vector<std::string>;

RegistroFichero Fichero(const std::string& ruta, EstadoRegistro estado, const char* texto = "") {
    return {ruta, {estado, 0, {texto}}};
}

TEST(LineasResumen, CadaDesenlace) {
    LoteRegistrado todas{{Fichero("/a.bmp", EstadoRegistro::Registrada)}};
    EXPECT_EQ(LineasResumen(todas), Lineas{"Registradas: 1 de 1"});

    LoteRegistrado algunas{
        {Fichero("/a.bmp", EstadoRegistro::Registrada),
         Fichero("/b.bmp", EstadoRegistro::Duplicada, kMsgImagenDuplicada),
         Fichero("/c.bmp", EstadoRegistro::FalloAnalisis, "Fichero bmp corrupto")}};
    EXPECT_EQ(LineasResumen(algunas), (Lineas{"Registradas: 1 de 3", "Rechazadas: 2",
                                              std::string("  /b.bmp: ") + kMsgImagenDuplicada,
                                              "  /c.bmp: Fichero bmp corrupto"}));

    LoteRegistrado cancelado{{Fichero("/a.bmp", EstadoRegistro::Registrada),
                              Fichero("/b.bmp", EstadoRegistro::NoIntentada),
                              Fichero("/c.bmp", EstadoRegistro::NoIntentada)},
                             true};
    EXPECT_EQ(
        LineasResumen(cancelado),
        (Lineas{"Registradas: 1 de 3",
                "Registro cancelado: las imágenes registradas se conservan; 2 sin intentar."}));

    LoteRegistrado sinGrupo{{}, false, true};
    EXPECT_EQ(LineasResumen(sinGrupo), Lineas{kMsgGrupoInexistente});
}

class RegistroImagenesTest : public ColeccionTest {};

TEST_P(RegistroImagenesTest, CancelarConservaLoRegistrado) {
    const auto rutas = GenerarMuestras(Carpeta().Ruta().string(), 6, 96);
    const auto opciones = OpcionesPrueba(Carpeta() / "vistas", false);
    const auto sinGrupo = RegistrarImagenes(Bd(), opciones, "G", rutas, 2, {});
    EXPECT_TRUE(sinGrupo.grupoInexistente);
    EXPECT_TRUE(sinGrupo.ficheros.empty());

    ASSERT_FALSE(AnadirGrupo(Bd(), "G", "2").has_value());
    const auto lote = RegistrarImagenes(Bd(), opciones, "G", rutas, 2,
                                        [](int hechos, int) { return hechos < 2; });
    EXPECT_TRUE(lote.cancelado);
    EXPECT_EQ(Registradas(lote), 2);
    EXPECT_EQ(ImagenesDeGrupo(Bd(), "G").size(), 2u);
}

TRAZALIA_EN_CADA_BACKEND(RegistroImagenesTest);

}  // namespace

// The configuration's values to and from the settings record, and its defaults.

#include "session/ValoresConfiguracion.h"

#include <gtest/gtest.h>

#include "settings/COpciones.h"

namespace {

// Checks the mapping between COpciones and the configuration values in both directions, then the
// defaults derived from a set of current values. Both tests start from this record, whose numbers
// and three flags all differ from the defaults, so a field left uncopied or not reset shows up.
COpciones Cambiadas() {
    COpciones o;
    o.margenMayor = 1, o.margenMenor = 2, o.maxPuntos = 30, o.margenUmbral = 9;
    o.numVecinos = 3, o.umbralCurvInferior = 20, o.umbralCurvSuperior = 30, o.penalizacion = 7;
    o.guardarContrastada = 1, o.guardarGrafica = 0, o.convertirColor = 1;
    o.dirVistas = "/tmp/v/";
    o.usuario = "u", o.contrasena = "c", o.baseDatos = "b";
    return o;
}

TEST(ValoresConfiguracion, IdaYVueltaSinTocarLaConexion) {
    const COpciones origen = Cambiadas();
    COpciones destino;
    destino.usuario = "otro";
    // The source carries user "u" and database "b"; finding either in the target would mean that
    // the connection had travelled with the settings.
    AplicarConfiguracion(ValoresDeOpciones(origen, MargenesDifusos{10, 20}), destino);
    EXPECT_EQ(destino.maxPuntos, 30);
    EXPECT_EQ(destino.penalizacion, 7);
    EXPECT_EQ(destino.guardarContrastada, 1);
    EXPECT_EQ(destino.guardarGrafica, 0);
    EXPECT_EQ(destino.convertirColor, 1);
    EXPECT_EQ(destino.dirVistas, "/tmp/v/");  // as typed, trailing separator kept
    EXPECT_EQ(destino.usuario, "otro");
    EXPECT_EQ(destino.baseDatos, "");
}

TEST(ValoresConfiguracion, PorDefectoMenosLaCarpetaDeVistas) {
    const auto actuales = ValoresDeOpciones(Cambiadas(), MargenesDifusos{10, 20});
    const auto d = ValoresPorDefectoConfiguracion(actuales);
    // Margins that are present go back to the default pair, here from 10 and 20 to 70 and 70.
    EXPECT_EQ(d.margenes, (MargenesDifusos{70, 70}));
    EXPECT_EQ(std::tie(d.margenMayor, d.margenMenor, d.maxPuntos, d.margenUmbral, d.numVecinos,
                       d.umbralCurvInferior, d.umbralCurvSuperior, d.penalizacion),
              std::make_tuple(5, 5, 25, 5, 2, 10, 10, 5));
    EXPECT_EQ(
        std::tie(d.guardarContrastada, d.guardarUmbralizada, d.guardarContorno, d.guardarGrafica),
        std::make_tuple(false, true, true, true));
    EXPECT_FALSE(d.convertirColor);
    EXPECT_EQ(d.dirVistas, "/tmp/v/");
    auto sinMargenes = actuales;
    sinMargenes.margenes.reset();
    // Absent margins stay absent: the default pair replaces existing margins but never introduces
    // them.
    EXPECT_FALSE(ValoresPorDefectoConfiguracion(sinMargenes).margenes.has_value());
}

}  // namespace

// The configuration checks: the first failing one in order gives its message,
// what would be accepted and the field it is about; the largest stored point
// count bounds Máximo nº ptos.

#include "session/ComprobacionConfiguracion.h"

#include <gtest/gtest.h>

#include <functional>

#include "collection/AjustesGrupo.h"
#include "settings/CarpetaVistas.h"
#include "settings/TablaAjustes.h"
#include "tests/collection/EntornoColeccion.h"

namespace {

class ComprobacionTest : public ColeccionTest {
protected:
    ValoresConfiguracion Validos() const {
        auto v = ValoresDeOpciones(OpcionesPrueba(Carpeta().Ruta().string(), true),
                                   MargenesDifusos{70, 70});
        return v;
    }
    // The system's text: the message's first paragraph.
    std::string Mensaje(const ValoresConfiguracion& v) {
        const auto m = ComprobarConfiguracion(Bd(), v);
        if (m) EXPECT_EQ(m->mensaje.icono, IconoMensaje::Advertencia);
        return m ? m->mensaje.texto.substr(0, m->mensaje.texto.find("\n\n")) : "";
    }
};

TEST_P(ComprobacionTest, CadaValorFueraDeRangoConSuMensaje) {
    using V = ValoresConfiguracion;
    const struct {
        std::function<void(V&)> cambio;
        const char* mensaje;
    } casos[] = {
        {[](V&) {}, ""},
        {[](V& v) { v.margenes->curvatura = 0; }, "Margen de Curvatura incorrecto"},
        {[](V& v) { v.margenes->curvatura = 101; }, "Margen de Curvatura incorrecto"},
        {[](V& v) { v.margenes->distancia = 0; }, "Margen de Distancia incorrecto"},
        {[](V& v) { v.margenes.reset(); }, ""},  // unread margins are not checked
        {[](V& v) { v.margenMayor = 6; }, "Margen mayor incorrecto"},
        {[](V& v) { v.margenMenor = 0; }, "Margen menor incorrecto"},
        {[](V& v) { v.penalizacion = 11; }, "Penalización por curvatura incorrecta"},
        {[](V& v) { v.penalizacion = 0; }, ""},
        {[](V& v) { v.maxPuntos = 1; }, "Número máximo de puntos incorrecto"},
        {[](V& v) { v.maxPuntos = 51; }, "Número máximo de puntos incorrecto"},
        {[](V& v) { v.maxPuntos = 2; }, ""},  // no stored image yet
        {[](V& v) { v.margenUmbral = 256; }, "Margen de umbralización incorrecto"},
        {[](V& v) { v.numVecinos = 4; }, "Número de vecinos incorrecto"},
        {[](V& v) { v.umbralCurvInferior = 101; }, "Umbral inferior de curvatura incorrecto."},
        {[](V& v) { v.umbralCurvSuperior = 101; }, "Umbral superior de curvatura incorrecto."},
        {[](V& v) { v.dirVistas.clear(); }, "Directorio de vistas incorrecto."},
        {[&](V& v) { v.dirVistas = Carpeta() / "no_existe"; },
         "El directorio de vistas introducido no existe."},
        // Not created until a view is written, and fine all the same.
        {[](V& v) { v.dirVistas = CarpetaVistasPorDefecto(); }, ""},
        // Only the first failure, in order.
        {[](V& v) { v.numVecinos = 9, v.margenMayor = 0; }, "Margen mayor incorrecto"},
    };
    for (const auto& c : casos) {
        auto v = Validos();
        c.cambio(v);
        EXPECT_EQ(Mensaje(v), c.mensaje);
    }
}

// Every number of the settings' table, at both ends of its range and one
// past each: the ends pass, the others give the row's message.
TEST_P(ComprobacionTest, CadaFilaDeLaTablaDeAjustesConSuRango) {
    const auto con = [&](const Ajuste& a, int valor) {
        COpciones o = OpcionesPrueba(Carpeta().Ruta().string(), true);
        MargenesDifusos margenes{70, 70};
        if (a.campo) o.*a.campo = valor;
        if (a.nombre == "margenCurvatura") margenes.curvatura = valor;
        if (a.nombre == "margenDistancia") margenes.distancia = valor;
        return ValoresDeOpciones(o, margenes);
    };
    for (const Ajuste& a : kAjustes) {
        if (a.mensaje.empty()) continue;  // a check box
        SCOPED_TRACE(std::string(a.nombre));
        EXPECT_EQ(Mensaje(con(a, a.minimo)), "");
        EXPECT_EQ(Mensaje(con(a, a.maximo)), "");
        EXPECT_EQ(Mensaje(con(a, a.minimo - 1)), a.mensaje);
        EXPECT_EQ(Mensaje(con(a, a.maximo + 1)), a.mensaje);
    }
}

TEST_P(ComprobacionTest, ElMaximoNoBajaDelDeLasImagenesGuardadas) {
    ASSERT_EQ(Bd().ExecuteSQL("INSERT INTO Imagen VALUES ('/a.bmp', 12, 100, 0, 'G')"), 0);
    auto v = Validos();
    v.maxPuntos = 11;
    EXPECT_EQ(Mensaje(v), "Existen imágenes con mayor número de puntos que el máximo introducido");
    const auto fallo = ComprobarConfiguracion(Bd(), v);
    ASSERT_TRUE(fallo.has_value());
    EXPECT_EQ(fallo->campo, "maxPuntos");
    EXPECT_NE(fallo->mensaje.texto.find("imágenes de 12 puntos: escriba un número de 12 a 50."),
              std::string::npos)
        << fallo->mensaje.texto;
    v.maxPuntos = 12;
    EXPECT_EQ(Mensaje(v), "");
}

// A group that keeps its own point cap bounds its own images: the
// configuration's cap is for the others.
TEST_P(ComprobacionTest, LasImagenesDeUnGrupoConSusAjustesNoCuentan) {
    ASSERT_EQ(Bd().ExecuteSQL("INSERT INTO Imagen VALUES ('/a.bmp', 40, 100, 0, 'Propio')"), 0);
    ASSERT_EQ(Bd().ExecuteSQL("INSERT INTO Imagen VALUES ('/b.bmp', 12, 100, 0, 'G')"), 0);
    ASSERT_FALSE(
        GuardarAjustesGrupo(Bd(), "Propio", AjustesAnalisis{5, 2, 50, 10, 10}).has_value());
    auto v = Validos();
    v.maxPuntos = 12;
    EXPECT_EQ(Mensaje(v), "");
    ASSERT_EQ(Bd().ExecuteSQL("DROP TABLE AjustesGrupo"), 0);  // a collection made before it
    EXPECT_EQ(Mensaje(v), "Existen imágenes con mayor número de puntos que el máximo introducido");
}

// Each message says what is valid, and names the field to put the focus on.
TEST_P(ComprobacionTest, ElMensajeDiceElRangoYElCampo) {
    using V = ValoresConfiguracion;
    const struct {
        std::function<void(V&)> cambio;
        std::string_view campo;
        const char* aceptado;
    } casos[] = {
        {[](V& v) { v.margenes->distancia = 0; }, "margenDistancia",
         "Escriba un número entero de 1 a 100."},
        {[](V& v) { v.margenMenor = 9; }, "margenMenor", "Escriba un número entero de 1 a 5."},
        {[](V& v) { v.maxPuntos = 60; }, "maxPuntos", "Escriba un número entero de 2 a 50."},
        {[](V& v) { v.numVecinos = 4; }, "numVecinos", "Escriba un número entero de 0 a 3."},
        {[](V& v) { v.dirVistas.clear(); }, kCampoDirVistas, "Escriba la carpeta donde"},
    };
    for (const auto& c : casos) {
        auto v = Validos();
        c.cambio(v);
        const auto fallo = ComprobarConfiguracion(Bd(), v);
        ASSERT_TRUE(fallo.has_value());
        EXPECT_EQ(fallo->campo, c.campo);
        EXPECT_NE(fallo->mensaje.texto.find(std::string("\n\n") + c.aceptado), std::string::npos)
            << fallo->mensaje.texto;
    }
}

TRAZALIA_EN_CADA_BACKEND(ComprobacionTest);

}  // namespace

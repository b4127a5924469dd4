#include "collection/AjustesGrupo.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "EntornoColeccion.h"
#include "collection/CRegistro.h"
#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "collection/Reanalisis.h"
#include "db/AbrirColeccion.h"
#include "tests/db/support/CFallosInyectados.h"
#include "tests/support/ValorOperacion.h"

namespace {

namespace fs = std::filesystem;

constexpr AjustesAnalisis kPropios{7, 1, 3, 5, 6};  // at most 3 points: a square has 4

TEST(AjustesAnalisisTest, RangosYDescripcion) {
    EXPECT_FALSE(AjusteFueraDeRango(AjustesAnalisis{}).has_value());
    EXPECT_EQ(DescribirAjustes(AjustesAnalisis{}),
              "umbrales 10/10, máx. 25 puntos, margen umbraliz. 5, 2 vecinos");
    for (auto [ajustes, nombre] :
         {std::pair{AjustesAnalisis{5, 2, 51, 10, 10}, "Máximo nº ptos (2-50)"},
          std::pair{AjustesAnalisis{256, 2, 25, 10, 10}, "Margen umbraliz. (0-255)"},
          std::pair{AjustesAnalisis{5, 4, 25, 10, 10}, "Nº vecinos (0-3)"},
          std::pair{AjustesAnalisis{5, 2, 25, -1, 10}, "Umbral Curvatura Inferior (0-100)"},
          std::pair{AjustesAnalisis{5, 2, 25, 10, 101}, "Umbral Curvatura Superior (0-100)"}})
        EXPECT_EQ(AjusteFueraDeRango(ajustes), nombre);
}

// The defaults of the record are a new group's defaults: nothing changes for
// a user who never sets them.
TEST(AjustesAnalisisTest, LosDeUnaSesionNuevaSonLosPorDefecto) {
    COpciones sesion;
    sesion.ValoresPorDefecto();
    EXPECT_EQ(AjustesDe(sesion), AjustesAnalisis{});
    EXPECT_EQ(AjustesDe(ConAjustes(sesion, kPropios)), kPropios);
}

class AjustesGrupoTest : public ColeccionTest {
protected:
    void SetUp() override {
        ColeccionTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        opciones_ = OpcionesPrueba(Carpeta() / "vistas", false);
        ASSERT_FALSE(AnadirGrupo(Bd(), "Propios", "3", kPropios).has_value());
        ASSERT_FALSE(AnadirGrupo(Bd(), "Sesion", "3").has_value());
    }
    std::optional<AjustesAnalisis> Propios(const std::string& grupo) {
        return Valor(LeerAjustesGrupo(Bd(), grupo)).propios;
    }
    std::string Cuadrado(const std::string& nombre) {
        const auto ruta = Carpeta() / nombre;
        DibujarCuadrado(ruta);
        return ruta;
    }
    ResultadoRegistro Registrar(const std::string& ruta, const std::string& grupo) {
        CRegistro registro(Bd(), opciones_, grupo);
        EXPECT_FALSE(registro.FalloGrupo().has_value());
        return registro.Registrar(ruta);
    }

    COpciones opciones_;
};

TEST_P(AjustesGrupoTest, UnGrupoGuardaLosSuyosYElOtroUsaLosDeLaSesion) {
    EXPECT_EQ(Propios("Propios"), kPropios);
    EXPECT_EQ(Propios("Sesion"), std::nullopt);
    EXPECT_EQ(AjustesDe(Valor(OpcionesDeGrupo(Bd(), "Propios", opciones_))), kPropios);
    EXPECT_EQ(AjustesDe(Valor(OpcionesDeGrupo(Bd(), "Sesion", opciones_))), AjustesDe(opciones_));
    // The settings change only the analysis; the views and margins stay the session's.
    EXPECT_EQ(Valor(OpcionesDeGrupo(Bd(), "Propios", opciones_)).dirVistas, opciones_.dirVistas);
}

// The group's row goes with the group, and a row left behind by a version
// that did not know of it never passes to a new group of the same name.
TEST_P(AjustesGrupoTest, SeBorranConElGrupoYNoPasanAUnoNuevo) {
    ASSERT_FALSE(EliminarGrupo(Bd(), "Propios").has_value());
    EXPECT_EQ(Contar("AjustesGrupo"), 0);
    ASSERT_FALSE(GuardarAjustesGrupo(Bd(), "Viejo", kPropios).has_value());
    ASSERT_FALSE(AnadirGrupo(Bd(), "Viejo", "2").has_value());
    EXPECT_EQ(Propios("Viejo"), std::nullopt);
}

// A refused group leaves no settings, and settings that cannot be written
// leave no group.
TEST_P(AjustesGrupoTest, TodoONada) {
    ASSERT_TRUE(AnadirGrupo(Bd(), "Propios", "2", AjustesAnalisis{}).has_value());
    EXPECT_EQ(Propios("Propios"), kPropios);
    for (int n = 1; n <= 5; ++n) {
        std::optional<FalloOperacion> aviso;
        {
            CFallosInyectados fallo(Bd(), n);
            aviso = AnadirGrupo(Bd(), "Nuevo", "2", kPropios);
        }
        if (!aviso) break;
        EXPECT_EQ(Contar("Grupo WHERE Nombre = 'Nuevo'"), 0) << n;
        EXPECT_EQ(Contar("AjustesGrupo WHERE GrNombre = 'Nuevo'"), 0) << n;
    }
}

TEST_P(AjustesGrupoTest, ElRegistroAnalizaConLosDelGrupo) {
    const auto cuadrado = Cuadrado("cuadrado.bmp");
    EXPECT_EQ(Registrar(cuadrado, "Propios").codigo, 7);  // 4 corners, at most 3 points
    EXPECT_EQ(Registrar(cuadrado, "Sesion").estado, EstadoRegistro::Registrada);
}

// A collection made before the table, opened where it may be written, gets
// it; where it may not, every group uses the session's settings and nothing fails.
TEST_P(AjustesGrupoTest, UnaColeccionAnteriorLaRecibeAlAbrirse) {
    ASSERT_EQ(Bd().ExecuteSQL("DROP TABLE AjustesGrupo"), 0);
    EXPECT_FALSE(Valor(LeerAjustesGrupo(Bd(), "Propios")).propios.has_value());
    ODatabase otra;
    ASSERT_EQ(AbrirColeccion(otra, base_->Nombre(), base_->Usuario(), base_->Contrasena()), 0);
    EXPECT_EQ(Contar("AjustesGrupo"), 0);
    ASSERT_FALSE(AnadirGrupo(Bd(), "Nuevo", "2", kPropios).has_value());
    EXPECT_EQ(Propios("Nuevo"), kPropios);
}

class ReanalisisTest : public AjustesGrupoTest {
protected:
    void SetUp() override {
        AjustesGrupoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* nombre : {"a.bmp", "b.bmp", "c.bmp"})
            ASSERT_EQ(Registrar(Cuadrado(nombre), "Sesion").estado, EstadoRegistro::Registrada);
    }
    ResultadoReanalisis Reanalizar(const AjustesAnalisis& ajustes, double sigma,
                                   int pararTras = 0) {
        return ReanalizarGrupo(Bd(), "Sesion", ajustes, sigma, opciones_,
                               [pararTras](int hechos, int) { return hechos != pararTras; });
    }
    int IdPrimerPunto(const std::string& nombre) {
        return Valor(PuntosDeImagen(Bd(), Carpeta() / nombre)).front().idPunto;
    }
};

TEST_P(ReanalisisTest, ReemplazaCadaImagenYGuardaLosAjustes) {
    const AjustesAnalisis nuevos{5, 2, 30, 12, 12};
    const int antes = IdPrimerPunto("a.bmp");
    const auto r = Reanalizar(nuevos, 2.5);
    EXPECT_EQ(Reanalizadas(r), 3);
    EXPECT_TRUE(r.ajustesGuardados);
    EXPECT_NE(IdPrimerPunto("a.bmp"), antes);  // rows written anew
    EXPECT_EQ(Contar("Imagen"), 3);
    EXPECT_EQ(Contar("Punto"), 12);
    EXPECT_EQ(Propios("Sesion"), nuevos);
    EXPECT_EQ(Valor(LeerSigma(Bd(), "Sesion")), 2.5);
}

// A missing file and a failed analysis keep their images; the others go on.
TEST_P(ReanalisisTest, LoQueNoSePuedeAnalizarSeConservaYSeDice) {
    fs::remove(Carpeta() / "b.bmp");
    auto r = Reanalizar(AjustesAnalisis{5, 2, 30, 12, 12}, 3);
    ASSERT_EQ(r.imagenes.size(), 3u);
    EXPECT_EQ(r.imagenes[1].estado, EstadoReanalisis::SinFichero);
    EXPECT_EQ(Reanalizadas(r), 2);
    r = Reanalizar(kPropios, 3);  // 3 points at most: every square refused
    EXPECT_EQ(Reanalizadas(r), 0);
    EXPECT_EQ(r.imagenes[0].estado, EstadoReanalisis::FalloAnalisis);
    EXPECT_EQ(Contar("Punto"), 12);
}

// Stopped between files: what was done stays, the group keeps its old settings.
TEST_P(ReanalisisTest, CanceladoEntreFicheros) {
    const int antes = IdPrimerPunto("c.bmp");
    const auto r = Reanalizar(AjustesAnalisis{5, 2, 30, 12, 12}, 2, 1);
    EXPECT_TRUE(r.cancelado);
    EXPECT_EQ(Reanalizadas(r), 1);
    EXPECT_EQ(IdPrimerPunto("c.bmp"), antes);
    EXPECT_FALSE(r.ajustesGuardados);
    EXPECT_EQ(Propios("Sesion"), std::nullopt);
    EXPECT_EQ(Valor(LeerSigma(Bd(), "Sesion")), 3.0);
}

// Whichever statement of an image's replacement fails, its old rows stay.
TEST_P(ReanalisisTest, UnFalloDejaLaImagenComoEstaba) {
    const auto puntos = Valor(PuntosDeImagen(Bd(), Carpeta() / "a.bmp"));
    for (int n = 1; n <= 14; ++n) {
        ResultadoReanalisis r;
        {
            CFallosInyectados fallo(Bd(), n);
            r = Reanalizar(AjustesAnalisis{5, 2, 30, 12, 12}, 3);
        }
        if (!r.falloBase) break;
        EXPECT_EQ(r.falloBase->causa, CausaFallo::BaseDeDatos) << n;
        EXPECT_FALSE(r.falloBase->mensaje.texto.empty()) << n;
        EXPECT_EQ(Contar("Imagen"), 3) << n;
        EXPECT_EQ(Contar("Punto"), 12) << n;
    }
}

TRAZALIA_EN_CADA_BACKEND(AjustesGrupoTest);
TRAZALIA_EN_CADA_BACKEND(ReanalisisTest);

}  // namespace

/*
 * Registers drawn squares and checks what listing, point lookup and deletion give back afterwards.
 * SetUp creates "G", which receives the images, and "vacío", which stays without any. All four
 * views are switched on, so that a deletion has files to remove as well as rows. Failures are
 * injected only into deletions, after a registration that went through.
 */
#include "collection/Imagenes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "EntornoColeccion.h"
#include "collection/CRegistro.h"
#include "collection/Grupos.h"
#include "collection/MensajesColeccion.h"
#include "tests/db/support/CFallosInyectados.h"
#include "tests/support/ValorOperacion.h"

namespace {

namespace fs = std::filesystem;

class ImagenesTest : public ColeccionTest {
protected:
    void SetUp() override {
        ColeccionTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_FALSE(AnadirGrupo(Bd(), "G", "3").has_value());
        ASSERT_FALSE(AnadirGrupo(Bd(), "vacío", "3").has_value());
        vistas_ = Carpeta() / "vistas";
        fs::create_directories(vistas_);
        opciones_ = OpcionesPrueba(vistas_, true);
    }
    // A failed ASSERT only leaves this helper; the calling test goes on, and its own checks then
    // fail too.
    void Registrar(const std::string& ruta) {
        CRegistro registro(Bd(), opciones_, "G");
        const auto resultado = registro.Registrar(ruta);
        ASSERT_EQ(resultado.estado, EstadoRegistro::Registrada) << resultado.mensaje.texto;
    }
    std::string vistas_;
    COpciones opciones_;
};

TEST_P(ImagenesTest, ListaPorNombreConPuntosYLongitud) {
    // Registered out of order, so the sorted listing cannot come from insertion order; the quote
    // in the last name must survive the SQL.
    for (const char* f : {"b.bmp", "a.bmp", "c'.bmp"}) {
        DibujarCuadrado(Carpeta() / f);
        Registrar(Carpeta() / f);
    }
    const auto imagenes = Valor(ImagenesDeGrupo(Bd(), "G"));
    ASSERT_EQ(imagenes.size(), 3u);
    EXPECT_EQ(imagenes[0].nombre, Carpeta() / "a.bmp");
    EXPECT_EQ(imagenes[1].nombre, Carpeta() / "b.bmp");
    EXPECT_EQ(imagenes[2].nombre, Carpeta() / "c'.bmp");
    EXPECT_EQ(imagenes[2].numPuntos, 4);
    // The outline of a square of side 20 has 4 * (20 - 1) = 76 steps between neighbouring pixels.
    EXPECT_EQ(imagenes[2].longitud, 76);
    EXPECT_TRUE(Valor(ImagenesDeGrupo(Bd(), "vacío")).empty());
    // An unknown group gives an empty list, just like a group without images, and not a failure.
    EXPECT_TRUE(Valor(ImagenesDeGrupo(Bd(), "no existe")).empty());
}

TEST_P(ImagenesTest, PixelDeUnPuntoParaElMarcador) {
    const auto ruta = Carpeta() / "cuadrado.bmp";
    DibujarCuadrado(ruta);
    Registrar(ruta);
    for (const auto& p : Valor(PuntosDeImagen(Bd(), ruta))) {
        const auto pixel = PixelDePunto(Bd(), ruta, p.orden);
        ASSERT_TRUE(pixel.has_value());
        EXPECT_EQ(pixel->x, p.pixelx);
        EXPECT_EQ(pixel->y, p.pixely);
    }
    // The square has four points with orden 1 to 4, so 5 is the first value past the end.
    EXPECT_FALSE(PixelDePunto(Bd(), ruta, 5).has_value());
    EXPECT_FALSE(PixelDePunto(Bd(), ruta + "x", 1).has_value());
}

// A path far longer than 99 characters goes through every operation whole.
TEST_P(ImagenesTest, RutaDeTrescientosCaracteres) {
    fs::path carpeta = Carpeta().Ruta();
    while (carpeta.string().size() < 280) carpeta /= std::string(60, 'c');
    fs::create_directories(carpeta);
    const auto ruta = (carpeta / (std::string(40, 'p') + ".bmp")).string();
    ASSERT_GE(ruta.size(), 300u);
    DibujarCuadrado(ruta);
    Registrar(ruta);
    const auto imagenes = Valor(ImagenesDeGrupo(Bd(), "G"));
    ASSERT_EQ(imagenes.size(), 1u);
    EXPECT_EQ(imagenes[0].nombre, ruta);
    EXPECT_EQ(Valor(PuntosDeImagen(Bd(), ruta)).size(), 4u);
    // A view takes its name from the file name alone, so the long folder path plays no part in it.
    EXPECT_TRUE(fs::exists(vistas_ + "/" + std::string(40, 'p') + "v4.bmp"));
    EXPECT_FALSE(EliminarImagen(Bd(), vistas_, ruta).has_value());
    EXPECT_TRUE(Valor(ImagenesDeGrupo(Bd(), "G")).empty());
    EXPECT_TRUE(Valor(PuntosDeImagen(Bd(), ruta)).empty());
    EXPECT_TRUE(fs::is_empty(vistas_));
}

TEST_P(ImagenesTest, EliminarUnaImagenQueNoEsta) {
    const auto fallo = EliminarImagen(Bd(), vistas_, Carpeta() / "nada.bmp");
    ASSERT_TRUE(fallo.has_value());
    EXPECT_EQ(fallo->causa, CausaFallo::Rechazada);
    EXPECT_EQ(fallo->mensaje.texto, kMsgImagenInexistente);
}

TEST_P(ImagenesTest, UnFalloAlEliminarNoBorraNada) {
    const auto ruta = Carpeta() / "cuadrado.bmp";
    DibujarCuadrado(ruta);
    Registrar(ruta);
    // One registration serves the four passes, since each failed deletion must leave the image as
    // it was for the next.
    for (int n = 1; n <= 4; ++n) {  // the lookup, each deletion, then the commit
        {
            CFallosInyectados fallos(Bd(), n);
            const auto fallo = EliminarImagen(Bd(), vistas_, ruta);
            ASSERT_TRUE(fallo.has_value()) << n;
            EXPECT_EQ(fallo->causa, CausaFallo::BaseDeDatos) << n;
            EXPECT_EQ(fallo->mensaje.texto.rfind(kMsgImagenNoEliminada, 0), 0u) << n;
            EXPECT_FALSE(fallo->detalle.empty()) << n;
        }
        EXPECT_EQ(Valor(PuntosDeImagen(Bd(), ruta)).size(), 4u);
        // On the last pass only the commit fails, so the views still being there shows that they
        // are not removed before the commit succeeds.
        EXPECT_FALSE(fs::is_empty(vistas_));
    }
}

TRAZALIA_EN_CADA_BACKEND(ImagenesTest);

}  // namespace

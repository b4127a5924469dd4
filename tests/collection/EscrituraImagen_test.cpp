/*
 * Checks that an image and its points are stored together or not at all, and that two processes
 * can write to one collection at once. The fixture leaves each test a group "G" and an empty views
 * folder. One test makes a later statement fail on each pass and compares row counts; the other
 * forks two children that register their own files, then checks the point numbering from the
 * parent.
 */
#include "collection/EscrituraImagen.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "EntornoColeccion.h"
#include "collection/CRegistro.h"
#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "collection/MensajesColeccion.h"
#include "db/ODynaset.h"
#include "tests/db/support/CFallosInyectados.h"
#include "tests/support/ValorOperacion.h"

namespace {

namespace fs = std::filesystem;

class EscrituraTest : public ColeccionTest {
protected:
    void SetUp() override {
        ColeccionTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so this one
        // has to stop by itself before using the database.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_FALSE(AnadirGrupo(Bd(), "G", "3").has_value());
        vistas_ = Carpeta() / "vistas";
        fs::create_directories(vistas_);
    }
    // Packs both counts into one number: one image with four points gives 104. It stays readable
    // while Punto has fewer than 100 rows.
    int Filas() { return Contar("Imagen") * 100 + Contar("Punto"); }
    std::string vistas_;
};

// Whichever statement of a registration fails, the image is either stored
// whole or not at all, and then its views are gone and the user is told.
TEST_P(EscrituraTest, UnaInsercionQueFallaNoDejaNada) {
    const auto opciones = OpcionesPrueba(vistas_, true);
    const auto ruta = Carpeta() / "cuadrado.bmp";
    DibujarCuadrado(ruta);
    int fallidas = 0;
    for (int n = 1; n < 30; ++n) {
        CRegistro registro(Bd(), opciones, "G");
        ResultadoRegistro resultado;
        {
            // The inner block ends the injector's life before the counts and the deletion below
            // run.
            CFallosInyectados fallo(Bd(), n);
            resultado = registro.Registrar(ruta);
        }
        if (resultado.estado == EstadoRegistro::Registrada) {
            EXPECT_EQ(Filas(), 104) << "statement " << n;
            // Puts the tables back to empty, so that the next pass can register the same path
            // again and count from zero.
            ASSERT_FALSE(EliminarImagen(Bd(), vistas_, ruta).has_value());
            continue;
        }
        ++fallidas;
        ASSERT_EQ(resultado.estado, EstadoRegistro::FalloEscritura) << "statement " << n;
        EXPECT_EQ(resultado.mensaje.icono, IconoMensaje::Stop);
        // rfind with position 0 only matches at the start, so more text may follow the fixed
        // message.
        EXPECT_EQ(resultado.mensaje.texto.rfind(kMsgImagenNoGuardada, 0), 0u);
        EXPECT_EQ(Filas(), 0) << "statement " << n;
        EXPECT_TRUE(fs::is_empty(vistas_)) << "statement " << n;
    }
    // The Imagen row, the four Punto rows and the commit at least.
    EXPECT_GE(fallidas, 6);
}

// Two processes register at once into one collection: every image is stored
// and each keeps IdPunto consecutive with its Orden.
TEST_P(EscrituraTest, DosProcesosALaVez) {
    constexpr int kPorProceso = 12;
    const auto opciones = OpcionesPrueba(vistas_, false);
    std::vector<std::string> rutas[2];
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < kPorProceso; ++i) {
            rutas[p].push_back(Carpeta() /
                               ("p" + std::to_string(p) + "_" + std::to_string(i) + ".bmp"));
            // Sizes and positions vary but the square fits: at worst it ends at 8 + 24 = 32,
            // inside the smallest side of 40.
            DibujarCuadrado(rutas[p].back(), 40 + i, 5 + p, 6 + i % 3, 20 + i % 5);
        }
    // The pipe is a starting gate: nobody writes to it, and the children's reads return only when
    // the last write end is closed.
    int salida[2];
    ASSERT_EQ(pipe(salida), 0);
    pid_t hijos[2];
    for (int p = 0; p < 2; ++p) {
        hijos[p] = fork();
        ASSERT_GE(hijos[p], 0);
        if (hijos[p] == 0) {
            // Without this the child would hold a write end itself and its read would never see
            // the end of the pipe.
            close(salida[1]);
            char c;
            while (read(salida[0], &c, 1) > 0) {
            }
            // A connection inherited through fork cannot be shared by both processes, so the child
            // opens its own.
            ODatabase propia;
            // At most 100 + 12 = 112, which fits in the 8 bits of an exit status.
            int fallos = AbrirOtra(propia) == 0 ? 0 : 100;
            CRegistro registro(propia, opciones, "G");
            for (const auto& ruta : rutas[p])
                if (registro.Registrar(ruta).estado != EstadoRegistro::Registrada) ++fallos;
            propia.Close();
            // _exit ends the child here, without running the fixture's destructors or going on
            // with the remaining tests.
            _exit(fallos);
        }
    }
    close(salida[0]);
    close(salida[1]);  // both start now
    for (pid_t hijo : hijos) {
        int estado = 0;
        ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
        EXPECT_TRUE(WIFEXITED(estado));
        EXPECT_EQ(WEXITSTATUS(estado), 0);
    }
    EXPECT_EQ(Contar("Imagen"), 2 * kPorProceso);
    EXPECT_EQ(Entero("SELECT COUNT(DISTINCT IdPunto) AS n FROM Punto", "n"), Contar("Punto"));
    for (const auto& lote : rutas)
        for (const auto& ruta : lote) {
            const auto puntos = Valor(PuntosDeImagen(Bd(), ruta));
            ASSERT_EQ(puntos.size(), 4u) << ruta;
            // The difference must be constant within an image: ids 9 to 12 with orden 1 to 4 all
            // give 8, which is also the first id minus 1.
            for (const auto& p : puntos)
                EXPECT_EQ(p.idPunto - p.orden, puntos.front().idPunto - 1) << ruta;
        }
}

TRAZALIA_EN_CADA_BACKEND(EscrituraTest);

}  // namespace

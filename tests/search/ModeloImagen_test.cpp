/*
 * Searches with a loaded image as the example, instead of typed points, and checks that a
 * registered image finds itself at 100. The fixture generates sample files, analyses them and
 * stores their points; Cargar then puts one of the same files in the front end's request, and the
 * engine's outcome is read from Resultado and from the recorded messages. An example that can't be
 * analysed must end in one message and leave Resultado as it was.
 */
#include "search/ModeloImagen.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "CColeccionPrueba.h"
#include "FrenteGrabador.h"
#include "analysis/CAnalisis.h"
#include "collection/AnalisisFichero.h"
#include "collection/Muestras.h"
#include "search/CMotorBusqueda.h"
#include "settings/COpciones.h"

namespace {

constexpr int kLado = 120;
// Shared by registration and request: a different sigma on either side could give different
// points, and 100 would no longer be certain.
constexpr float kSigma = 2.0f;

class ModeloImagenTest : public PruebaPorMotor {
protected:
    void SetUp() override {
        PruebaPorMotor::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        ajustes.ValoresPorDefecto();
        ajustes.motor = MotorBusqueda::Sql;
        ajustes.guardarUmbralizada = ajustes.guardarContorno = ajustes.guardarGrafica = 0;
        std::string plantilla =
            (std::filesystem::temp_directory_path() / "trazalia-muestras-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, hence the mutable string; each run
        // gets a folder of its own.
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        carpeta = plantilla;
        rutas = GenerarMuestras(carpeta.string(), 7, kLado);
        ASSERT_EQ(rutas.size(), 7u);
        for (const std::string& ruta : rutas) Registrar(ruta);
        // A row from before the search, which lets the failed analysis test see that Resultado was
        // not emptied.
        base.db.ExecuteSQL("INSERT INTO Resultado VALUES ('previo', 1, 1)");
    }

    void TearDown() override {
        // With an error code remove_all doesn't throw on a file system error, and an empty path,
        // left by a skipped SetUp, removes nothing.
        std::error_code error;
        std::filesystem::remove_all(carpeta, error);
    }

    // What registration stores: the points of the analysis at the group's sigma.
    void Registrar(const std::string& ruta) {
        const DescripcionImagen imagen = AnalizarFichero(ruta, kSigma, ajustes);
        ASSERT_EQ(imagen.codigo, kAnalisisCorrecto) << ruta;
        std::vector<PuntoPrueba> puntos;
        for (const PuntoCaracteristico& p : imagen.puntos) {
            puntos.push_back({p.curvatura, p.signo, p.distancia, p.distanciaReal});
        }
        base.Imagen(ruta, "muestras", puntos);
    }

    // A front end holding sample `numero` loaded as the example.
    void Cargar(int numero) {
        auto ejemplo = std::make_shared<CAnalisis>();
        std::string ancho, alto;
        // The size comes back as text, so success is asserted before stoi reads it.
        ASSERT_EQ(ejemplo->Cargar(rutas[numero], ancho, alto), kAnalisisCorrecto);
        frente.peticion.modelo =
            EjemploConsulta{std::move(ejemplo), rutas[numero], std::stoi(ancho), std::stoi(alto)};
        frente.peticion.sigma = kSigma;
    }

    COpciones ajustes = AjustesSql();
    CFrenteGrabador frente;
    std::filesystem::path carpeta;
    std::vector<std::string> rutas;
};

TEST_P(ModeloImagenTest, UnaImagenRegistradaSeEncuentraASiMismaAl100CadaVez) {
    Cargar(0);
    // The second round, with a new engine on the same database, shows that the first left nothing
    // behind that changes the result.
    for (int vez = 0; vez < 2; ++vez) {
        CMotorBusqueda motor(base.db, ajustes, frente);
        ASSERT_TRUE(motor.Buscar());
        motor.VaciarTablasTrabajo();
        EXPECT_TRUE(frente.mensajes.empty());
        EXPECT_EQ(base.Parecido(rutas[0]), 100) << "búsqueda " << vez;
    }
}

TEST_P(ModeloImagenTest, ComoPatronTambienSeEncuentraAl100) {
    Cargar(1);
    frente.peticion.tipo = TipoBusqueda::Patron;
    CMotorBusqueda motor(base.db, ajustes, frente);
    ASSERT_TRUE(motor.Buscar());
    EXPECT_EQ(base.Parecido(rutas[1]), 100);
}

TEST_P(ModeloImagenTest, UnAnalisisFallidoMuestraSuMensajeYNoEjecutaNada) {
    const struct {
        std::shared_ptr<const CAnalisis> ejemplo;
        AnalysisResult codigo;
    } casos[] = {
        {nullptr, kFicheroNoSeAbre},                          // no example captured
        {std::make_shared<const CAnalisis>(), kNoEsGris256},  // nothing loaded into it
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(MensajeAnalisis(caso.codigo));
        Cargar(0);
        // Only the analysis is replaced; path, size and sigma stay valid, so the message can come
        // from nothing else.
        std::get<EjemploConsulta>(frente.peticion.modelo).analisis = caso.ejemplo;
        frente.mensajes.clear();
        CMotorBusqueda motor(base.db, ajustes, frente);
        // Buscar returns true here too: the failure reaches the caller as a message, not through
        // the return value.
        ASSERT_TRUE(motor.Buscar());
        ASSERT_EQ(frente.mensajes.size(), 1u);
        EXPECT_EQ(frente.mensajes[0].texto, MensajeAnalisis(caso.codigo));
        EXPECT_EQ(frente.mensajes[0].icono, IconoMensaje::Stop);
        EXPECT_TRUE(frente.estados.empty());
        EXPECT_EQ(motor.Candidatos(), nullptr);
        ASSERT_EQ(base.Resultado().size(), 1u);
    }
}

TRAZALIA_POR_MOTOR(ModeloImagenTest);

}  // namespace

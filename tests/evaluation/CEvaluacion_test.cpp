// An evaluation of a tiny labelled set through the whole search: figures
// worked out by hand, and nothing left behind when it ends well, fails or is
// cancelled, in a scratch collection or in a temporary group of the user's.

#include "evaluation/CEvaluacion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "collection/CRegistro.h"
#include "collection/Grupos.h"
#include "session/CSesion.h"
#include "tests/evaluation/ConjuntoDibujado.h"
#include "tests/support/ValorOperacion.h"

namespace {

namespace fs = std::filesystem;

using prueba::CConjuntoDibujado;
using prueba::CifrasAMano;

void ComprobarCifras(const Cifras& c, const CifrasAMano& e) {
    EXPECT_EQ(c.imagenes, e.imagenes);
    EXPECT_EQ(c.rechazadas, e.rechazadas);
    EXPECT_NEAR(c.precision5, e.p5, 1e-12);
    EXPECT_NEAR(c.ojoDeBuey, e.ojo, 1e-12);
    EXPECT_NEAR(c.map, e.map, 1e-12);
    ASSERT_TRUE(c.medianaMs && c.p95Ms);
    EXPECT_LE(*c.medianaMs, *c.p95Ms);
}

void ComprobarInforme(const InformeSigma& informe, double sigma) {
    EXPECT_EQ(informe.sigma, sigma);
    ASSERT_EQ(informe.clases.size(), 3u);
    ComprobarCifras(informe.clases[0], prueba::kCifrasOtra);
    ComprobarCifras(informe.clases[1], prueba::kCifrasEle);
    ComprobarCifras(informe.clases[2], prueba::kCifrasOtra);
    ComprobarCifras(informe.total, prueba::kCifrasTotal);
    EXPECT_EQ(informe.total.rechazosPorCodigo, (std::map<int, int>{{prueba::kCodigoVacia, 1}}));
    ASSERT_EQ(informe.rechazos.size(), 1u);
    EXPECT_EQ(informe.rechazos[0].imagen, prueba::kIndiceVacia);
    EXPECT_EQ(informe.rechazos[0].codigo, prueba::kCodigoVacia);
}

// The set as the evaluation reads it.
ConjuntoEvaluacion Leer(const CConjuntoDibujado& dibujado) {
    return std::get<ConjuntoEvaluacion>(LeerConjuntoEvaluacion(dibujado.Clases()));
}

// The settings ask for every view, into the evaluation's temporary folder:
// that folder found empty afterwards shows that none was written either.
COpciones AjustesPrueba(const CConjuntoDibujado& dibujado) {
    auto ajustes = OpcionesPrueba(dibujado.Temporal() + "/vistas", true);
    ajustes.margenMayor = ajustes.margenMenor = 1;
    return ajustes;
}

using AlAvanzar = std::function<void(CEvaluacion&, const AvanceEvaluacion&)>;

ResultadoEvaluacion Evaluar(const CConjuntoDibujado& dibujado, ODatabase* coleccion,
                            std::vector<double> sigmas, const AlAvanzar& alAvanzar = {}) {
    OpcionesEvaluacion opciones;
    opciones.sigmas = std::move(sigmas);
    opciones.trabajos = 2;
    opciones.carpetaTemporal = dibujado.Temporal();
    const ConjuntoEvaluacion conjunto = Leer(dibujado);
    CEvaluacion evaluacion(conjunto, AjustesPrueba(dibujado), opciones, coleccion);
    return evaluacion.Ejecutar([&](const AvanceEvaluacion& a) {
        if (alAvanzar) alAvanzar(evaluacion, a);
    });
}

// What stops an evaluation midway: Ctrl-C during the registration or the
// queries, or an image that vanished before its query (last: it deletes a
// picture of the set).
struct Interrupcion {
    const char* nombre;
    FaseEvaluacion fase;
    bool cancelar;
};
constexpr Interrupcion kInterrupciones[] = {
    {"cancelada al registrar", FaseEvaluacion::Registro, true},
    {"cancelada al consultar", FaseEvaluacion::Consultas, true},
    {"fallida", FaseEvaluacion::Registro, false},
};

// Acts once, at the first progress of the phase; a failure deletes a cross
// once every image is registered, so that its query cannot load it.
AlAvanzar Interrumpir(const Interrupcion& i, const CConjuntoDibujado& conjunto) {
    return [&i, &conjunto, hecho = false](CEvaluacion& e, const AvanceEvaluacion& a) mutable {
        if (hecho || a.fase != i.fase || (!i.cancelar && a.hechos < a.total)) return;
        hecho = true;
        if (i.cancelar) e.Cancelar();
        if (!i.cancelar) fs::remove(conjunto.Clases() + "/cruz/cruz_1.bmp");
    };
}

void ComprobarInterrumpida(const ResultadoEvaluacion& r, const Interrupcion& i) {
    EXPECT_EQ(r.cancelada, i.cancelar) << i.nombre;
    EXPECT_EQ(r.fallo.has_value(), !i.cancelar) << i.nombre;
    if (r.fallo) {
        EXPECT_NE(r.fallo->mensaje.texto.find("cruz_1.bmp"), std::string::npos)
            << r.fallo->mensaje.texto;
        // The example could not be loaded: not the database's failure.
        EXPECT_EQ(r.fallo->causa, CausaFallo::Analisis) << i.nombre;
        EXPECT_FALSE(r.fallo->falloDeLaBase) << i.nombre;
    }
}

TEST(EvaluacionTemporal, CifrasAManoYNadaQuedaDespues) {
    CConjuntoDibujado conjunto;
    const auto resultado = Evaluar(conjunto, nullptr, {2.0, 1.5});
    ASSERT_FALSE(resultado.fallo) << resultado.fallo->mensaje.texto;
    ASSERT_EQ(resultado.informes.size(), 2u);
    ComprobarInforme(resultado.informes[0], 2.0);
    ComprobarInforme(resultado.informes[1], 1.5);
    EXPECT_TRUE(conjunto.TemporalVacia());
}

TEST(EvaluacionTemporal, InterrumpidaNoDejaNada) {
    for (const auto& i : kInterrupciones) {
        CConjuntoDibujado conjunto;
        ComprobarInterrumpida(Evaluar(conjunto, nullptr, {2.0}, Interrumpir(i, conjunto)), i);
        EXPECT_TRUE(conjunto.TemporalVacia()) << i.nombre;
    }
}

// In the user's own collection, which already holds one of the images: the
// same figures, and the collection ends as it was.
class EvaluacionEnColeccionTest : public ColeccionTest {
protected:
    void SetUp() override {
        ColeccionTest::SetUp();
        if (IsSkipped()) return;
        COpciones conexion;
        conexion.baseDatos = base_->Nombre();
        conexion.usuario = base_->Usuario();
        conexion.contrasena = base_->Contrasena();
        ASSERT_FALSE(sesion_.Abrir(conexion).has_value());
        ASSERT_FALSE(AnadirGrupo(Bd(), "Mio", "2").has_value());
        const auto opciones = OpcionesPrueba(dibujado_.Temporal() + "/vistas", false);
        CRegistro registro(Bd(), opciones, "Mio");
        ASSERT_EQ(registro.Registrar(dibujado_.Clases() + "/cruz/cruz_1.bmp").estado,
                  EstadoRegistro::Registrada);
    }
    void ComprobarComoEstaba(const char* caso) {
        EXPECT_EQ(Valor(ListarGrupos(Bd())), std::vector<std::string>{"Mio"}) << caso;
        EXPECT_EQ(Contar("Imagen"), 1) << caso;
        EXPECT_TRUE(dibujado_.TemporalVacia()) << caso;
    }
    CConjuntoDibujado dibujado_;
    CSesion sesion_;
};

TEST_P(EvaluacionEnColeccionTest, CifrasAManoYLaColeccionQuedaComoEstaba) {
    const auto resultado = Evaluar(dibujado_, &sesion_.Bd(), {2.0, 1.5});
    ASSERT_FALSE(resultado.fallo) << resultado.fallo->mensaje.texto;
    ASSERT_EQ(resultado.informes.size(), 2u);
    ComprobarInforme(resultado.informes[0], 2.0);
    ComprobarInforme(resultado.informes[1], 1.5);
    ComprobarComoEstaba("terminada");
}

TEST_P(EvaluacionEnColeccionTest, InterrumpidaLaColeccionQuedaComoEstaba) {
    for (const auto& i : kInterrupciones) {
        const auto resultado = Evaluar(dibujado_, &sesion_.Bd(), {2.0}, Interrumpir(i, dibujado_));
        ComprobarInterrumpida(resultado, i);
        ComprobarComoEstaba(i.nombre);
    }
}

TRAZALIA_EN_CADA_BACKEND(EvaluacionEnColeccionTest);

}  // namespace

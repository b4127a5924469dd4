// The tuning of a labelled set's settings: the space it tries, the halves it
// tunes and measures on, figures equal to evaluar's for the same settings,
// and a run that ends with held-out figures, or is stopped with the best so far.

#include "evaluation/CAjuste.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "collection/Muestras.h"
#include "tests/evaluation/ConjuntoDibujado.h"

namespace {

namespace fs = std::filesystem;

TEST(EspacioAjustesTest, LasVecinasQuedanEnRango) {
    COpciones opciones = OpcionesPrueba("", false);
    const Combinacion base = CombinacionDe(opciones, 3.0);  // margins 5/5: none goes to 6
    const auto vecinas = Vecinas(base);
    EXPECT_EQ(vecinas.size(), 12u);  // 14 steps, the two margins' upward ones out of range
    for (const Combinacion& v : vecinas) {
        EXPECT_NE(v, base);
        EXPECT_LE(v.busqueda.margenMayor, 5);
        EXPECT_LE(v.busqueda.margenMenor, 5);
    }
    EXPECT_EQ(RejillaAnalisis(base).size(), 45u);
    EXPECT_EQ(RejillaBusqueda().size(), 27u);
}

TEST(EspacioAjustesTest, OrdenesQueLaUsan) {
    Combinacion c;
    c.analisis = {2.5, {5, 2, 50, 5, 7}};
    c.busqueda = {TipoAjuste::Rotacion, 2, 1, 0};
    EXPECT_EQ(ArgumentosGrupo(c.analisis),
              "2.50 --umbral-inferior 5 --umbral-superior 7 --max-puntos 50 --margen-umbral 5 "
              "--num-vecinos 2");
    EXPECT_EQ(ArgumentosBusqueda(c.busqueda),
              "--rotacion --margen-mayor 2 --margen-menor 1 --penalizacion 0");
    c.busqueda.tipo = TipoAjuste::Fases;
    EXPECT_EQ(ArgumentosBusqueda(c.busqueda), "--margen-mayor 2 --margen-menor 1 --penalizacion 0");
}

ConjuntoEvaluacion Conjunto(std::vector<int> claseDe) {
    ConjuntoEvaluacion c;
    for (int clase : claseDe) {
        if (clase >= static_cast<int>(c.clases.size())) c.clases.push_back(std::to_string(clase));
        c.ficheros.push_back("f" + std::to_string(c.ficheros.size()));
        c.claseDe.push_back(clase);
    }
    return c;
}

TEST(MitadesTest, UnaImagenACadaMitadEnCadaClase) {
    EXPECT_EQ(MitadesDe(Conjunto({0, 0, 0, 0, 0, 1, 1, 1, 1})),
              (std::vector<int>{0, 1, 0, 1, 0, 0, 1, 0, 1}));
    EXPECT_FALSE(MotivoSinAjuste(Conjunto({0, 0, 0, 0, 1, 1, 1, 1})).has_value());
    const auto motivo = MotivoSinAjuste(Conjunto({0, 0, 0, 0, 1, 1, 1}));
    ASSERT_TRUE(motivo.has_value());
    EXPECT_NE(motivo->find("«1» tiene 3 imágenes"), std::string::npos) << *motivo;
}

// The queries search with the points of the registration's analysis instead
// of analysing the example again: the figures are those of evaluar, which
// searches as buscar imagen does (worked out by hand in ConjuntoDibujado.h).
TEST(BancoAjusteTest, LasCifrasDeEvaluarParaLaMismaCombinacion) {
    prueba::CConjuntoDibujado dibujado;
    const auto conjunto = std::get<ConjuntoEvaluacion>(LeerConjuntoEvaluacion(dibujado.Clases()));
    COpciones ajustes = OpcionesPrueba("", false);
    ajustes.margenMayor = ajustes.margenMenor = 1;
    CBancoAjuste banco(conjunto, ajustes, 2);
    ASSERT_FALSE(banco.Abrir(dibujado.Temporal()).has_value());
    for (double sigma : {2.0, 1.5}) {
        const Medida* medida = banco.Medir(CombinacionDe(ajustes, sigma), Parte::Todas);
        ASSERT_NE(medida, nullptr) << (banco.Fallo() ? banco.Fallo()->mensaje.texto : "");
        const Cifras& c = medida->cifras;
        EXPECT_EQ(c.imagenes, prueba::kCifrasTotal.imagenes);
        EXPECT_EQ(c.rechazadas, prueba::kCifrasTotal.rechazadas);
        EXPECT_NEAR(c.precision5, prueba::kCifrasTotal.p5, 1e-12);
        EXPECT_NEAR(c.ojoDeBuey, prueba::kCifrasTotal.ojo, 1e-12);
        EXPECT_NEAR(c.map, prueba::kCifrasTotal.map, 1e-12);
    }
}

// Six families of four samples: each half holds two of each.
class AjusteTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int n = 0; n < 24; ++n) {
            const fs::path clase = fs::path(carpeta_ / "clases") / std::to_string(n % 6);
            fs::create_directories(clase);
            ASSERT_TRUE(EscribirBmpGris((clase / (std::to_string(n) + ".bmp")).string(), 96, 96,
                                        DibujarMuestra(n, 96)));
        }
        fs::create_directories(carpeta_ / "tmp");
        conjunto_ = std::get<ConjuntoEvaluacion>(LeerConjuntoEvaluacion(carpeta_ / "clases"));
    }
    ResultadoAjuste Ajustar(int pararTras = -1) {
        OpcionesAjuste opciones;
        opciones.trabajos = 2;
        opciones.carpetaTemporal = carpeta_ / "tmp";
        CAjuste ajuste(conjunto_, OpcionesPrueba("", false), opciones);
        return ajuste.Ejecutar([&](const AvanceAjuste& a) {
            EXPECT_LE(a.hechas, a.total);
            if (a.hechas == pararTras) ajuste.Cancelar();
        });
    }

    CCarpetaTemporal carpeta_;
    ConjuntoEvaluacion conjunto_;
};

TEST_F(AjusteTest, CadaMitadAjustaYLaOtraMide) {
    const ResultadoAjuste r = Ajustar();
    ASSERT_FALSE(r.fallo) << r.fallo->mensaje.texto;
    EXPECT_FALSE(r.cancelada);
    ASSERT_EQ(r.pliegues.size(), 2u);
    ASSERT_TRUE(r.ajustadaValidada && r.porOmisionValidada && r.ganadora && r.ganadoraTodas);
    EXPECT_EQ(r.ajustadaValidada->imagenes, 24);
    EXPECT_EQ(r.porClaseAjustada.size(), 6u);
    for (const PliegueAjuste& p : r.pliegues) {
        // Tuned on its half, the winner is at least as good there as the default.
        const auto porOmision = std::find_if(r.filas.begin(), r.filas.end(), [&](const auto& f) {
            return f.combinacion == r.porOmision;
        });
        ASSERT_NE(porOmision, r.filas.end());
        const int mitad = &p - &r.pliegues[0];
        EXPECT_GE(p.enSuMitad.map, porOmision->cifras[mitad]->map);
    }
    EXPECT_TRUE(r.ganadora == r.pliegues[0].mejor || r.ganadora == r.pliegues[1].mejor);
    EXPECT_GT(r.filas.size(), 100u);
    EXPECT_TRUE(fs::is_empty(carpeta_ / "tmp"));
}

TEST_F(AjusteTest, DetenidoDaLaMejorHastaAhora) {
    const ResultadoAjuste r = Ajustar(10);
    EXPECT_TRUE(r.cancelada);
    EXPECT_FALSE(r.fallo);
    EXPECT_TRUE(r.pliegues.empty());
    EXPECT_EQ(r.filas.size(), 5u);  // ten measures, each combination on both halves
    ASSERT_TRUE(r.ganadora.has_value());
    EXPECT_TRUE(fs::is_empty(carpeta_ / "tmp"));
}

}  // namespace

// trazalia-cli on a collection named by a primary and two hot standbys
// (scripts/pg-cluster; skipped without it): bd estado names each role's
// server, and with the primary stopped a search still lists while a write
// exits with the database's status and says the primary does not answer.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "EjecutarOrden.h"
#include "cli/EstadosSalida.h"
#include "tests/db/support/ClusterPrueba.h"
#include "tests/support/CCarpetaTemporal.h"

namespace {

class ReplicasCliTest : public cluster::PruebaCluster {
protected:
    void SetUp() override {
        PruebaCluster::SetUp();
        if (IsSkipped()) return;
        setenv("TRAZALIA_DB_NAME", cluster::Conexion().c_str(), 1);
        setenv("TRAZALIA_DB_PASSWORD", cluster::Contrasena().c_str(), 1);
        // One group per test: both tests may run in one process.
        grupo_ = "Cli " + std::to_string(getpid()) + " " +
                 testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_EQ(Cli("grupo anadir '" + grupo_ + "' 3").estado, kSalidaBien);
        ASSERT_EQ(Cli("demo --carpeta-evaluacion " + carpeta_.string()).estado, kSalidaBien);
        const auto registro = Cli("imagen anadir '" + grupo_ + "' " + carpeta_.string() +
                                  " --recursivo --sin-vistas");
        // One of the samples has no characteristic points and is refused.
        ASSERT_EQ(registro.estado, kSalidaFallo) << registro.err;
        ASSERT_NE((registro.out + registro.err).find("Registradas: 35 de 36"), std::string::npos)
            << registro.out << registro.err;
    }

    void TearDown() override {
        if (!IsSkipped()) EXPECT_TRUE(cluster::ReanudarCluster());
    }

    prueba::Salida Cli(const std::string& orden) {
        const CCarpetaTemporal carpeta("replicas-cli");
        return prueba::EjecutarOrden(TRAZALIA_CLI " " + orden + " </dev/null",
                                     carpeta / "stderr.txt");
    }

    prueba::Salida BuscarCruz() {
        return Cli("buscar datos --grupo '" + grupo_ +
                   "' --punto 50,+,25 --punto 30,-,25 --punto 50,+,50 --primeros 0");
    }

    std::string grupo_;
    // The silhouettes of this run: a path is registered once per collection.
    CCarpetaTemporal temporal_{"replicas"};
    const std::filesystem::path carpeta_ = temporal_.Ruta();
};

TEST_F(ReplicasCliTest, EstadoNombraElPrincipalYLaReplicaConSuRetraso) {
    const auto salida = Cli("bd estado");
    EXPECT_EQ(salida.estado, kSalidaBien) << salida.err;
    const auto puertos = cluster::Puertos();
    EXPECT_EQ(salida.out.rfind("Escrituras: 127.0.0.1:" + puertos[0] + "\n", 0), 0u) << salida.out;
    EXPECT_NE(salida.out.find("\nBúsquedas: 127.0.0.1:"), std::string::npos) << salida.out;
    EXPECT_NE(salida.out.find("(réplica; retraso de aplicación: "), std::string::npos)
        << salida.out;
}

TEST_F(ReplicasCliTest, SinElPrincipalSeBuscaYEscribirFallaConSuMotivo) {
    const auto antes = BuscarCruz();
    ASSERT_EQ(antes.estado, kSalidaBien) << antes.err;
    ASSERT_TRUE(cluster::Parar("primario"));

    const auto despues = BuscarCruz();
    EXPECT_EQ(despues.estado, kSalidaBien) << despues.err;
    EXPECT_EQ(despues.out, antes.out);
    const auto estado = Cli("bd estado");
    EXPECT_EQ(estado.out.rfind("Escrituras: ninguno: la base de datos principal no responde.\n", 0),
              0u)
        << estado.out;
    const auto escritura = Cli("grupo anadir 'Otro " + grupo_ + "' 2");
    EXPECT_EQ(escritura.estado, kSalidaBaseDatos);
    EXPECT_NE(escritura.err.find("la base de datos principal no responde"), std::string::npos)
        << escritura.err;
    EXPECT_EQ(Cli("grupo listar").out.find("Otro " + grupo_), std::string::npos);
}

}  // namespace

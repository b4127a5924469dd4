#pragma once
// The cluster of a primary and two hot standbys that scripts/pg-cluster
// starts for the replica tests: its multi-host string, its servers' ports,
// and the command that stops and starts them (TRAZALIA_TEST_PG_CLUSTER,
// _PASSWORD and _CTL). Tests that stop servers hold the CTest resource
// pg_cluster and call ReanudarCluster at the end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cluster {

// Empty when the cluster is not running: the test should skip.
std::string Conexion();
std::string Contrasena();
// A keyword string for the one server on `puerto`.
std::string SoloServidor(const std::string& puerto);
// The ports of the primary and the two standbys.
std::vector<std::string> Puertos();
// "primario", "replica1" or "replica2": the server on `puerto`.
std::string NombreServidor(const std::string& puerto);
// Gives the cluster's database Trazalia's tables unless it has them, so that
// the suites using it may run in any order. False when it cannot.
bool ConEsquema();
// Stops a server at once, like a crash. False when it could not be stopped.
bool Parar(const std::string& nombre);
// Starts every stopped server and waits until both standbys stream from the
// primary again. False when they do not within 30 s.
bool ReanudarCluster();

// The fixture of the replica suites: skipped without the cluster, whose
// database has Trazalia's tables once the suite starts. A derived SetUp calls
// this one first and returns when IsSkipped().
class PruebaCluster : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!Conexion().empty()) ConEsquema();
    }
    void SetUp() override {
        if (Conexion().empty()) GTEST_SKIP() << "sin TRAZALIA_TEST_PG_CLUSTER (scripts/pg-cluster)";
    }
};

}  // namespace cluster

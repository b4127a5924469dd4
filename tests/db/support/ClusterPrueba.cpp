/*
 * Controls the replica cluster for tests and reports how to reach it, taking everything from
 * environment variables on each call. Servers are stopped and started by an external command;
 * recovery is then confirmed by polling the primary through SQL, because a start command that
 * returns does not prove that replication has resumed.
 */
#include "tests/db/support/ClusterPrueba.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "db/ODatabase.h"
#include "db/ODynaset.h"

namespace cluster {

namespace {

std::string Variable(const char* nombre) {
    const char* valor = std::getenv(nombre);
    return valor ? valor : "";
}

// Success means exit status 0; the command's error output is discarded.
bool Control(const std::string& orden, const std::string& nombre) {
    const std::string linea =
        Variable("TRAZALIA_TEST_PG_CLUSTER_CTL") + " " + orden + " " + nombre + " 2>/dev/null";
    return std::system(linea.c_str()) == 0;
}

int Transmitiendo(ODatabase& primario) {
    ODynaset n;
    int enMarcha = 0;
    n.Open(primario, "SELECT Count(*) AS n FROM pg_stat_replication WHERE state = 'streaming'");
    n.GetFieldValue("n", &enMarcha);
    return enMarcha;
}

}  // namespace

std::string Conexion() { return Variable("TRAZALIA_TEST_PG_CLUSTER"); }

std::string Contrasena() { return Variable("TRAZALIA_TEST_PG_CLUSTER_PASSWORD"); }

// The password is left out; it goes to Open separately.
std::string SoloServidor(const std::string& puerto) {
    return "host=127.0.0.1 port=" + puerto + " dbname=trazalia_test user=trazalia";
}

std::vector<std::string> Puertos() {
    const std::string texto = Conexion();
    // REQUIRES: the connection string contains "port=", whose 5 characters are skipped here. If no
    // space follows the list, substr runs to the end of the string.
    const auto inicio = texto.find("port=") + 5;
    const std::string lista = texto.substr(inicio, texto.find(' ', inicio) - inicio);
    std::vector<std::string> puertos;
    // For "5433,5434,5435" p takes 0, 5 and 10; the last q is the size, 14, so p becomes 15 and
    // the loop ends.
    for (std::size_t p = 0, q; p <= lista.size(); p = q + 1) {
        q = lista.find(',', p);
        if (q == std::string::npos) q = lista.size();
        puertos.push_back(lista.substr(p, q - p));
    }
    return puertos;
}

// Relies on the order of the port list: primary first, then the two standbys. A port not in the
// list also gives "primario".
std::string NombreServidor(const std::string& puerto) {
    const auto puertos = Puertos();
    if (puerto == puertos[1]) return "replica1";
    if (puerto == puertos[2]) return "replica2";
    return "primario";
}

bool Parar(const std::string& nombre) { return Control("parar", nombre); }

bool ReanudarCluster() {
    // Starting a server that runs fails, and changes nothing.
    for (const char* nombre : {"primario", "replica1", "replica2"}) Control("arrancar", nombre);
    ODatabase primario;
    if (primario.Open(SoloServidor(Puertos()[0]), "", Contrasena()) != 0) return false;
    // 600 waits of 50 ms make the 30 s, plus the time the queries take.
    for (int i = 0; i < 600; ++i) {
        if (Transmitiendo(primario) == 2) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace cluster

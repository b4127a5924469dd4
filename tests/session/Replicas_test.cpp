// A collection named by a primary and two hot standbys (scripts/pg-cluster,
// TRAZALIA_TEST_PG_CLUSTER; skipped without it): searches read on a standby,
// registrations go to the primary, a session's next search sees its own
// registration, a search whose standby is lost runs again elsewhere, and
// with the primary stopped searches go on while writes fail and write nothing.
// The tests stop and start the cluster's servers: they run one at a time,
// each leaving every server running again.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "collection/EscrituraImagen.h"
#include "collection/Grupos.h"
#include "db/EstadoRoles.h"
#include "db/ODynaset.h"
#include "db/postgresql/CRolBusquedaPostgresql.h"
#include "search/Buscar.h"
#include "session/CSesion.h"
#include "settings/COpciones.h"
#include "tests/db/support/ClusterPrueba.h"

namespace {

std::string Puerto(const std::string& servidor) { return servidor.substr(servidor.rfind(':') + 1); }

void Parar(const std::string& nombre) { ASSERT_TRUE(cluster::Parar(nombre)) << nombre; }

COpciones Cluster() {
    COpciones o;
    o.baseDatos = cluster::Conexion();
    o.contrasena = cluster::Contrasena();
    return o;
}

EstadoRol Rol(ODatabase& db, const std::string& nombre) {
    for (const EstadoRol& rol : EstadoRoles(db))
        if (rol.rol == nombre) return rol;
    return {};
}

// An image of two points whose search by the same points scores it 100 %.
DescripcionImagen DosPuntos(int curvatura) {
    DescripcionImagen d;
    d.numPuntos = 2;
    d.longitud = 100;
    d.puntos = {{0, 0, 0, curvatura, 0, 50, 50, 0, 0}, {0, 0, 50, 10, 1, 50, 50, 0, 0}};
    return d;
}

PeticionBusqueda PorDatos(const std::string& grupo, int curvatura) {
    PeticionBusqueda p;
    p.grupo = grupo;
    p.modelo = std::vector<PuntoConsulta>{{curvatura, 0, 50}, {10, 1, 50}};
    return p;
}

std::vector<std::string> Nombres(const ResultadoBusqueda& r) {
    std::vector<std::string> nombres;
    for (const ResultadoImagen& slot : r.candidatos)
        if (!slot.Nombre.empty()) nombres.push_back(slot.Nombre);
    return nombres;
}

bool Contiene(const std::vector<std::string>& lista, const std::string& nombre) {
    return std::find(lista.begin(), lista.end(), nombre) != lista.end();
}

// Calls alEmpezar at the search's first progress report.
class CAvancePrueba : public CAvance {
public:
    std::function<void()> alEmpezar;
    std::vector<std::string> estados;
    void Progreso(int, bool) override {
        if (alEmpezar) std::exchange(alEmpezar, nullptr)();
    }
    void Estado(const std::string& texto) override { estados.push_back(texto); }
};

class ReplicasTest : public cluster::PruebaCluster {
protected:
    void SetUp() override {
        PruebaCluster::SetUp();
        if (IsSkipped()) return;
        const auto fallo = sesion.Abrir(Cluster());
        ASSERT_FALSE(fallo) << fallo->mensaje.texto;
        grupo = std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + " " +
                std::to_string(::getpid());
        ASSERT_FALSE(AnadirGrupo(sesion.Bd(), grupo, "3"));
    }

    // Every server runs again and both standbys stream from the primary.
    void TearDown() override {
        if (IsSkipped()) return;
        sesion.Cerrar();
        EXPECT_TRUE(cluster::ReanudarCluster())
            << "las réplicas no han vuelto a seguir al principal";
    }

    ResultadoBusqueda BuscarBien(CSesion& s, const PeticionBusqueda& p, CAvance& avance) {
        auto desenlace = Buscar(s.Bd(), p, avance);
        if (const auto* fallo = std::get_if<FalloBusqueda>(&desenlace)) {
            ADD_FAILURE() << fallo->mensaje.texto;
            return {};
        }
        return std::get<ResultadoBusqueda>(desenlace);
    }

    void Registrar(CSesion& s, const std::string& nombre, int curvatura) {
        const ResultadoEscritura r = EscribirImagen(s.Bd(), nombre, grupo, DosPuntos(curvatura));
        ASSERT_EQ(r.estado, EstadoEscritura::Escrita) << r.error;
    }

    int ImagenesEn(const std::string& puerto) {
        ODatabase db;
        if (db.Open(cluster::SoloServidor(puerto), "", cluster::Contrasena()) != 0) return -1;
        db.GetParameters().Add("GRUPO", grupo);
        ODynaset n;
        int imagenes = -1;
        n.Open(db, "SELECT Count(*) AS n FROM Imagen WHERE GrNombre = :GRUPO");
        n.GetFieldValue("n", &imagenes);
        return imagenes;
    }

    // An image path of this run's own: paths are unique in the collection.
    static std::string Ruta(const std::string& nombre) {
        return "/r/" + std::to_string(::getpid()) + "/" + nombre + ".bmp";
    }

    CSesion sesion;
    std::string grupo;
    CAvance avance;
};

TEST_F(ReplicasTest, LasBusquedasLeenEnUnaReplicaYLosRegistrosVanAlPrincipal) {
    const auto puertos = cluster::Puertos();
    const EstadoRol escrituras = Rol(sesion.Bd(), "Escrituras");
    EXPECT_EQ(Puerto(escrituras.servidor), puertos[0]);
    EXPECT_FALSE(escrituras.replica);
    Registrar(sesion, Ruta("a"), 40);
    EXPECT_EQ(ImagenesEn(puertos[0]), 1);

    // The first search waits for the standby to replay the registration (or,
    // on a slow machine, runs on the primary); the second, after no write, reads
    // on the standby at once.
    EXPECT_EQ(Nombres(BuscarBien(sesion, PorDatos(grupo, 40), avance)),
              std::vector<std::string>{Ruta("a")});
    const ResultadoBusqueda r = BuscarBien(sesion, PorDatos(grupo, 40), avance);
    EXPECT_EQ(Nombres(r), std::vector<std::string>{Ruta("a")});
    EXPECT_TRUE(r.aviso.empty()) << r.aviso;
    // A standby refuses even a temporary Resultado: the list came from the slots.
    EXPECT_FALSE(r.resultadoEscrito);
    const EstadoRol busquedas = Rol(sesion.Bd(), "Búsquedas");
    EXPECT_TRUE(busquedas.replica);
    EXPECT_NE(Puerto(busquedas.servidor), puertos[0]);
    ASSERT_TRUE(busquedas.retrasoBytes.has_value());
    EXPECT_GE(*busquedas.retrasoBytes, 0);
}

// Each registration is searched for at once, by the session that made it.
TEST_F(ReplicasTest, LaSiguienteBusquedaVeLoQueLaSesionAcabaDeRegistrar) {
    for (int i = 0; i < 15; ++i) {
        const std::string nombre = Ruta("ryw" + std::to_string(i));
        Registrar(sesion, nombre, 20 + i);
        const ResultadoBusqueda r = BuscarBien(sesion, PorDatos(grupo, 20 + i), avance);
        EXPECT_TRUE(Contiene(Nombres(r), nombre)) << nombre;
        EXPECT_EQ(Nombres(r).size(), static_cast<std::size_t>(i + 1));
    }
}

// A standby whose replay is paused cannot show the session's registration
// within the bounded wait: that search runs on the primary and says so; once
// replay goes on, the next search is back on the standby.
TEST_F(ReplicasTest, UnaReplicaRetrasadaHaceBuscarEnElPrincipalYLoDice) {
    Registrar(sesion, Ruta("f"), 40);
    BuscarBien(sesion, PorDatos(grupo, 40), avance);
    ODatabase replica;
    const std::string puerto = Puerto(Rol(sesion.Bd(), "Búsquedas").servidor);
    ASSERT_EQ(replica.Open(cluster::SoloServidor(puerto), "", cluster::Contrasena()), 0);
    ASSERT_EQ(replica.ExecuteSQL("SELECT pg_wal_replay_pause()"), 0) << replica.GetErrorText();

    Registrar(sesion, Ruta("g"), 40);
    CAvancePrueba seguido;
    const ResultadoBusqueda enPrincipal = BuscarBien(sesion, PorDatos(grupo, 40), seguido);
    EXPECT_EQ(Nombres(enPrincipal).size(), 2u);
    EXPECT_EQ(enPrincipal.aviso, CRolBusquedaPostgresql::kAvisoPrincipal);
    ASSERT_FALSE(seguido.estados.empty());
    EXPECT_EQ(seguido.estados.back(), CRolBusquedaPostgresql::kAvisoPrincipal);

    // Replay catches up in milliseconds; a machine busy enough to take longer
    // than the wait gets a few more searches.
    ASSERT_EQ(replica.ExecuteSQL("SELECT pg_wal_replay_resume()"), 0) << replica.GetErrorText();
    ResultadoBusqueda enReplica;
    for (int i = 0; i < 10 && (i == 0 || !enReplica.aviso.empty()); ++i)
        enReplica = BuscarBien(sesion, PorDatos(grupo, 40), avance);
    EXPECT_EQ(Nombres(enReplica).size(), 2u);
    EXPECT_TRUE(enReplica.aviso.empty()) << enReplica.aviso;
    EXPECT_FALSE(enReplica.resultadoEscrito);
}

TEST_F(ReplicasTest, UnaBusquedaCuyaReplicaCaeSeRepiteEnOtroServidor) {
    Registrar(sesion, Ruta("b"), 40);
    EXPECT_EQ(Nombres(BuscarBien(sesion, PorDatos(grupo, 40), avance)).size(), 1u);
    // The standby of the session's searches dies while the session holds it.
    const std::string primera = Puerto(Rol(sesion.Bd(), "Búsquedas").servidor);
    Parar(cluster::NombreServidor(primera));
    CAvancePrueba seguido;
    const ResultadoBusqueda r = BuscarBien(sesion, PorDatos(grupo, 40), seguido);
    EXPECT_EQ(Nombres(r), std::vector<std::string>{Ruta("b")});
    EXPECT_EQ(r.aviso.rfind(kAvisoReintento, 0), 0u) << r.aviso;
    const std::string segunda = Puerto(Rol(sesion.Bd(), "Búsquedas").servidor);
    EXPECT_NE(segunda, primera);
    // The next one dies during the search itself.
    CAvancePrueba cortado;
    cortado.alEmpezar = [&] { Parar(cluster::NombreServidor(segunda)); };
    const ResultadoBusqueda otra = BuscarBien(sesion, PorDatos(grupo, 40), cortado);
    EXPECT_EQ(Nombres(otra), std::vector<std::string>{Ruta("b")});
}

TEST_F(ReplicasTest, SinNingunServidorLaBusquedaDiceQueSePerdioLaConexion) {
    Registrar(sesion, Ruta("c"), 40);
    BuscarBien(sesion, PorDatos(grupo, 40), avance);
    for (const char* nombre : {"replica1", "replica2", "primario"}) Parar(nombre);
    const auto desenlace = Buscar(sesion.Bd(), PorDatos(grupo, 40), avance);
    const auto* fallo = std::get_if<FalloBusqueda>(&desenlace);
    ASSERT_NE(fallo, nullptr);
    EXPECT_TRUE(fallo->falloDeLaBase);
    EXPECT_NE(fallo->mensaje.texto.find("Se ha perdido la conexión"), std::string::npos)
        << fallo->mensaje.texto;
}

TEST_F(ReplicasTest, ConElPrincipalParadoSeBuscaPeroNoSeEscribeNada) {
    Registrar(sesion, Ruta("d"), 40);
    EXPECT_EQ(Nombres(BuscarBien(sesion, PorDatos(grupo, 40), avance)).size(), 1u);
    Parar("primario");
    const auto comprobar = [&](CSesion& s) {
        const ResultadoBusqueda r = BuscarBien(s, PorDatos(grupo, 40), avance);
        EXPECT_EQ(Nombres(r), std::vector<std::string>{Ruta("d")});
        const ResultadoEscritura escrita = EscribirImagen(s.Bd(), Ruta("e"), grupo, DosPuntos(30));
        EXPECT_EQ(escrita.estado, EstadoEscritura::Fallo);
        EXPECT_NE(escrita.error.find("la base de datos principal no responde"), std::string::npos)
            << escrita.error;
        EXPECT_NE(s.Bd().ExecuteSQL("UPDATE Grupo SET Sigma = 2 WHERE 1 = 0"), 0);
        EXPECT_EQ(s.Bd().ErrorNumber(), ODatabase::kErrorSinPrincipal);
        EXPECT_NE(s.Bd().ExplicarError().find("la base de datos principal no responde"),
                  std::string::npos)
            << s.Bd().ExplicarError();
        EXPECT_TRUE(s.Bd().FalloDeLaBase());
    };
    // The session open before the primary stopped, and one opened after it.
    comprobar(sesion);
    CSesion nueva;
    const auto fallo = nueva.Abrir(Cluster());
    ASSERT_FALSE(fallo) << fallo->mensaje.texto;
    comprobar(nueva);
    const EstadoRol escrituras = Rol(nueva.Bd(), "Escrituras");
    EXPECT_TRUE(escrituras.servidor.empty());
    EXPECT_EQ(escrituras.nota, "la base de datos principal no responde");
    for (const std::string& puerto : {cluster::Puertos()[1], cluster::Puertos()[2]})
        EXPECT_EQ(ImagenesEn(puerto), 1);
}

}  // namespace

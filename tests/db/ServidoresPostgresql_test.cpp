// The servers a PostgreSQL connection string names, as the two roles of a
// collection read them: which strings have two roles, the random order of
// the search role's servers, and the text handed back to libpq.

#include "db/postgresql/ServidoresPostgresql.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "db/DestinoBd.h"
#include "db/postgresql/EstadoPostgresql.h"

namespace {

TEST(ServidoresPostgresql, DosPapelesSoloConVariosServidoresYSinAtributosPropios) {
    const struct {
        const char* conexion;
        bool varios;
    } casos[] = {
        {"host=db1 dbname=c", false},
        {"postgresql://db1/c", false},
        {"host=db1,db2,db3 dbname=c", true},
        {"postgresql://db1,db2:5433/c", true},
        {"hostaddr=10.0.0.1,10.0.0.2 dbname=c", true},
        {"host=db1,db2 dbname=c target_session_attrs=any", false},
        {"postgresql://db1,db2/c?target_session_attrs=read-write", false},
    };
    for (const auto& c : casos) {
        const auto opciones = LeerOpcionesConexion(c.conexion);
        ASSERT_TRUE(opciones) << c.conexion;
        EXPECT_EQ(VariosServidores(*opciones), c.varios) << c.conexion;
    }
    EXPECT_FALSE(LeerOpcionesConexion("host='sin cerrar"));
}

// Each host keeps its own port, and a single port stays for all.
TEST(ServidoresPostgresql, BarajarMueveCadaServidorConSuPuerto) {
    std::mt19937 azar(7);
    std::set<std::string> ordenes;
    for (int i = 0; i < 40; ++i) {
        auto opciones = *LeerOpcionesConexion("host=a,b,c port=1,2,3 dbname=c");
        BarajarServidores(opciones, azar);
        ordenes.insert(opciones["host"]);
        for (std::size_t k = 0; k < 5; k += 2)
            EXPECT_EQ(opciones["port"][k] - '1', opciones["host"][k] - 'a') << opciones["host"];
        auto unPuerto = *LeerOpcionesConexion("host=a,b port=5433");
        BarajarServidores(unPuerto, azar);
        EXPECT_EQ(unPuerto["port"], "5433");
    }
    EXPECT_EQ(ordenes.size(), 6u);
}

// The text reads back as the same options and is still taken for PostgreSQL,
// whatever keyword sorts first.
TEST(ServidoresPostgresql, ElTextoEmpiezaPorElServidor) {
    const auto opciones =
        *LeerOpcionesConexion("channel_binding=prefer host=a,b dbname='mi base' user=o'k");
    const std::string texto = TextoDeOpciones(opciones);
    EXPECT_EQ(texto.rfind("host=", 0), 0u) << texto;
    EXPECT_EQ(*LeerOpcionesConexion(texto), opciones);
    EXPECT_EQ(ResolverDestino(texto).tipo, DestinoBd::Tipo::Postgresql);
}

TEST(ServidoresPostgresql, PosicionesDelWal) {
    EXPECT_EQ(PosicionWal("0/0"), 0u);
    EXPECT_EQ(PosicionWal("16/B374D848"), (0x16ull << 32) | 0xB374D848ull);
    EXPECT_LT(*PosicionWal("0/FFFFFFFF"), *PosicionWal("1/0"));
    for (const char* malo : {"", "16", "16/", "x/1", "1/2'; DROP"})
        EXPECT_FALSE(PosicionWal(malo)) << malo;
}

}  // namespace

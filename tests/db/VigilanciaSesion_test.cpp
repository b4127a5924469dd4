// What keeps a session from hanging or lingering: the password masked only
// where a connection string carries it, and on PostgreSQL the keepalives and
// the server's check that the client is still there.

#include <gtest/gtest.h>

#include <string>

#include "db/ErrorSoci.h"
#include "db/postgresql/CBackendPostgresql.h"
#include "tests/db/support/ConexionTest.h"

namespace {

TEST(SinSecreto, SoloDentroDeUnaCadenaDeConexion) {
    const struct {
        std::string texto;
        std::string secreto;
        std::string esperado;
    } casos[] = {
        {"No se pudo conectar con la base de datos", "on",
         "No se pudo conectar con la base de datos"},
        {"host=h password=on user=u", "on", "host=h password=**** user=u"},
        {"host=h password='o\\'n' user=u", "o'n", "host=h password='****' user=u"},
        {"postgresql://ana:on@h/db", "on", "postgresql://ana:****@h/db"},
        {"postgresql://ana:a%20b@h/db", "a b", "postgresql://ana:****@h/db"},
        {"sin contraseña", "", "sin contraseña"},
    };
    for (const auto& c : casos) EXPECT_EQ(SinSecreto(c.texto, c.secreto), c.esperado) << c.texto;
}

TEST(TextoConexionPostgresql, LlevaKeepalivesQueElUsuarioPuedeCambiar) {
    const std::string texto = TextoConexionPostgresql("host=h", "", "");
    for (const char* opcion : {"keepalives='1'", "keepalives_idle='10'", "tcp_user_timeout="})
        EXPECT_NE(texto.find(opcion), std::string::npos) << texto;
    EXPECT_NE(
        TextoConexionPostgresql("host=h keepalives_idle=99", "", "").find("keepalives_idle='99'"),
        std::string::npos);
}

class VigilanciaSesionTest : public ConexionTest {};

// A dead client's statement ends on the server within seconds.
TEST_P(VigilanciaSesionTest, ElServidorCompruebaQueElClienteSigue) {
    if (GetParam() != "postgresql") GTEST_SKIP() << "solo en un servidor";
    ODynaset valor;
    ASSERT_EQ(valor.Open(db_, "SELECT current_setting('client_connection_check_interval') AS v"), 0)
        << valor.GetErrorText();
    std::string intervalo;
    valor.GetFieldValue("v", &intervalo);
    EXPECT_EQ(intervalo, "5s");
}

TRAZALIA_EN_CADA_BACKEND(VigilanciaSesionTest);

}  // namespace

/*
 * Checks how a database name is turned into a destination: its kind, its text, and whether a
 * missing database may be created. A name that is given decides by its form alone, while an empty
 * one is resolved from environment variables, which each test sets first.
 */
#include "db/DestinoBd.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace {

using Tipo = DestinoBd::Tipo;

TEST(DestinoBdTest, TheNameChoosesTheBackend) {
    // An equals sign is not enough for PostgreSQL: the word before it must be a known keyword in
    // lower case, so "a=b.db", "hostname=x.db" and "Host=servidor" remain file names.
    const std::vector<std::pair<std::string, Tipo>> casos = {
        {"/home/ana/coleccion.db", Tipo::Sqlite},
        {"coleccion.db", Tipo::Sqlite},
        {"a=b.db", Tipo::Sqlite},
        {"C:\\datos\\x.db", Tipo::Sqlite},
        {"postgresql://ana@servidor/trazalia", Tipo::Postgresql},
        {"postgres://servidor:5433/trazalia", Tipo::Postgresql},
        {"host=servidor dbname=trazalia", Tipo::Postgresql},
        {" dbname = trazalia", Tipo::Postgresql},
        {"service=trazalia", Tipo::Postgresql},
        {"hostname=x.db", Tipo::Sqlite},
        {"Host=servidor", Tipo::Sqlite},
    };
    for (const auto& [nombre, tipo] : casos) {
        DestinoBd destino = ResolverDestino(nombre);
        EXPECT_EQ(destino.tipo, tipo) << nombre;
        EXPECT_EQ(destino.texto, nombre);
        EXPECT_FALSE(destino.crearSiFalta) << nombre;
    }
}

TEST(DestinoBdTest, TheEmptyNameIsTheDefaultFileInTheUserDataFolder) {
    // This variable would take the place of the folder rules, so it has to be absent here.
    unsetenv("TRAZALIA_DEFAULT_DB");
    setenv("XDG_DATA_HOME", "/datos/ana", 1);
    EXPECT_EQ(ResolverDestino("").texto, "/datos/ana/trazalia/trazalia.db");
    EXPECT_TRUE(ResolverDestino("").crearSiFalta);
    setenv("XDG_DATA_HOME", "relativa", 1);  // not absolute: ignored
    setenv("HOME", "/home/ana", 1);
    EXPECT_EQ(ResolverDestino("").texto, "/home/ana/.local/share/trazalia/trazalia.db");
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    // With neither folder variable there is nowhere to put the default file, and the result is
    // Invalido.
    EXPECT_EQ(ResolverDestino("").tipo, Tipo::Invalido);
}

TEST(DestinoBdTest, TheEnvironmentCanNameTheDefaultDatabase) {
    setenv("TRAZALIA_DEFAULT_DB", "postgresql://servidor/trazalia", 1);
    EXPECT_EQ(ResolverDestino("").tipo, Tipo::Postgresql);
    // Only a default that is a file may be created when missing; a server database may not.
    EXPECT_FALSE(ResolverDestino("").crearSiFalta);
    setenv("TRAZALIA_DEFAULT_DB", "/srv/trazalia.db", 1);
    EXPECT_EQ(ResolverDestino("").texto, "/srv/trazalia.db");
    EXPECT_TRUE(ResolverDestino("").crearSiFalta);
    unsetenv("TRAZALIA_DEFAULT_DB");
}

}  // namespace

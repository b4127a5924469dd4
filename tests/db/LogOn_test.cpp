// Log-on: which name opens what, and that every failure is 101 with a text
// that never shows the password. ODatabase::Open only connects; AbrirColeccion
// also requires (or, for the default database, installs) the schema.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "db/AbrirColeccion.h"
#include "db/CEsquema.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "tests/db/support/CBaseDatosPrueba.h"
#include "tests/support/CCarpetaTemporal.h"
#include "tests/support/EnCadaBackend.h"

namespace {

namespace fs = std::filesystem;

// A quote, a backslash and a semicolon are in it because connection strings quote or escape such
// characters; spliced in raw, it would break the text or leak into an error. The first four
// characters hold none of them, so a test can also put those into a URI.
const std::string kSecreto = "Cl4ve'S3cr3ta\\;";

// The parameter is a backend's name, and SetUp builds a database for it before each test body.
class LogOnTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        base_ = std::make_unique<CBaseDatosPrueba>(GetParam());
        // A skip in SetUp keeps the test body from running, so the bodies can use base_ without
        // asking again whether the backend is there.
        if (!base_->Disponible()) GTEST_SKIP() << GetParam() << " no disponible";
    }
    // Made in SetUp because it needs the parameter. The fixture outlives the test body, so
    // connections declared in a body are destroyed before the database they point to.
    std::unique_ptr<CBaseDatosPrueba> base_;
};

TEST_P(LogOnTest, ADatabaseWithoutTheSchemaOpensButIsNoCollection) {
    ODatabase db;
    // Crear matters where the database is a file that may not exist yet: without it, a missing
    // file is a failed log-on.
    ASSERT_EQ(db.Open(base_->Nombre(), base_->Usuario(), base_->Contrasena(),
                      ODatabase::ArchivoNuevo::Crear),
              0)
        << db.GetErrorText();
    EXPECT_TRUE(CEsquema::Vacia(db));
    // The same object is still connected from the Open above. The connection itself works, yet the
    // missing tables turn the log-on into a failure, and db must end up closed rather than
    // attached to a database that is no collection.
    EXPECT_EQ(AbrirColeccion(db, base_->Nombre(), base_->Usuario(), base_->Contrasena()),
              ODatabase::kLogonFallido);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.ErrorNumber(), ODatabase::kLogonFallido);
    // The whole text is compared, so nothing may be added to it here; a probe that fails because
    // of damage adds a detail instead.
    EXPECT_EQ(db.GetErrorText(), "La base de datos no tiene las tablas de Trazalia.");
}

TEST_P(LogOnTest, ADatabaseWithTheSchemaLogsOn) {
    ODatabase db;
    ASSERT_EQ(base_->AbrirConEsquema(db), 0) << db.GetErrorText();
    EXPECT_TRUE(db.IsOpen());
    ODatabase otra;
    // A second object logs on while db still holds its own connection, so the check for the tables
    // also has to work on a database in use.
    EXPECT_EQ(AbrirColeccion(otra, base_->Nombre(), base_->Usuario(), base_->Contrasena()), 0)
        << otra.GetErrorText();
    EXPECT_EQ(otra.ErrorNumber(), 0);  // the probes of the tables leave nothing behind
}

TEST_P(LogOnTest, AFailedLogOnClosesThePreviousConnection) {
    ODatabase db;
    ASSERT_EQ(base_->AbrirConEsquema(db), 0) << db.GetErrorText();
    // The folder does not exist and Crear is not passed, so this fails whichever backend db was
    // connected to. Closing the former connection keeps later statements from running on the
    // previous database by mistake.
    EXPECT_EQ(db.Open("/no/existe/coleccion.db", "", ""), ODatabase::kLogonFallido);
    EXPECT_FALSE(db.IsOpen());
}

// TEST_P bodies run only through an instantiation; this one supplies the backend names that
// GetParam returns.
TRAZALIA_EN_CADA_BACKEND(LogOnTest);

// ---- SQLite files ----

class LogOnSqliteTest : public ::testing::Test {
protected:
    // Must stay above carpeta_: members are initialised in the order of declaration, and carpeta_
    // takes its value from Ruta().
    CCarpetaTemporal temporal_{"logon"};
    const fs::path carpeta_ = temporal_.Ruta();
};

TEST_F(LogOnSqliteTest, AMissingFileIsAFailedLogOnAndIsNotCreated) {
    ODatabase db;
    fs::path ruta = carpeta_ / "no esta.db";
    // The password is of no use for a file; it is passed so that the text of the error can be
    // searched for it below.
    EXPECT_EQ(db.Open(ruta.string(), "", kSecreto), ODatabase::kLogonFallido);
    EXPECT_FALSE(fs::exists(ruta));
    EXPECT_NE(db.GetErrorText().find("No existe el archivo de base de datos"), std::string::npos);
    EXPECT_EQ(db.GetErrorText().find(kSecreto), std::string::npos);
    // A named file that is missing is not created by AbrirColeccion either; that is kept for the
    // default database.
    EXPECT_EQ(AbrirColeccion(db, ruta.string(), "", ""), ODatabase::kLogonFallido);
    EXPECT_FALSE(fs::exists(ruta));
}

TEST_F(LogOnSqliteTest, AskedToCreateAFileOpenCreatesItsFolderToo) {
    // Neither the folder "nueva" nor the file exists yet, so Open has to make both.
    fs::path ruta = carpeta_ / "nueva" / "coleccion.db";
    ODatabase db;
    ASSERT_EQ(db.Open(ruta.string(), "", "", ODatabase::ArchivoNuevo::Crear), 0)
        << db.GetErrorText();
    EXPECT_TRUE(fs::exists(ruta));
    EXPECT_TRUE(CEsquema::Vacia(db));
}

TEST_F(LogOnSqliteTest, AFileThatIsNoDatabaseIsAFailedLogOn) {
    fs::path ruta = carpeta_ / "imagen.bmp";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Open reads it.
    std::ofstream(ruta) << "BM esto no es una base de datos, aunque sea bastante largo........";
    ODatabase db;
    // SQLite reads the header only on first access, so opening the handle alone would succeed
    // here. Open has to touch the contents to fail at log-on and not at the first query.
    EXPECT_EQ(db.Open(ruta.string(), "", ""), ODatabase::kLogonFallido);
    EXPECT_FALSE(db.IsOpen());
}

// A probe of the tables that the database itself fails says so: a damaged
// catalogue page is no collection without tables.
TEST_F(LogOnSqliteTest, ADamagedCatalogueIsNamedAsSuchAtLogOn) {
    fs::path ruta = carpeta_ / "coleccion.db";
    {
        // The inner block ends this object's life before the bytes are overwritten, so the damage
        // is met by a new connection and not by one with pages in its cache.
        ODatabase db;
        ASSERT_EQ(db.Open(ruta.string(), "", "", ODatabase::ArchivoNuevo::Crear), 0);
        ASSERT_EQ(CEsquema::Instalar(db), 0) << db.GetErrorText();
    }
    {
        // Both in and out are needed: out alone would truncate the file, and the header has to
        // survive.
        std::fstream fichero(ruta, std::ios::in | std::ios::out | std::ios::binary);
        // SQLite's header takes the first 100 bytes and is left intact, so the file still passes
        // for a database. The 3996 bytes written after it reach 100 + 3996 = 4096, the end of the
        // first page at the default page size, which is where the catalogue starts.
        fichero.seekp(100);
        const std::string basura(3996, '\xff');
        fichero.write(basura.data(), static_cast<std::streamsize>(basura.size()));
    }
    ODatabase db;
    EXPECT_EQ(AbrirColeccion(db, ruta.string(), "", ""), ODatabase::kLogonFallido);
    // Looking for the text about damage tells this failure from the one for missing tables, which
    // has the same number.
    EXPECT_NE(db.GetErrorText().find("está dañado"), std::string::npos) << db.GetErrorText();
    EXPECT_NE(db.GetErrorText().find("Detalle:"), std::string::npos) << db.GetErrorText();
}

TEST_F(LogOnSqliteTest, PathsWithBlanksQuotesAndEqualSignsOpen) {
    // Equal signs and quotes also occur in PostgreSQL's keyword strings, so a path that holds one
    // must still be taken for a file.
    for (const char* nombre : {"con blancos.db", "a=b.db", "comilla'simple.db"}) {
        fs::path ruta = carpeta_ / nombre;
        ODatabase db;
        ASSERT_EQ(db.Open(ruta.string(), "", "", ODatabase::ArchivoNuevo::Crear), 0)
            << nombre << db.GetErrorText();
        ASSERT_EQ(CEsquema::Instalar(db), 0) << nombre << db.GetErrorText();
        // db is already open on this file; AbrirColeccion is called on it again and has to find
        // the schema just installed.
        EXPECT_EQ(AbrirColeccion(db, ruta.string(), "", ""), 0) << nombre << db.GetErrorText();
        EXPECT_TRUE(fs::exists(ruta)) << nombre;
    }
}

TEST_F(LogOnSqliteTest, TheDefaultDatabaseIsCreatedWithItsSchemaOnFirstUse) {
    // Moves the default location into the temporary folder. The environment belongs to the process
    // and not to the fixture, so a test that relies on the default location sets both variables
    // itself.
    setenv("XDG_DATA_HOME", carpeta_.c_str(), 1);
    // This variable also chooses the default database, so a value inherited from the shell would
    // send the test to another file.
    unsetenv("TRAZALIA_DEFAULT_DB");
    ODatabase db;
    ASSERT_EQ(AbrirColeccion(db, "", "", ""), 0) << db.GetErrorText();
    EXPECT_TRUE(fs::exists(carpeta_ / "trazalia" / "trazalia.db"));
    // The row is a marker: if the second log-on installed the schema afresh, it would be gone and
    // the cursor below would start at its end.
    ASSERT_EQ(db.ExecuteSQL("INSERT INTO Grupo VALUES ('g', 1)"), 0);
    ODatabase otra;
    EXPECT_EQ(AbrirColeccion(otra, "", "", ""), 0) << otra.GetErrorText();  // not reinstalled
    ODynaset consulta;
    ASSERT_EQ(consulta.Open(otra, "SELECT Nombre FROM Grupo"), 0);
    EXPECT_FALSE(consulta.IsEOF());
}

TEST_F(LogOnSqliteTest, OpenCreatesTheDefaultDatabaseButLeavesTheSchemaToAbrirColeccion) {
    setenv("XDG_DATA_HOME", carpeta_.c_str(), 1);
    unsetenv("TRAZALIA_DEFAULT_DB");
    ODatabase db;
    // An empty name stands for the default database, which Open creates even without Crear, unlike
    // a named file.
    ASSERT_EQ(db.Open("", "", ""), 0) << db.GetErrorText();
    EXPECT_TRUE(fs::exists(carpeta_ / "trazalia" / "trazalia.db"));
    EXPECT_TRUE(CEsquema::Vacia(db));
    // The default database now exists but has no tables, so installation depends on the schema
    // being absent and not on the file being new.
    ASSERT_EQ(AbrirColeccion(db, "", "", ""), 0) << db.GetErrorText();
    EXPECT_TRUE(CEsquema::Presente(db));
}

// A name the script needs is taken: the installation fails whole, and so
// does the log-on, with the installer's reason.
TEST_F(LogOnSqliteTest, ADefaultDatabaseThatCannotBeInstalledIsAFailedLogOn) {
    fs::path ruta = carpeta_ / "ocupada.db";
    {
        ODatabase db;
        ASSERT_EQ(db.Open(ruta.string(), "", "", ODatabase::ArchivoNuevo::Crear), 0);
        // This table takes a name the installation script needs, so the script fails on a file
        // that opens without trouble.
        ASSERT_EQ(db.ExecuteSQL("CREATE TABLE user_objects (x INTEGER)"), 0);
    }
    setenv("TRAZALIA_DEFAULT_DB", ruta.c_str(), 1);
    ODatabase db;
    // EXPECT and not ASSERT: a fatal failure would leave the test before unsetenv and pass the
    // variable on to later tests.
    EXPECT_EQ(AbrirColeccion(db, "", "", ""), ODatabase::kLogonFallido);
    unsetenv("TRAZALIA_DEFAULT_DB");
    EXPECT_FALSE(db.IsOpen());
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // installer's reason after it free.
    EXPECT_EQ(db.GetErrorText().rfind("No se pudo crear la base de datos por defecto: ", 0), 0u)
        << db.GetErrorText();
    ASSERT_EQ(db.Open(ruta.string(), "", ""), 0);
    // Still empty although user_objects is there: the table made above does not count as schema,
    // and the failed script left none of its own tables behind.
    EXPECT_TRUE(CEsquema::Vacia(db));
}

std::string ModoDiario(ODatabase& db) {
    ODynaset modo;
    std::string texto;
    if (modo.Open(db, "PRAGMA journal_mode") == 0) modo.GetFieldValue("journal_mode", &texto);
    return texto;
}

// Reads the file byte by byte, in binary so that no line ending is translated; the empty braces
// are the end-of-stream iterator. A file that cannot be opened gives an empty text.
std::string Contenido(const fs::path& ruta) {
    std::ifstream fichero(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(fichero), {}};
}

TEST_F(LogOnSqliteTest, CollectionsRunInWriteAheadLogMode) {
    fs::path ruta = carpeta_ / "wal.db";
    ODatabase db;
    ASSERT_EQ(db.Open(ruta.string(), "", "", ODatabase::ArchivoNuevo::Crear), 0);
    ASSERT_EQ(CEsquema::Instalar(db), 0) << db.GetErrorText();
    EXPECT_EQ(ModoDiario(db), "wal");
}

// A refused log-on leaves a database that is not Trazalia's as it was, down
// to its journal mode (which lives in the file's header).
TEST_F(LogOnSqliteTest, AForeignDatabaseIsLeftByteForByteAsItWas) {
    fs::path ruta = carpeta_ / "ajena.db";
    {
        ODatabase db;
        ASSERT_EQ(db.Open(ruta.string(), "", "", ODatabase::ArchivoNuevo::Crear), 0);
        ODynaset diario;
        // Sets the rollback journal explicitly, so that the file starts in a mode other than the
        // one collections use and a switch would show.
        ASSERT_EQ(diario.Open(db, "PRAGMA journal_mode=DELETE"), 0) << diario.GetErrorText();
        ASSERT_EQ(db.ExecuteSQL("CREATE TABLE Clientes (Nombre TEXT)"), 0);
        ASSERT_EQ(db.ExecuteSQL("INSERT INTO Clientes VALUES ('Ana')"), 0);
    }
    // Read once the writing connection is out of scope. With this journal mode the committed rows
    // are in the main file, so comparing that one file is enough.
    const std::string antes = Contenido(ruta);
    ODatabase db;
    EXPECT_EQ(AbrirColeccion(db, ruta.string(), "", ""), ODatabase::kLogonFallido);
    EXPECT_EQ(Contenido(ruta), antes);
    // Open alone must not switch the mode either, or the check below would read "wal".
    ASSERT_EQ(db.Open(ruta.string(), "", ""), 0);
    EXPECT_EQ(ModoDiario(db), "delete");
}

TEST_F(LogOnSqliteTest, TheDefaultDatabaseCanBeChosenFromTheEnvironment) {
    fs::path ruta = carpeta_ / "elegida.db";
    setenv("TRAZALIA_DEFAULT_DB", ruta.c_str(), 1);
    ODatabase db;
    // The chosen file does not exist yet, so it is created and given its schema like the usual
    // default. EXPECT lets the test go on to unsetenv if this fails.
    EXPECT_EQ(AbrirColeccion(db, "", "", ""), 0) << db.GetErrorText();
    EXPECT_TRUE(fs::exists(ruta));
    unsetenv("TRAZALIA_DEFAULT_DB");
}

// ---- PostgreSQL servers ----

class LogOnPostgresqlTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* servidor = std::getenv("TRAZALIA_TEST_PG");
        // Without a server to talk to, the tests of this fixture are skipped and not failed.
        if (!servidor) GTEST_SKIP() << "TRAZALIA_TEST_PG sin definir";
        servidor_ = servidor;
        const char* contrasena = std::getenv("TRAZALIA_TEST_PG_PASSWORD");
        // getenv gives null for an unset variable, and a std::string must not be built from null;
        // a server without a password gets an empty one.
        contrasena_ = contrasena ? contrasena : "";
    }
    std::string servidor_;
    std::string contrasena_;
};

TEST_F(LogOnPostgresqlTest, FailuresAre101AndNeverShowThePassword) {
    struct Caso {
        std::string nombre;
        std::string contrasena;
    };
    // Each entry fails at another point, from parsing to authentication. The URI carries its
    // password inside the name, made of plain letters and digits because a quote or backslash
    // would need percent-encoding there.
    const std::vector<Caso> casos = {
        {servidor_, kSecreto},                                       // wrong password
        {"host=127.0.0.1 port=1 dbname=x user=trazalia", kSecreto},  // unreachable
        {"postgresql://trazalia:" + kSecreto.substr(0, 4) + "Z9@127.0.0.1:1/x", ""},  // in URI
        {servidor_ + " dbname=no_existe", contrasena_},  // no such database
        {"host='sin cerrar", kSecreto},                  // malformed
    };
    for (const auto& caso : casos) {
        ODatabase db;
        EXPECT_EQ(db.Open(caso.nombre, "", caso.contrasena), ODatabase::kLogonFallido)
            << caso.nombre;
        EXPECT_FALSE(db.IsOpen());
        EXPECT_FALSE(db.GetErrorText().empty());
        EXPECT_EQ(db.GetErrorText().find(kSecreto), std::string::npos) << db.GetErrorText();
        // The URI case does not contain the whole of kSecreto, so the search above could not
        // notice a leak of it; this one looks for the password that was really in the URI.
        EXPECT_EQ(db.GetErrorText().find(kSecreto.substr(0, 4) + "Z9"), std::string::npos)
            << db.GetErrorText();
    }
}

TEST_F(LogOnPostgresqlTest, AUriNamesTheServerToo) {
    // host=127.0.0.1 port=N dbname=D user=U -> postgresql://U@127.0.0.1:N/D
    auto valor = [&](const std::string& clave) {
        // Expects unquoted values and no blanks around the equal sign. For "port" in "port=N
        // dbname=D", p moves five characters on, to N, and the value ends at the next blank. For
        // the last key find gives npos, and npos - p is still longer than the rest, so substr
        // takes everything left. A key that is absent gives an empty text.
        size_t p = servidor_.find(clave + "=");
        if (p == std::string::npos) return std::string();
        p += clave.size() + 1;
        return servidor_.substr(p, servidor_.find(' ', p) - p);
    };
    std::string uri = "postgresql://" + valor("user") + "@" + valor("host") + ":" + valor("port") +
                      "/" + valor("dbname");
    ODatabase db;
    // The password travels apart from the URI, so the two have to be combined when connecting.
    EXPECT_EQ(db.Open(uri, "", contrasena_), 0) << db.GetErrorText();
}

// A search's sorts and hashes get 64 MB per connection; a connection already
// given more keeps it.
TEST_F(LogOnPostgresqlTest, SessionsSortInAtLeast64MegabytesOfMemory) {
    // The second string sets work_mem at connection start, so a session that simply assigned 64MB
    // would lower it and fail.
    const std::vector<std::pair<std::string, std::string>> casos = {
        {servidor_, "64MB"}, {servidor_ + " options='-c work_mem=256MB'", "256MB"}};
    for (const auto& [conexion, esperado] : casos) {
        ODatabase db;
        ASSERT_EQ(db.Open(conexion, "", contrasena_), 0) << db.GetErrorText();
        ODynaset cursor;
        ASSERT_EQ(cursor.Open(db, "SELECT current_setting('work_mem') AS m"), 0);
        std::string memoria;
        // The result is not checked: if the read failed, memoria would stay empty and the
        // comparison would fail.
        cursor.GetFieldValue("m", &memoria);
        EXPECT_EQ(memoria, esperado) << conexion;
    }
}

}  // namespace

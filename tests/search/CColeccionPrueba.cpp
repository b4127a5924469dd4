/*
 * Builds and removes the throwaway collection that the search tests run on, and offers helpers to
 * fill and read it. Crear makes a SQLite folder or a PostgreSQL database, installs the schema,
 * then reopens it through AbrirOtra so that tests get a connection prepared like any further one.
 * The location and password it stores are what AbrirOtra and the destructor use later.
 * PruebaPorMotor calls Crear before each test and turns a failure into a skip or an error.
 */
#include "CColeccionPrueba.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "db/AbrirColeccion.h"
#include "db/CEsquema.h"
#include "db/COTransaccion.h"
#include "db/ODynaset.h"
#include "db/fsql/ServidorFSQL.h"
#include "search/CTablaCandidatos.h"

namespace {

// An unset variable reads as an empty string, since building a std::string from a null pointer is
// undefined.
std::string Variable(const char* nombre) {
    const char* valor = std::getenv(nombre);
    return valor == nullptr ? "" : valor;
}

// The process id separates test processes running at once and the counter separates collections
// within one process, for example trz_busq_4711_0. The lower case matters: PostgreSQL folds the
// unquoted name in CREATE DATABASE, but not the one given when connecting.
std::string NombreUnico() {
    static std::atomic<int> contador{0};
    return "trz_busq_" + std::to_string(::getpid()) + "_" + std::to_string(contador++);
}

}  // namespace

std::vector<PuntoPrueba> Contorno(const std::vector<int>& curvaturas,
                                  const std::vector<int>& signos,
                                  const std::vector<int>& distancias) {
    std::vector<PuntoPrueba> puntos;
    // The length of curvaturas decides the number of points; the other two lists are indexed
    // unchecked and must be at least as long.
    for (size_t i = 0; i < curvaturas.size(); ++i) {
        puntos.push_back({curvaturas[i], signos[i], distancias[i], distancias[i]});
    }
    return puntos;
}

std::vector<PuntoConsulta> Consulta(const std::vector<PuntoPrueba>& puntos) {
    std::vector<PuntoConsulta> consulta;
    for (const PuntoPrueba& p : puntos) consulta.push_back({p.curvatura, p.signo, p.distancia});
    return consulta;
}

std::vector<std::string> DescribirSlots(const CTablaCandidatos* tabla) {
    std::vector<std::string> slots;
    if (tabla == nullptr) return slots;
    for (const ResultadoImagen& slot : tabla->Slots()) {
        slots.push_back(slot.Nombre + "/" + std::to_string(slot.NumPuntos));
    }
    return slots;
}

COpciones AjustesSql() {
    COpciones ajustes;
    ajustes.motor = MotorBusqueda::Sql;
    return ajustes;
}

// Used as the suffix of the test names, where GoogleTest accepts only letters, digits and
// underscores and needs each one to be unique.
std::string NombreMotor(MotorPrueba motor) {
    return motor == MotorPrueba::Sqlite ? "Sqlite" : "Postgresql";
}

CColeccionPrueba::~CColeccionPrueba() {
    // The test's own connection has to go first, before its file or database is removed.
    db.Close();
    if (!carpeta_.empty()) {
        // Passing an error_code keeps remove_all from throwing its filesystem errors out of a
        // destructor.
        std::error_code error;
        std::filesystem::remove_all(carpeta_, error);
    }
    if (!basePg_.empty()) {
        ODatabase servidor;
        if (servidor.Open(Variable("TRAZALIA_TEST_PG"), "", contrasena_) == 0) {
            // A database cannot be dropped from a connection to itself, so this one goes to the
            // server address. FORCE ends sessions that a test left open, which would otherwise
            // block the drop.
            servidor.ExecuteSQL("DROP DATABASE IF EXISTS " + basePg_ + " WITH (FORCE)");
        }
    }
}

bool CColeccionPrueba::Crear(MotorPrueba motor, std::string* motivo) {
    motor_ = motor;
    if (motor == MotorPrueba::Sqlite) {
        std::string plantilla =
            (std::filesystem::temp_directory_path() / "trazalia-busq-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer and leaves the
        // real folder name in plantilla.
        if (::mkdtemp(plantilla.data()) == nullptr) {
            *motivo = "mkdtemp";
            return false;
        }
        carpeta_ = plantilla;
        destino_ = carpeta_ + "/coleccion.db";
    } else {
        const std::string servidorPg = Variable("TRAZALIA_TEST_PG");
        if (servidorPg.empty()) {
            *motivo = "TRAZALIA_TEST_PG sin definir";
            return false;
        }
        contrasena_ = Variable("TRAZALIA_TEST_PG_PASSWORD");
        ODatabase servidor;
        if (servidor.Open(servidorPg, "", contrasena_) != 0) {
            *motivo = servidor.GetErrorText();
            return false;
        }
        basePg_ = NombreUnico();
        if (servidor.ExecuteSQL("CREATE DATABASE " + basePg_) != 0) {
            *motivo = servidor.GetErrorText();
            // Clearing the name stops the destructor from dropping a database that this object did
            // not create.
            basePg_.clear();
            return false;
        }
        // The name is appended as a key=value pair, so the variable must hold a connection string
        // in that form, not a URL.
        destino_ = servidorPg + " dbname=" + basePg_;
    }
    if (db.Open(destino_, "", contrasena_, ODatabase::ArchivoNuevo::Crear) != 0 ||
        CEsquema::Instalar(db) != 0) {
        *motivo = db.GetErrorText();
        return false;
    }
    db.Close();
    if (AbrirOtra(db) != 0) {
        *motivo = db.GetErrorText();
        return false;
    }
    return true;
}

int CColeccionPrueba::AbrirOtra(ODatabase& otra) const {
    // The fuzzy SQL server is installed on the object before the collection is opened.
    InstalarServidorFSQL(otra);
    return AbrirColeccion(otra, destino_, "", contrasena_);
}

void PruebaPorMotor::SetUp() {
    std::string motivo;
    if (!base.Crear(GetParam(), &motivo)) {
        // Only an unset variable skips the test. One that is set but empty, or a server that
        // refuses the connection, counts as a failure.
        if (GetParam() == MotorPrueba::Postgresql && std::getenv("TRAZALIA_TEST_PG") == nullptr) {
            GTEST_SKIP() << motivo;
        }
        FAIL() << motivo;
    }
}

void CColeccionPrueba::Grupo(const std::string& nombre) {
    db.GetParameters().Set("GN", nombre);
    db.ExecuteSQL("INSERT INTO Grupo VALUES (:GN, 3)");
    db.GetParameters().Remove("GN");
}

void CColeccionPrueba::Imagen(const std::string& nombre, const std::string& grupo,
                              const std::vector<PuntoPrueba>& puntos) {
    // One transaction covers the image and its points, so they become visible to other connections
    // together.
    COTransaccion transaccion(db);
    auto& parametros = db.GetParameters();
    parametros.Set("N", nombre);
    parametros.Set("G", grupo);
    db.ExecuteSQL("INSERT INTO Imagen VALUES (:N, " + std::to_string(puntos.size()) +
                  ", 100, 0, :G)");
    int orden = 1;
    for (const PuntoPrueba& p : puntos) {
        // The real distance goes before the other one, the reverse of their order in PuntoPrueba.
        // Ids continue from one image to the next, while the position restarts at 1 for each
        // contour.
        db.ExecuteSQL("INSERT INTO Punto VALUES (" + std::to_string(siguienteId_++) + ", " +
                      std::to_string(p.signo) + ", " + std::to_string(p.distanciaReal) + ", " +
                      std::to_string(p.distancia) + ", " + std::to_string(p.curvatura) + ", " +
                      std::to_string(orden++) + ", 0, 0, :N)");
    }
    parametros.Remove("N");
    parametros.Remove("G");
    transaccion.Commit();
}

int CColeccionPrueba::Entero(const std::string& sql, const std::string& columna) {
    ODynaset cursor;
    cursor.Open(db, sql);
    // Stays -999 when the query gives no row, so that cannot be mistaken for a count of 0.
    int valor = -999;
    if (!cursor.IsEOF()) cursor.GetFieldValue(columna, &valor);
    return valor;
}

std::vector<CColeccionPrueba::FilaResultado> CColeccionPrueba::Resultado() {
    std::vector<FilaResultado> filas;
    ODynaset cursor;
    cursor.Open(db, "SELECT Nombre,Parecido,NumPuntos FROM Resultado ORDER BY Nombre");
    for (; !cursor.IsEOF(); cursor.MoveNext()) {
        FilaResultado fila{};
        cursor.GetFieldValue("Nombre", &fila.nombre);
        cursor.GetFieldValue("Parecido", &fila.parecido);
        cursor.GetFieldValue("NumPuntos", &fila.numPuntos);
        filas.push_back(fila);
    }
    return filas;
}

int CColeccionPrueba::Parecido(const std::string& nombre) {
    for (const FilaResultado& fila : Resultado()) {
        if (fila.nombre == nombre) return fila.parecido;
    }
    return -1;
}

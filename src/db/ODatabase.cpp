/*
 * Opens and closes a connection and runs statements on it, turning the failures it catches into an
 * error number and text kept in Impl. The execution calls lock the connection's mutex, ask
 * Comprobar whether a statement may run, execute it, and record the outcome with AnotarError or
 * AnotarExito. Statements with values go through EjecutarConValores, which reuses a cached
 * prepared statement or binds a new one to the storage of its values. The mutex has to be
 * recursive: Open calls Close under it, and a registered procedure may run statements on the
 * connection that is running it.
 */
#include "db/ODatabase.h"

#include <strings.h>

#include <filesystem>

#include "db/CBloqueoBusqueda.h"
#include "db/CCancelacion.h"
#include "db/CausaFallo.h"
#include "db/DestinoBd.h"
#include "db/ErrorSoci.h"
#include "db/ODatabaseImpl.h"
#include "db/ParametrosNombrados.h"
#include "db/Soci.h"
#include "db/sqlite/CBloqueoFicheroSqlite.h"
#include "db/sqlite/CDialectoSqlite.h"

namespace {

// Applied both when a procedure is registered and when its text is looked up, so "\n BLOQUE \n"
// finds "BLOQUE". Inner blanks still count, and a text of blanks alone becomes "".
std::string SinBlancosExtremos(const std::string& texto) {
    size_t inicio = texto.find_first_not_of(" \t\r\n");
    if (inicio == std::string::npos) return "";
    size_t fin = texto.find_last_not_of(" \t\r\n");
    return texto.substr(inicio, fin - inicio + 1);
}

// The letters follow the order of OValor's alternatives: index 0 gives 'i', 1 gives 'd', 2 gives
// 's'. Reordering or adding alternatives means changing them too.
char Tipo(const OValor& valor) { return "ids"[valor.index()]; }

// Cache key: the text and the kinds of the values bound to it.
std::string Clave(const std::string& sql, const std::vector<OValor>& valores) {
    // The null character keeps text and kinds apart: "X" with one 'i' value gives "X\0i", while
    // without it the key would equal that of a text "Xi" plus no values.
    std::string clave = sql;
    clave += '\0';
    for (const auto& valor : valores) clave += Tipo(valor);
    return clave;
}

}  // namespace

// ---- Impl ----

// A write refused for want of a primary says so in its own text too: callers
// that show GetErrorText (a registration) tell the user what happened.
int ODatabase::Impl::AnotarError(long numero, const std::string& texto) {
    // CausaFallo has to give a cause for kErrorSinPrincipal, since its result is dereferenced
    // directly.
    numeroError = numero;
    textoError = numero == kErrorSinPrincipal
                     ? *CausaFallo("postgresql", numero, texto) + "\nDetalle: " + texto
                     : texto;
    // The first failure stays: after errors 5 and 7 inside one transaction this still holds 5.
    if (enTransaccion && errorEnTransaccion == 0) errorEnTransaccion = numero;
    return static_cast<int>(numero);
}

// Leaves errorEnTransaccion alone, so a later statement that succeeds does not hide an earlier
// failure of the same transaction.
void ODatabase::Impl::AnotarExito() {
    numeroError = 0;
    textoError.clear();
}

long ODatabase::Impl::Comprobar(std::string& texto) {
    if (!backend) {
        texto = "No hay conexión con la base de datos.";
        return kErrorSinConexion;
    }
    return backend->AntesDeSentencia(&texto);
}

void ODatabase::Impl::CambiarBackend(const Cambio& cambio) {
    std::lock_guard bloqueo(mutex);
    cache.Vaciar();
    // While cambio runs, the member is already null, so a call it makes on this connection finds
    // it closed. Whatever it returns is installed; returning null leaves the connection closed.
    backend = cambio(std::move(backend));
}

bool ODatabase::Impl::Valores(const std::vector<std::string>& nombres, std::vector<OValor>& valores,
                              std::string& faltante) const {
    // The name as written is looked up first, and the scan that ignores case runs only when that
    // finds nothing. If several stored names differ only in case, the scan takes the first in the
    // collection's order. On false, valores holds just the values found before the missing one.
    const auto& todos = parametros.Todos();
    valores.clear();
    for (const auto& nombre : nombres) {
        auto it = todos.find(nombre);
        if (it == todos.end())
            it = std::find_if(todos.begin(), todos.end(), [&](const auto& par) {
                return strcasecmp(par.first.c_str(), nombre.c_str()) == 0;
            });
        if (it == todos.end()) {
            faltante = nombre;
            return false;
        }
        valores.push_back(it->second);
    }
    return true;
}

void ODatabase::Impl::Enlazar(soci::statement& st, const std::vector<std::string>& nombres,
                              std::vector<OValor>& valores) {
    // soci::use keeps a reference to the value, not a copy, hence the need for storage that stays
    // put. valores needs at least as many elements as nombres, because the loop counts names.
    for (size_t i = 0; i < nombres.size(); ++i)
        std::visit([&](auto& valor) { st.exchange(soci::use(valor, nombres[i])); }, valores[i]);
}

// Skips the checks, the cache and the error record. REQUIRES: an open backend.
void ODatabase::Impl::EjecutarDirecto(const std::string& sql) { backend->Sesion() << sql; }

// ---- Opening ----

namespace {

// A failure arrives in one of two ways: null with motivo filled in, or an exception, which
// Conectar turns into the reason.
std::unique_ptr<CBackend> CrearBackend(const DestinoBd& destino, bool crearArchivo,
                                       const std::string& usuario, const std::string& contrasena,
                                       std::string& motivo) {
    if (destino.tipo == DestinoBd::Tipo::Postgresql)
        return AbrirPostgresql(destino.texto, usuario, contrasena);
    std::error_code error;
    if (!std::filesystem::exists(destino.texto, error)) {
        if (!crearArchivo) {
            motivo = "No existe el archivo de base de datos " + destino.texto + ".";
            return nullptr;
        }
        // A bare name such as "datos.db" has an empty parent path, so there is no folder to
        // create.
        auto carpeta = std::filesystem::path(destino.texto).parent_path();
        if (!carpeta.empty()) std::filesystem::create_directories(carpeta, error);
    }
    return AbrirSqlite(destino.texto);
}

// The cause in Spanish when it is a common one, the database's text below it.
std::string MotivoLogon(const DestinoBd& destino, const std::string& motivo) {
    // The number is 0 because a failed log-on brings only a text here; the cause has to be found
    // from that text.
    const auto causa = CausaFallo(
        destino.tipo == DestinoBd::Tipo::Postgresql ? "postgresql" : "sqlite", 0, motivo);
    if (!causa) return "No se pudo conectar con la base de datos: " + motivo;
    return "No se pudo conectar con la base de datos. " + *causa + "\nDetalle: " + motivo;
}

// REQUIRES: impl is closed. If CrearBackend throws, impl.backend keeps what it held, and the null
// check below would take an old connection for the new one. It takes no lock: Open already holds
// it, and OtraConexion passes an object no other thread has yet.
int Conectar(ODatabase::Impl& impl, const DestinoBd& destino, bool crearArchivo,
             const std::string& usuario, const std::string& contrasena) {
    if (destino.tipo == DestinoBd::Tipo::Invalido)
        return impl.AnotarError(ODatabase::kLogonFallido, destino.motivo);
    std::string motivo;
    try {
        impl.backend = CrearBackend(destino, crearArchivo, usuario, contrasena, motivo);
    } catch (const soci::soci_error& e) {
        motivo = TextoError(e);
    } catch (const std::exception& e) {
        motivo = e.what();
    }
    // The database's own message may repeat the connection details, so the password is removed
    // from the finished text before it is recorded.
    if (!impl.backend)
        return impl.AnotarError(ODatabase::kLogonFallido,
                                SinSecreto(MotivoLogon(destino, motivo), contrasena));
    // Kept only after a successful log-on, so OtraConexion never repeats details that failed.
    impl.logon = ODatabase::Impl::Logon{destino, usuario, contrasena};
    if (destino.tipo == DestinoBd::Tipo::Postgresql)
        impl.busqueda = RolBusquedaPostgresql(destino.texto, usuario, contrasena);
    impl.AnotarExito();
    return 0;
}

bool EnMemoria(const DestinoBd& destino) {
    return destino.tipo == DestinoBd::Tipo::Sqlite &&
           (destino.texto == ":memory:" || destino.texto.find("mode=memory") != std::string::npos);
}

}  // namespace

ODatabase::ODatabase() : impl_(std::make_unique<Impl>()) {}

ODatabase::~ODatabase() { Close(); }

int ODatabase::Open(const std::string& baseDatos, const std::string& usuario,
                    const std::string& contrasena, ArchivoNuevo archivo) {
    std::lock_guard bloqueo(impl_->mutex);
    // The old connection goes before the new destination is even resolved, so a failed Open leaves
    // this object closed, not on its former database.
    Close();
    const DestinoBd destino = ResolverDestino(baseDatos);
    const bool crearArchivo = archivo == ArchivoNuevo::Crear || destino.crearSiFalta;
    return Conectar(*impl_, destino, crearArchivo, usuario, contrasena);
}

// Prepared statements are dropped while their session still exists. Parameters and the last error
// number and text are kept, so they can still be read afterwards.
void ODatabase::Close() {
    std::lock_guard bloqueo(impl_->mutex);
    impl_->cache.Vaciar();
    impl_->busqueda.reset();
    impl_->backend.reset();
    impl_->logon.reset();
    impl_->enTransaccion = false;
}

bool ODatabase::IsOpen() const {
    std::lock_guard bloqueo(impl_->mutex);
    return impl_->backend != nullptr;
}

std::unique_ptr<ODatabase> ODatabase::OtraConexion() const {
    std::optional<Impl::Logon> logon;
    {
        // The log-on is copied under the lock and the lock released before connecting, so a slow
        // server does not hold up the other users of this connection.
        std::lock_guard bloqueo(impl_->mutex);
        if (!impl_->backend) return nullptr;
        logon = impl_->logon;
    }
    if (!logon || EnMemoria(logon->destino)) return nullptr;
    // The file is not created if it has gone since. The new connection starts with no parameters
    // and no registered procedures, and the error of a failed log-on is lost with it.
    auto otra = std::make_unique<ODatabase>();
    if (Conectar(*otra->impl_, logon->destino, false, logon->usuario, logon->contrasena) != 0)
        return nullptr;
    return otra;
}

bool ODatabase::EnTransaccion() const {
    std::lock_guard bloqueo(impl_->mutex);
    return impl_->enTransaccion;
}

ODatabase::ConexionBusqueda ODatabase::ParaBusqueda() {
    if (!impl_->busqueda) return {this, ""};
    // The flag is taken and cleared before Preparar starts: a write that finishes meanwhile sets
    // it again and is seen by the next call.
    return impl_->busqueda->Preparar(*this, impl_->escrito.exchange(false));
}

bool ODatabase::RecuperarBusqueda(ODatabase& usada) {
    return impl_->busqueda && impl_->busqueda->Recuperar(usada);
}

// ---- Statements ----

namespace {

std::unique_ptr<CSentenciaPreparada> Preparar(soci::session& sesion, const std::string& sql,
                                              std::vector<std::string> nombres,
                                              std::vector<OValor> valores,
                                              soci::details::statement_type tipo) {
    // Names and values move into the object before anything is bound, because the statement refers
    // to that storage on each later execution.
    auto preparada = std::make_unique<CSentenciaPreparada>();
    preparada->nombres = std::move(nombres);
    preparada->valores = std::move(valores);
    preparada->sentencia = std::make_unique<soci::statement>(sesion);
    soci::statement& st = *preparada->sentencia;
    // The values are handed over before define_and_bind, which binds only what has been exchanged
    // by then.
    ODatabase::Impl::Enlazar(st, preparada->nombres, preparada->valores);
    st.alloc();
    st.prepare(sql, tipo);
    st.define_and_bind();
    return preparada;
}

// The statement is bound to the storage of each value: the values are
// replaced in place (same kinds, as the cache key says), never the vector.
void Renovar(CSentenciaPreparada& preparada, std::vector<OValor> valores) {
    // Assigning a variant the kind it already holds keeps the inner value at its address, so the
    // statement's reference stays valid; another kind would destroy that value. The key has one
    // letter per value, so a hit also guarantees equal counts.
    for (size_t i = 0; i < valores.size(); ++i) preparada.valores[i] = std::move(valores[i]);
}

// Rows touched.
long Ejecutar(CBackend& backend, CSentenciaPreparada& preparada) {
    preparada.sentencia->execute(true);
    long filas = static_cast<long>(preparada.sentencia->get_affected_rows());
    backend.Terminar(*preparada.sentencia);
    return filas;
}

// On a cache hit nombres is ignored, since the names were bound when the statement was prepared;
// ExecuteSQLConValores relies on this and passes none.
long EjecutarGuardada(ODatabase::Impl& impl, const std::string& sql,
                      std::vector<std::string> nombres, std::vector<OValor> valores) {
    // Computed first, as valores is moved away below and the catch block needs the key too.
    std::string clave = Clave(sql, valores);
    try {
        CSentenciaPreparada* preparada = impl.cache.Buscar(clave);
        if (preparada)
            Renovar(*preparada, std::move(valores));
        else
            preparada = impl.cache.Guardar(
                clave, Preparar(impl.backend->Sesion(), sql, std::move(nombres), std::move(valores),
                                soci::details::st_repeatable_query));
        return Ejecutar(*impl.backend, *preparada);
    } catch (...) {
        // Also reached when Preparar threw and nothing was stored, so Quitar has to accept an
        // absent key.
        impl.cache.Quitar(clave);  // its state after a failure is unknown
        throw;
    }
}

long EjecutarUnaVez(ODatabase::Impl& impl, const std::string& sql, std::vector<std::string> nombres,
                    std::vector<OValor> valores) {
    auto preparada = Preparar(impl.backend->Sesion(), sql, std::move(nombres), std::move(valores),
                              soci::details::st_one_time_query);
    return Ejecutar(*impl.backend, *preparada);
}

int EjecutarProcedimiento(ODatabase::Impl& impl, ODatabase& db,
                          const ODatabase::Procedimiento& procedimiento) {
    // impl is the state of db, so the procedure's own statements overwrite numeroError, textoError
    // and filas. If it returns 100002 after a statement failed with 100002, that statement's text
    // is kept; a status that matches no recorded error gets the general text. Status 0 clears
    // errors the procedure met and dealt with.
    int estado = procedimiento(db);
    // A procedure that failed on a statement of its own keeps that statement's text.
    if (estado != 0)
        return impl.AnotarError(estado, estado == impl.numeroError && !impl.textoError.empty()
                                            ? impl.textoError
                                            : "Fallo del procedimiento.");
    impl.AnotarExito();
    return 0;
}

// Texts with parameters are kept prepared: they are the ones run again with
// other values. Texts without them usually carry their numbers inside, and
// are kept only where preparing costs no trip to a server.
int EjecutarConValores(ODatabase::Impl& impl, const std::string& sql,
                       std::vector<std::string> nombres, std::vector<OValor> valores) {
    bool guardar = !valores.empty() || impl.backend->PreparacionLocal();
    try {
        // filas is assigned only when execution returns, so a failed statement leaves the 0 its
        // caller set.
        impl.filas = guardar ? EjecutarGuardada(impl, sql, std::move(nombres), std::move(valores))
                             : EjecutarUnaVez(impl, sql, std::move(nombres), std::move(valores));
    } catch (const soci::soci_error& e) {
        return impl.AnotarError(impl.backend->NumeroError(e), TextoError(e));
    } catch (const std::exception& e) {
        return impl.AnotarError(ODatabase::kErrorInterno, e.what());
    }
    impl.AnotarExito();
    impl.escrito = true;
    return 0;
}

}  // namespace

int ODatabase::ExecuteSQL(const std::string& sql) {
    std::lock_guard bloqueo(impl_->mutex);
    impl_->filas = 0;
    std::string texto;
    if (long numero = impl_->Comprobar(texto)) return impl_->AnotarError(numero, texto);
    // Looked up before parameters are read, so a block's text needs no values for names inside it.
    // Comprobar has already run, so procedures too need an open connection.
    auto procedimiento = impl_->procedimientos.find(SinBlancosExtremos(sql));
    if (procedimiento != impl_->procedimientos.end())
        return EjecutarProcedimiento(*impl_, *this, procedimiento->second);
    std::vector<std::string> nombres = ParametrosNombrados(sql);
    std::vector<OValor> valores;
    std::string faltante;
    if (!impl_->Valores(nombres, valores, faltante))
        return impl_->AnotarError(kErrorParametro, "Falta el parámetro " + faltante + ".");
    return EjecutarConValores(*impl_, sql, std::move(nombres), std::move(valores));
}

int ODatabase::ExecuteSQLConValores(const std::string& sql, std::vector<OValor> valores) {
    std::lock_guard bloqueo(impl_->mutex);
    impl_->filas = 0;
    std::string texto;
    if (long numero = impl_->Comprobar(texto)) return impl_->AnotarError(numero, texto);
    // A text prepared before with values of these kinds had its parameters
    // read, counted and bound then: only the values change. Reading a bulk
    // statement's parameters anew is what its execution would spend its time on.
    std::vector<std::string> nombres;
    // A different number of values gives a different key: a text prepared with "iis" and now given
    // two integers looks for "ii", misses, and has its names counted. Empty valores always takes
    // this path, so a text that does name parameters is refused. The lock is held up to the second
    // lookup in EjecutarGuardada, so no other thread can drop the entry in between.
    if (valores.empty() || !impl_->cache.Buscar(Clave(sql, valores))) {
        nombres = ParametrosNombrados(sql);
        if (nombres.size() != valores.size())
            return impl_->AnotarError(kErrorParametro,
                                      "El número de valores no es el de parámetros.");
    }
    return EjecutarConValores(*impl_, sql, std::move(nombres), std::move(valores));
}

int ODatabase::ExecuteScript(const std::string& guion) {
    std::lock_guard bloqueo(impl_->mutex);
    std::string texto;
    if (long numero = impl_->Comprobar(texto)) return impl_->AnotarError(numero, texto);
    try {
        impl_->backend->EjecutarGuion(guion);
    } catch (const soci::soci_error& e) {
        return impl_->AnotarError(impl_->backend->NumeroError(e), TextoError(e));
    }
    impl_->AnotarExito();
    impl_->escrito = true;
    return 0;
}

int ODatabase::LeerFilasCrudas(const std::string& sql, FormaFilas forma, const AlLeerFila& alLeer) {
    std::lock_guard bloqueo(impl_->mutex);
    impl_->filas = 0;
    std::string texto;
    if (long numero = impl_->Comprobar(texto)) return impl_->AnotarError(numero, texto);
    try {
        // The lock is held through all the calls to alLeer, so a slow callback makes other threads
        // wait. Being a read, it leaves escrito untouched and filas at 0.
        impl_->backend->LeerFilasCrudas(sql, forma, alLeer);
    } catch (const soci::soci_error& e) {
        return impl_->AnotarError(impl_->backend->NumeroError(e), TextoError(e));
    }
    impl_->AnotarExito();
    return 0;
}

long ODatabase::GetRowsProcessed() const {
    std::lock_guard bloqueo(impl_->mutex);
    return impl_->filas;
}

// The error belongs to the connection, not to the calling thread: a statement from another thread
// in between replaces it. The value ExecuteSQL returns does not have that problem.
long ODatabase::ErrorNumber() const {
    std::lock_guard bloqueo(impl_->mutex);
    return impl_->numeroError;
}

std::string ODatabase::GetErrorText() const {
    std::lock_guard bloqueo(impl_->mutex);
    return impl_->textoError;
}

std::string ODatabase::ExplicarError() const {
    std::lock_guard bloqueo(impl_->mutex);
    if (impl_->numeroError == 0) return "";
    // Dialecto locks the mutex again, which its being recursive allows.
    return ExplicarFallo(Dialecto().Nombre(), impl_->numeroError, impl_->textoError);
}

bool ODatabase::FalloDeLaBase() const {
    std::lock_guard bloqueo(impl_->mutex);
    return impl_->numeroError != 0 &&
           CausaFallo(Dialecto().Nombre(), impl_->numeroError, impl_->textoError).has_value();
}

OParameterCollection& ODatabase::GetParameters() { return impl_->parametros; }

const CDialecto& ODatabase::Dialecto() const {
    // Static because a reference to it is returned and has to stay valid after the call.
    static const CDialectoSqlite porDefecto;
    std::lock_guard bloqueo(impl_->mutex);
    return impl_->backend ? impl_->backend->Dialecto() : porDefecto;
}

std::unique_ptr<CBloqueoBusqueda> ODatabase::BloqueoBusqueda() {
    std::lock_guard bloqueo(impl_->mutex);
    if (!impl_->backend) return std::make_unique<CBloqueoFicheroSqlite>(*this);
    return impl_->backend->BloqueoBusqueda(*this);
}

std::unique_ptr<CCancelacion> ODatabase::Cancelacion() {
    std::lock_guard bloqueo(impl_->mutex);
    return impl_->backend ? impl_->backend->Cancelacion() : nullptr;
}

void ODatabase::RegistrarProcedimiento(const std::string& bloque, Procedimiento proc) {
    std::lock_guard bloqueo(impl_->mutex);
    // Registering the same block again replaces its procedure.
    impl_->procedimientos[SinBlancosExtremos(bloque)] = std::move(proc);
}

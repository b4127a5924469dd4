/*
 * Runs one search, either on an in-memory snapshot or through the SQL working tables, and keeps
 * its candidate table for the caller. Both search variants pass through Reservar first, which
 * takes the database lock only for the SQL executor. The model is then read, the candidate table
 * is sized and the executor fills it. The return value tells only whether the search was admitted;
 * completada_ separates a finished search from a cancelled or failed one.
 */
#include "search/CMotorBusqueda.h"

#include "db/CBloqueoBusqueda.h"
#include "db/ODatabase.h"
#include "db/fsql/CatalogoBD.h"
#include "search/CBusquedaPatron.h"
#include "search/CBusquedaPorFases.h"
#include "search/CContextoBusqueda.h"
#include "search/CInterfazBusqueda.h"
#include "search/CTablasTrabajo.h"
#include "search/ModeloImagen.h"
#include "search/memoria/CBusquedaMemoria.h"
#include "search/memoria/CCacheInstantanea.h"
#include "search/memoria/CInstantanea.h"
#include "settings/COpciones.h"

CMotorBusqueda::CMotorBusqueda(ODatabase& db, const COpciones& opciones, CInterfazBusqueda& frente)
    : db_(db), opciones_(opciones), frente_(frente) {}

CMotorBusqueda::~CMotorBusqueda() { Liberar(); }

namespace {

// This connection's own Resultado, which the unqualified name then means on
// both backends; the shared table is left to the SQL executor's searches.
constexpr const char* kResultadoPropio =
    "CREATE TEMP TABLE IF NOT EXISTS Resultado (Nombre VARCHAR(100), Parecido INTEGER, "
    "NumPuntos INTEGER)";

}  // namespace

bool CMotorBusqueda::EnMemoria() const { return opciones_.motor == MotorBusqueda::Memoria; }

// A connection that may not write even a temporary table (a read-only file or
// transaction, a standby) still searches; its list then comes from the slots.
bool CMotorBusqueda::PrepararResultadoPropio() {
    // The && skips the CREATE when the caller wants no table. A refused CREATE just leaves the
    // flag false, which later keeps BuscarEnMemoria from writing its results.
    escribeResultado_ = guardarResultado_ && db_.ExecuteSQL(kResultadoPropio) == 0;
    return true;
}

bool CMotorBusqueda::Reservar() {
    if (EnMemoria()) return PrepararResultadoPropio();
    if (reservada_) return true;
    // The lock object is created once and kept, so another attempt after a refusal goes through
    // the same object.
    if (!bloqueo_) bloqueo_ = db_.BloqueoBusqueda();
    std::string error;
    switch (bloqueo_->Reservar(&error)) {
        case CBloqueoBusqueda::Estado::Reservada:
            reservada_ = true;
            return true;
        case CBloqueoBusqueda::Estado::Ocupada:
            frente_.Fallar(
                {CausaFallo::Ocupada, {kMensajeOtraBusqueda, IconoMensaje::Advertencia}});
            return false;
        case CBloqueoBusqueda::Estado::Fallo:
            frente_.Fallar({CausaFallo::BaseDeDatos,
                            {"No se puede reservar la base de datos para la búsqueda: " + error,
                             IconoMensaje::Advertencia}});
            return false;
    }
    return false;
}

void CMotorBusqueda::Liberar() {
    if (bloqueo_) bloqueo_->Liberar();
    reservada_ = false;
}

bool CMotorBusqueda::Buscar() {
    return frente_.Peticion().Patron() ? BuscarPatron() : BuscarPorFases();
}

// Rows left in the working tables by a search that never cleaned up (a crash,
// another tool) would be read as this search's own: they go first.
bool CMotorBusqueda::BuscarPorFases() {
    if (!Reservar()) return false;
    if (EnMemoria()) return BuscarEnMemoria(false);
    VaciarTablasTrabajo();
    CContextoBusqueda contexto(db_, frente_, opciones_);
    // The executor runs only if Iniciar has filled in the context's model and table. A failed or
    // cancelled start leaves completada_ false, yet the function still returns true, because the
    // reservation is held and clean-up is due.
    completada_ = Iniciar(contexto, false) && CBusquedaPorFases(contexto).Ejecutar();
    return true;
}

bool CMotorBusqueda::BuscarPatron() {
    if (!Reservar()) return false;
    if (EnMemoria()) return BuscarEnMemoria(true);
    VaciarTablasTrabajo();
    CContextoBusqueda contexto(db_, frente_, opciones_);
    completada_ = Iniciar(contexto, true) && CBusquedaPatron(contexto).Ejecutar();
    return true;
}

bool CMotorBusqueda::BuscarEnMemoria(bool patron) {
    // Both are cleared before anything can return early, or the outcome and slots of an earlier
    // search would pass for this one's.
    completada_ = false;
    candidatos_.reset();
    CContextoBusqueda contexto(db_, frente_, opciones_);
    if (!LeerModelo(contexto)) return true;
    std::string error;
    // The shared pointer keeps the snapshot alive until this function ends, even if the cache
    // drops its own reference meanwhile.
    const std::shared_ptr<const CInstantanea> instantanea =
        cache_ ? cache_->Obtener(db_, &error) : CInstantanea::Leer(db_, &error);
    if (!instantanea) {
        contexto.ErrorBaseDatos(db_.ExplicarError());
        return true;
    }
    CCatalogoBD catalogo(db_);
    CBusquedaMemoria busqueda(*instantanea, frente_, contexto.modelo, catalogo,
                              opciones_.margenMayor, opciones_.margenMenor, opciones_.penalizacion);
    candidatos_ = std::make_unique<CTablaCandidatos>(patron ? busqueda.CapacidadPatron()
                                                            : busqueda.CapacidadFases());
    // A search stopped while the snapshot was being read ends here, with its table allocated and
    // completada_ still false.
    if (!frente_.EnMarcha()) return true;
    completada_ =
        patron ? busqueda.BuscarPatron(*candidatos_) : busqueda.BuscarPorFases(*candidatos_);
    if (completada_ && escribeResultado_) contexto.tablas.EscribirResultados(*candidatos_);
    return true;
}

std::vector<ResultadoImagen> CMotorBusqueda::SoltarCandidatos() {
    // Taking the slots does not reset candidatos_, so Candidatos() stays non-null until
    // LiberarCandidatos or the next search.
    if (!candidatos_) return {};
    return candidatos_->SoltarSlots();
}

void CMotorBusqueda::VaciarTablasTrabajo() {
    if (!reservada_ || EnMemoria()) return;
    VaciarTablaTrabajo(db_, "PuntoCons");
    VaciarTablaTrabajo(db_, "PuntoM");
    db_.ExecuteSQL(std::string("UPDATE Imagen SET Penalizacion = 0 WHERE ") +
                   kPenalizacionPendiente);
}

bool CMotorBusqueda::LeerModelo(CContextoBusqueda& contexto) {
    const PeticionBusqueda& peticion = frente_.Peticion();
    // get_if gives null unless the request holds typed points; the model is then built from an
    // image, and that step's result decides whether the search goes on.
    if (const auto* puntos = std::get_if<std::vector<PuntoConsulta>>(&peticion.modelo)) {
        contexto.modelo = CModelo::DesdeConsulta(*puntos);
        return true;
    }
    return ModeloDeImagen(frente_, opciones_, &contexto.modelo);
}

bool CMotorBusqueda::Iniciar(CContextoBusqueda& contexto, bool patron) {
    candidatos_.reset();
    if (!LeerModelo(contexto)) return false;
    const int n = contexto.modelo.NumPuntos();
    std::string error;
    // The phased search covers a range of sizes around the model's: with n = 20, margenMenor 3 and
    // margenMayor 5, the table is sized for images of 17 to 25 points.
    const std::optional<int> capacidad =
        patron ? contexto.tablas.CapacidadPatron(n, &error)
               : contexto.tablas.CapacidadFases(n - opciones_.margenMenor,
                                                n + opciones_.margenMayor, &error);
    // Only an empty optional is a failure; a capacity of 0 is a value and carries on.
    if (!capacidad) {
        contexto.ErrorBaseDatos(error);
        return false;
    }
    candidatos_ = std::make_unique<CTablaCandidatos>(*capacidad);
    // The context merely borrows the table. candidatos_ owns it, so the slots can still be read
    // once the context is gone.
    contexto.tabla = candidatos_.get();
    // A search cancelled by now skips the executor through this false, with no failure reported.
    return frente_.EnMarcha();
}

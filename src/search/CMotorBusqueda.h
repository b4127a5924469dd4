#pragma once
// The fuzzy matching engine: scores the collection against a model, in the
// database, and writes the outcome to Resultado when a search completes.
//
// One engine serves one search. It runs on the search worker thread and
// reaches its front end only through CInterfazBusqueda. Every failure it meets
// is reported there, in a message box, before it returns; it never throws.
//
// Two executors give the same results (COpciones::motor). In memory (the
// default) the search runs on a snapshot of the collection read at its start
// and writes only its own connection's Resultado, a temporary table that
// shadows the shared one, or nothing where the connection cannot write at
// all: any number of such searches may run at once, also on a read-only
// collection. The SQL executor runs the system's statements:
//
// Working tables. PuntoCons, PuntoM and the penalties in Imagen are shared by
// every connection to a database, so only one search at a time may use them.
// A search reserves the database first and keeps the reservation until the
// worker has cleaned up after it (Liberar, or destruction). A search refused
// because another one runs touches nothing, and nor may its clean-up.
//
// Usage by the worker:
//   CMotorBusqueda motor(db, opciones, frente);
//   if (!motor.Reservar()) return;        // refused, already reported
//   db.ExecuteSQL("DELETE FROM Resultado");
//   motor.Buscar();
//   ... refill the list from Resultado, motor.LiberarCandidatos() ...
//   motor.VaciarTablasTrabajo();
//   motor.Liberar();

#include <memory>

#include "search/CTablaCandidatos.h"

class CBloqueoBusqueda;
class CCacheInstantanea;
class CInterfazBusqueda;
class COpciones;
class ODatabase;
struct CContextoBusqueda;

class CMotorBusqueda {
public:
    static constexpr const char* kMensajeOtraBusqueda =
        "Hay otra búsqueda en curso en esta base de datos. Espere a que termine y vuelva a "
        "intentarlo.";

    // The connection, the settings and the front end must outlive the engine.
    // The settings are read throughout a search, on its thread: nobody may
    // change them meanwhile (the worker hands the engine its own copy).
    CMotorBusqueda(ODatabase& db, const COpciones& opciones, CInterfazBusqueda& frente);
    ~CMotorBusqueda();
    CMotorBusqueda(const CMotorBusqueda&) = delete;
    CMotorBusqueda& operator=(const CMotorBusqueda&) = delete;

    // Takes the database's search reservation (a second call is harmless).
    // When another search holds it, shows kMensajeOtraBusqueda (caption
    // "Trazalia", warning icon) and returns false; when it cannot be taken,
    // shows why and returns false.
    bool Reservar();
    // The in-memory executor needs no reservation: Reservar only makes this
    // connection's own Resultado, where it can.

    // Searches in memory take their snapshot from `cache` instead of reading
    // one each (nullptr: each reads its own). REQUIRES: it outlives the engine.
    void UsarCache(CCacheInstantanea* cache) { cache_ = cache; }

    // In memory, whether Resultado is written at all (it is by default): a
    // caller that lists from the slots and closes the connection right after
    // spares writing a table nobody will read.
    void GuardarResultado(bool guardar) { guardarResultado_ = guardar; }

    // True when the search writes Resultado: always with the SQL executor;
    // in memory, when this connection could make its own.
    bool EscribeResultado() const { return escribeResultado_; }
    // True once the last search completed (its slots are its result).
    bool Completada() const { return completada_; }

    // Gives the reservation back; harmless when not held.
    void Liberar();
    bool Reservada() const { return reservada_; }

    // Runs the pattern search when the options ask for it, else the phased
    // one. Reserves the database first when the caller has not. Returns false
    // only when the reservation was refused: nothing was touched and no
    // clean-up may follow. Otherwise the search completed, was cancelled or
    // failed (failures already reported); Resultado is written only when it
    // completed.
    bool Buscar();
    bool BuscarPorFases();
    bool BuscarPatron();

    // The worker's clean-up of the working tables: empties PuntoCons and
    // PuntoM and sets every image's Penalizacion to 0. Does nothing unless
    // this engine holds the reservation.
    void VaciarTablasTrabajo();

    // The candidate table of the last search, nullptr when none was allocated.
    const CTablaCandidatos* Candidatos() const { return candidatos_.get(); }
    void LiberarCandidatos() { candidatos_.reset(); }
    // The last search's slots, taken out of its table (empty when none was
    // allocated).
    std::vector<ResultadoImagen> SoltarCandidatos();

private:
    bool EnMemoria() const;
    bool PrepararResultadoPropio();
    bool BuscarEnMemoria(bool patron);
    bool Iniciar(CContextoBusqueda& contexto, bool patron);
    bool LeerModelo(CContextoBusqueda& contexto);

    ODatabase& db_;
    const COpciones& opciones_;
    CInterfazBusqueda& frente_;
    std::unique_ptr<CTablaCandidatos> candidatos_;
    std::unique_ptr<CBloqueoBusqueda> bloqueo_;
    bool reservada_ = false;
    bool escribeResultado_ = true;
    bool completada_ = false;
    CCacheInstantanea* cache_ = nullptr;
    bool guardarResultado_ = true;
};

#pragma once
// The fuzzy matching engine: scores the collection against a model, in the
// database, and writes the outcome to Resultado when a search completes.
//
// One engine serves one search. It runs on the search worker thread and
// reaches its front end only through CInterfazBusqueda. Every failure it meets
// is reported there, in a message box, before it returns; it never throws.
//
// Working tables. PuntoCons and PuntoM are shared by every connection to a
// database, so only one search at a time may use them. A search therefore
// reserves the database first (Reservar) and keeps it until the worker has
// emptied the working tables after the search (Liberar, or destruction).
//
// Usage by the worker:
//   CMotorBusqueda motor(db, opciones, frente);
//   if (!motor.Reservar()) return;       // refused: touch no table
//   db.ExecuteSQL("DELETE FROM Resultado");
//   motor.Buscar();
//   ... refill the list, motor.LiberarCandidatos(), empty PuntoCons and
//   PuntoM, reset the penalties ...
//   motor.Liberar();

#include <memory>
#include <optional>

#include "search/CTablaCandidatos.h"

class CInterfazBusqueda;
class COpciones;
class ODatabase;
class CBloqueoBusqueda;

class CMotorBusqueda {
public:
    CMotorBusqueda(ODatabase& db, const COpciones& opciones, CInterfazBusqueda& frente);
    ~CMotorBusqueda();
    CMotorBusqueda(const CMotorBusqueda&) = delete;
    CMotorBusqueda& operator=(const CMotorBusqueda&) = delete;

    // Takes the database's search reservation. When another search (another
    // process or connection) holds it, shows "Hay otra búsqueda en curso ..."
    // (caption "Trazalia", stop icon) and returns false.
    bool Reservar();
    // Gives the reservation back; harmless when not held.
    void Liberar();

    // Runs the pattern search when the options ask for it, else the phased one.
    void Buscar();
    void BuscarPorFases();
    void BuscarPatron();

    // The candidate table of the last search, nullptr when none was allocated.
    const CTablaCandidatos* Candidatos() const { return candidatos_.get(); }
    void LiberarCandidatos() { candidatos_.reset(); }

private:
    friend class CBusquedaEnCurso;
    ODatabase& db_;
    const COpciones& opciones_;
    CInterfazBusqueda& frente_;
    std::unique_ptr<CTablaCandidatos> candidatos_;
    std::unique_ptr<CBloqueoBusqueda> bloqueo_;
};

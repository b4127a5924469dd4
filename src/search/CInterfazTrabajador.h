#pragma once
// What the search worker needs of its front end beyond what the engine needs:
// the run flag it sets, the start/cancel button, the point-editing controls
// of the search by data and the results list. A dialog implements it with its
// widgets, the command line with stderr, a test with a recorder.
//
// Thread: CapturarOpciones and the start/cancel click run on the front end's
// thread; everything else may be called from the worker thread, in the order
// of the search (an implementation with widgets posts the changes, in order).

#include <atomic>
#include <string>
#include <vector>

#include "search/CInterfazBusqueda.h"
#include "search/ListaResultados.h"

class CTablaCandidatos;

inline constexpr const char* kTextoBuscar = "Buscar";
inline constexpr const char* kTextoCancelar = "Cancelar";

class CInterfazTrabajador : public CInterfazBusqueda {
public:
    // The run flag: one writer (the start/cancel click), one reader (the
    // engine). Lock-free, so it may also be cleared from a signal handler.
    bool EnMarcha() const final { return enMarcha_.load(); }
    void FijarEnMarcha(bool valor) { enMarcha_.store(valor); }

    // Transfers every control into the option fields that Opciones() returns,
    // with a snapshot of the loaded example (OpcionesBusqueda::ejemplo). Runs
    // on the front end's thread when a search starts; the worker then reads
    // only what was captured.
    virtual void CapturarOpciones() = 0;

    // The start/cancel button: its caption ("Buscar" or "Cancelar") and state.
    virtual void TextoBoton(const std::string& texto) = 0;
    virtual void HabilitarBoton(bool habilitado) = 0;

    // Search by data: "&Eliminar", "&Generar", "&Importar", the Curvatura and
    // Distancia edits, the Signo list, "&Subir" and "B&ajar".
    virtual void HabilitarEdicionPuntos(bool habilitados) = 0;

    // The results list refilled: reset to its header, then these rows in order.
    virtual void MostrarResultados(const std::vector<FilaResultado>& filas) = 0;
    // Makes the first data row current and shows its image in the
    // compared-image box (the placeholder when the file is missing).
    // REQUIRES: the list has at least one data row.
    virtual void SeleccionarPrimerResultado() = 0;

    // The search's candidate table just before the worker releases it,
    // nullptr when none was allocated. A completed search wrote Resultado from
    // these slots, in this order. Does nothing unless a front end needs it.
    virtual void CandidatosAntesDeLiberar(const CTablaCandidatos* /*candidatos*/) {}

private:
    static_assert(std::atomic<bool>::is_always_lock_free);
    std::atomic<bool> enMarcha_{false};
};

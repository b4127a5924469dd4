#pragma once
// The command line as the front end of a search: the options come from the
// arguments, messages and (on a terminal) the status text and a progress bar
// go to stderr, and the results list is kept for printing once the search
// has ended. The run flag is cleared by Ctrl-C, like a click on "Cancelar".

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "search/Buscar.h"
#include "search/CInterfazTrabajador.h"
#include "search/ResultadoImagen.h"

class CFrenteBusquedaCli : public CInterfazTrabajador, public CAvance {
public:
    // puntos: the typed points of a search by data; ejemplo: the loaded
    // example of a search by image, else nullptr; it becomes
    // Opciones().ejemplo. enTerminal: whether stderr shows the status line
    // and the progress bar.
    CFrenteBusquedaCli(OpcionesBusqueda opciones, std::vector<FilaPunto> puntos,
                       std::shared_ptr<const CAnalisis> ejemplo, bool enTerminal);

    const OpcionesBusqueda& Opciones() const override { return opciones_; }
    void CapturarOpciones() override {}

    void EstadoBusqueda(const std::string& texto) override;
    int PosicionProgreso() const override { return posicion_.load(); }
    void FijarProgreso(int posicion) override;
    void MostrarProgreso(bool visible) override;
    RespuestaMensaje MostrarMensaje(const Mensaje& mensaje) override;

    void ReiniciarLista() override { lista_.clear(); }
    void MostrarResultados(const std::vector<FilaResultado>& filas) override { lista_ = filas; }
    void SeleccionarPrimerResultado() override {}
    void CandidatosAntesDeLiberar(const CTablaCandidatos* candidatos) override;

    std::vector<FilaPunto> LeerPuntos() const override { return puntos_; }
    void EscribirPuntos(const std::vector<FilaPunto>& filas) override { puntos_ = filas; }

    void TextoBoton(const std::string& /*texto*/) override {}
    void HabilitarBoton(bool /*habilitado*/) override {}
    void HabilitarEdicionPuntos(bool /*habilitados*/) override {}

    // The progress of a search run by one call (search/Buscar.h), drawn as
    // the worker's; cancelled once the run flag is cleared.
    void Progreso(int posicion, bool visible) override;
    void Estado(const std::string& texto) override { EstadoBusqueda(texto); }
    bool Cancelado() const override { return !EnMarcha(); }

    // What the ended search left: the list as shown, the candidate table's
    // slots in order, and whether a failure was reported.
    const std::vector<FilaResultado>& Lista() const { return lista_; }
    const std::vector<ResultadoImagen>& Candidatos() const { return candidatos_; }
    bool HuboError() const { return huboError_.load(); }
    // The texts of the stop and warning messages, one per line.
    std::string Mensajes() const;

private:
    void DibujarLinea();
    void BorrarLinea();

    OpcionesBusqueda opciones_;
    std::vector<FilaPunto> puntos_;
    const bool enTerminal_;

    mutable std::mutex mutex_;  // the status line is drawn from the worker and the main thread
    std::string estado_;
    bool visible_ = false;
    std::atomic<int> posicion_{0};
    std::atomic<bool> huboError_{false};
    std::string mensajes_;

    std::vector<FilaResultado> lista_;
    std::vector<ResultadoImagen> candidatos_;
};

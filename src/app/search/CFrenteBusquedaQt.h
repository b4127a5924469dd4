#pragma once
// The search worker's front end in a search dialog. The worker calls it from
// its own thread; every change of a widget is posted to the dialog's thread,
// in call order, and the one call that needs an answer from the user (a
// message box) is a blocking round trip there. Options and points are the
// copies taken on the dialog's thread at the "Buscar" click, so the worker
// never reads a widget.
//
// Closing the dialog during a search: Cerrar stops the search, answers any
// round trip the worker waits for, waits for its clean-up (working tables
// emptied, penalties 0) and puts the widgets back to idle. The dialog calls
// it when it closes; the destructor calls it too.
//
// Thread: construction, PulsarBoton, Cancelar, Cerrar and destruction on the
// dialog's thread.

#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "search/CInterfazTrabajador.h"
#include "search/CTrabajadorBusqueda.h"

class CFrenteDialogos;
class CLlamadasAlFrente;
class CListaResultados;
class COpciones;
class ODatabase;
class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;

// The widgets a search changes; they belong to `dialogo`.
struct WidgetsBusqueda {
    QDialog* dialogo = nullptr;
    QPushButton* boton = nullptr;  // "&Buscar" / "Cancelar"
    QLabel* estado = nullptr;
    QProgressBar* progreso = nullptr;
    CListaResultados* lista = nullptr;
};

// What the dialog transfers from its controls at the click.
struct CapturaBusqueda {
    OpcionesBusqueda opciones;
    std::vector<FilaPunto> puntos;  // search by data only
};

// What differs between the two dialogs; each runs on the dialog's thread.
struct AccionesBusqueda {
    // Transfers the controls at the "Buscar" click.
    std::function<CapturaBusqueda()> capturar;
    // Disables (false) or enables again, for the whole run, the controls
    // whose handlers would use the connection, the grids or the example
    // while the worker does.
    std::function<void(bool)> habilitarControles;
    // Search by data only: the point-editing controls, and the point grid's
    // data rows replaced.
    std::function<void(bool)> habilitarEdicionPuntos;
    std::function<void(const std::vector<FilaPunto>&)> escribirPuntos;
};

class CFrenteBusquedaQt : public CInterfazTrabajador {
public:
    CFrenteBusquedaQt(ODatabase& db, const COpciones& opciones, CFrenteDialogos& frente,
                      const WidgetsBusqueda& widgets, AccionesBusqueda acciones);
    ~CFrenteBusquedaQt() override;

    // The start/cancel button's click, and the cancel alone.
    void PulsarBoton() { trabajador_.PulsarBoton(); }
    void Cancelar() { trabajador_.Cancelar(); }
    bool Ocupado() const { return trabajador_.Ocupado(); }
    void Cerrar();

    const OpcionesBusqueda& Opciones() const override { return captura_.opciones; }
    void CapturarOpciones() override;

    void EstadoBusqueda(const std::string& texto) override;
    int PosicionProgreso() const override { return progreso_.load(); }
    void FijarProgreso(int posicion) override;
    void MostrarProgreso(bool visible) override;
    RespuestaMensaje MostrarMensaje(const Mensaje& mensaje) override;
    void ReiniciarLista() override;
    std::vector<FilaPunto> LeerPuntos() const override { return captura_.puntos; }
    void EscribirPuntos(const std::vector<FilaPunto>& filas) override;

    void TextoBoton(const std::string& texto) override;
    void HabilitarBoton(bool habilitado) override;
    void HabilitarEdicionPuntos(bool habilitados) override;
    void MostrarResultados(const std::vector<FilaResultado>& filas) override;
    void SeleccionarPrimerResultado() override;

private:
    std::unique_ptr<CLlamadasAlFrente> NuevasLlamadas();
    void Reposo();

    CFrenteDialogos& frente_;
    WidgetsBusqueda widgets_;
    AccionesBusqueda acciones_;
    CapturaBusqueda captura_;
    // The worker's view of the bar: only it moves the bar during a search.
    std::atomic<int> progreso_{0};
    std::unique_ptr<CLlamadasAlFrente> llamadas_;
    CTrabajadorBusqueda trabajador_;  // last: it uses everything above
};

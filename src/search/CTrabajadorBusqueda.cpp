#include "search/CTrabajadorBusqueda.h"

#include <fmt/core.h>

#include <exception>
#include <new>
#include <string>
#include <system_error>

#include "db/ODatabase.h"
#include "search/CInterfazTrabajador.h"
#include "search/CMotorBusqueda.h"
#include "search/CTablaCandidatos.h"
#include "search/ListaResultados.h"

namespace {

constexpr const char* kTextoIniciando = "Iniciando búsqueda ...";
constexpr const char* kTextoSinMemoria = "Error general: insuficiente memoria.";
constexpr const char* kTextoErrorInesperado = "Error inesperado en la búsqueda: {}";

bool EsBusquedaPorDatos(const OpcionesBusqueda& opciones) {
    return opciones.fuente == FuenteModelo::Datos;
}

}  // namespace

CTrabajadorBusqueda::CTrabajadorBusqueda(ODatabase& db, const COpciones& opciones,
                                         CInterfazTrabajador& frente)
    : db_(db), opciones_(opciones), frente_(frente) {}

CTrabajadorBusqueda::~CTrabajadorBusqueda() {
    Detener();
    Esperar();
}

void CTrabajadorBusqueda::PulsarBoton() {
    if (ocupado_.load()) {
        Cancelar();
    } else {
        Iniciar();
    }
}

void CTrabajadorBusqueda::Esperar() {
    if (hilo_.joinable()) hilo_.join();
}

void CTrabajadorBusqueda::Cancelar() {
    if (!ocupado_.load()) return;
    frente_.HabilitarBoton(false);
    frente_.FijarEnMarcha(false);
}

void CTrabajadorBusqueda::Detener() { frente_.FijarEnMarcha(false); }

void CTrabajadorBusqueda::Iniciar() {
    // A worker that has just given the button back may still be returning.
    Esperar();
    frente_.FijarEnMarcha(true);
    frente_.CapturarOpciones();
    const OpcionesBusqueda& opciones = frente_.Opciones();
    if (opciones.fuente == FuenteModelo::Imagen && opciones.fichero.empty()) return;

    // The engine reads the settings throughout the search, on the worker
    // thread; the record itself may be edited meanwhile on this one. No
    // worker runs now (joined above), so the copy is not in use.
    opcionesAlIniciar_ = opciones_;
    // Resultado and the working tables are shared by every connection: the
    // reservation comes before the first statement that touches them.
    motor_ = std::make_unique<CMotorBusqueda>(db_, opcionesAlIniciar_, frente_);
    motor_->UsarCache(cache_);
    if (!motor_->Reservar() || !VaciarResultado()) {
        motor_.reset();
        return;
    }
    ocupado_.store(true);
    frente_.TextoBoton(kTextoCancelar);
    frente_.ReiniciarLista();
    LanzarHilo();
}

// The search's first write. When the database itself refuses it (busy past
// the wait, read-only, full), the search does not start: its every step would
// fail the same way.
bool CTrabajadorBusqueda::VaciarResultado() {
    if (!motor_->EscribeResultado()) return true;
    if (db_.ExecuteSQL("DELETE FROM Resultado") == 0 || !db_.FalloDeLaBase()) return true;
    frente_.MostrarMensaje({db_.ExplicarError(), IconoMensaje::Stop});
    motor_->Liberar();
    return false;
}

// Without a thread to spare the search still runs, and cleans up, on the
// caller's thread: the front end only stops answering for its duration.
void CTrabajadorBusqueda::LanzarHilo() {
    try {
        hilo_ = std::thread(&CTrabajadorBusqueda::Trabajar, this);
    } catch (const std::system_error&) {
        Trabajar();
    }
}

void CTrabajadorBusqueda::Trabajar() {
    const bool porDatos = EsBusquedaPorDatos(frente_.Opciones());
    frente_.EstadoBusqueda(kTextoIniciando);
    frente_.FijarProgreso(0);
    frente_.MostrarProgreso(true);
    if (porDatos) frente_.HabilitarEdicionPuntos(false);
    EjecutarBusqueda();
    const auto filas = LeerResultados();
    frente_.MostrarResultados(filas);
    frente_.CandidatosAntesDeLiberar(motor_->Candidatos());
    motor_->LiberarCandidatos();
    if (!filas.empty()) frente_.SeleccionarPrimerResultado();
    motor_->VaciarTablasTrabajo();
    motor_->Liberar();
    motor_.reset();
    frente_.FijarProgreso(0);
    frente_.MostrarProgreso(false);
    frente_.EstadoBusqueda("");
    ocupado_.store(false);
    frente_.TextoBoton(kTextoBuscar);
    frente_.HabilitarBoton(true);
    if (porDatos) frente_.HabilitarEdicionPuntos(true);
}

// A row no search writes means the database was changed under the search:
// it stops with why instead of listing it.
std::vector<FilaResultado> CTrabajadorBusqueda::LeerResultados() {
    std::vector<FilaResultado> filas;
    if (motor_->EscribeResultado())
        filas = LeerListaResultados(db_, frente_.Opciones());
    else if (motor_->Completada() && motor_->Candidatos() != nullptr)
        filas = ListaDeCandidatos(motor_->Candidatos()->Slots(), frente_.Opciones());
    if (const auto fallo = FilaImposible(filas)) {
        frente_.MostrarMensaje({*fallo, IconoMensaje::Stop});
        filas.clear();
    }
    return filas;
}

// The engine reports its own failures and never throws; anything that still
// escapes (memory) must not skip the clean-up nor end the process.
void CTrabajadorBusqueda::EjecutarBusqueda() {
    try {
        motor_->Buscar();
    } catch (const std::bad_alloc&) {
        frente_.MostrarMensaje({kTextoSinMemoria, IconoMensaje::Stop});
    } catch (const std::exception& e) {
        frente_.MostrarMensaje(
            {fmt::format(kTextoErrorInesperado, e.what()), IconoMensaje::Advertencia});
    }
}

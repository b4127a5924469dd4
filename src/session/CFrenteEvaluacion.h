#pragma once
// The front end of one search of an evaluation, which nobody watches: it
// hands the worker the options and the example, keeps the results list, and
// takes a stop or warning message as the search's failure. Questions are
// answered No.
//
// Thread: the worker calls it from its thread; read Lista and Fallo once the
// worker has been joined (CTrabajadorBusqueda::Esperar).

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "search/CInterfazTrabajador.h"

class CFrenteEvaluacion : public CInterfazTrabajador {
public:
    explicit CFrenteEvaluacion(OpcionesBusqueda opciones) : opciones_(std::move(opciones)) {}

    const OpcionesBusqueda& Opciones() const override { return opciones_; }
    void CapturarOpciones() override {}
    void EstadoBusqueda(const std::string& /*texto*/) override {}
    int PosicionProgreso() const override { return posicion_.load(); }
    void FijarProgreso(int posicion) override { posicion_.store(posicion); }
    void MostrarProgreso(bool /*visible*/) override {}
    RespuestaMensaje MostrarMensaje(const Mensaje& mensaje) override;
    void ReiniciarLista() override { lista_.clear(); }
    std::vector<FilaPunto> LeerPuntos() const override { return {}; }
    void EscribirPuntos(const std::vector<FilaPunto>& /*filas*/) override {}
    void TextoBoton(const std::string& /*texto*/) override {}
    void HabilitarBoton(bool /*habilitado*/) override {}
    void HabilitarEdicionPuntos(bool /*habilitados*/) override {}
    void MostrarResultados(const std::vector<FilaResultado>& filas) override { lista_ = filas; }
    void SeleccionarPrimerResultado() override {}

    // The list as the search left it, in the list's order.
    const std::vector<FilaResultado>& Lista() const { return lista_; }
    // The first stop or warning message's text; nullopt when none came.
    const std::optional<std::string>& Fallo() const { return fallo_; }

private:
    OpcionesBusqueda opciones_;
    std::atomic<int> posicion_{0};
    std::vector<FilaResultado> lista_;
    std::optional<std::string> fallo_;
};

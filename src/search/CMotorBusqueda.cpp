#include "search/CMotorBusqueda.h"

#include "db/CBloqueoBusqueda.h"
#include "db/ODatabase.h"
#include "search/CBusquedaPatron.h"
#include "search/CBusquedaPorFases.h"
#include "search/CContextoBusqueda.h"
#include "search/CInterfazBusqueda.h"
#include "search/CTablasTrabajo.h"
#include "search/ModeloImagen.h"
#include "settings/COpciones.h"

CMotorBusqueda::CMotorBusqueda(ODatabase& db, const COpciones& opciones, CInterfazBusqueda& frente)
    : db_(db), opciones_(opciones), frente_(frente) {}

CMotorBusqueda::~CMotorBusqueda() { Liberar(); }

bool CMotorBusqueda::Reservar() {
    if (reservada_) return true;
    if (!bloqueo_) bloqueo_ = db_.BloqueoBusqueda();
    std::string error;
    switch (bloqueo_->Reservar(&error)) {
        case CBloqueoBusqueda::Estado::Reservada:
            reservada_ = true;
            return true;
        case CBloqueoBusqueda::Estado::Ocupada:
            frente_.MostrarMensaje({kMensajeOtraBusqueda, IconoMensaje::Advertencia});
            return false;
        case CBloqueoBusqueda::Estado::Fallo:
            frente_.MostrarMensaje(
                {"No se puede reservar la base de datos para la búsqueda: " + error,
                 IconoMensaje::Advertencia});
            return false;
    }
    return false;
}

void CMotorBusqueda::Liberar() {
    if (bloqueo_) bloqueo_->Liberar();
    reservada_ = false;
}

bool CMotorBusqueda::Buscar() {
    return frente_.Opciones().patron ? BuscarPatron() : BuscarPorFases();
}

bool CMotorBusqueda::BuscarPorFases() {
    if (!Reservar()) return false;
    CContextoBusqueda contexto(db_, frente_, opciones_);
    if (Iniciar(contexto, false)) CBusquedaPorFases(contexto).Ejecutar();
    return true;
}

bool CMotorBusqueda::BuscarPatron() {
    if (!Reservar()) return false;
    CContextoBusqueda contexto(db_, frente_, opciones_);
    if (Iniciar(contexto, true)) CBusquedaPatron(contexto).Ejecutar();
    return true;
}

void CMotorBusqueda::VaciarTablasTrabajo() {
    if (!reservada_) return;
    VaciarTablaTrabajo(db_, "PuntoCons");
    VaciarTablaTrabajo(db_, "PuntoM");
    db_.ExecuteSQL(std::string("UPDATE Imagen SET Penalizacion = 0 WHERE ") +
                   kPenalizacionPendiente);
}

bool CMotorBusqueda::LeerModelo(CContextoBusqueda& contexto) {
    if (frente_.Opciones().fuente == FuenteModelo::Datos) {
        frente_.ReiniciarLista();
        contexto.modelo = CModelo::DesdeFilas(frente_.LeerPuntos());
        return true;
    }
    if (!ModeloDeImagen(frente_, opciones_, &contexto.modelo)) return false;
    frente_.ReiniciarLista();
    return true;
}

bool CMotorBusqueda::Iniciar(CContextoBusqueda& contexto, bool patron) {
    candidatos_.reset();
    if (!LeerModelo(contexto)) return false;
    const int n = contexto.modelo.NumPuntos();
    std::string error;
    const std::optional<int> capacidad =
        patron ? contexto.tablas.CapacidadPatron(n, &error)
               : contexto.tablas.CapacidadFases(n - opciones_.margenMenor,
                                                n + opciones_.margenMayor, &error);
    if (!capacidad) {
        contexto.ErrorBaseDatos(error);
        return false;
    }
    candidatos_ = std::make_unique<CTablaCandidatos>(*capacidad);
    contexto.tabla = candidatos_.get();
    return frente_.EnMarcha();
}

#include "search/Buscar.h"

#include <exception>
#include <new>

#include "db/ODatabase.h"
#include "search/CInterfazBusqueda.h"
#include "search/CModelo.h"
#include "search/CMotorBusqueda.h"
#include "search/CTablaCandidatos.h"

namespace {

// The engine's front end for one call: options from the request, progress to
// the caller's CAvance, and the first message kept as the failure.
class CFrentePeticion : public CInterfazBusqueda {
public:
    CFrentePeticion(const PeticionBusqueda& p, CAvance& avance) : avance_(avance) {
        opciones_.todos = !p.grupo;
        opciones_.grupo = p.grupo.value_or("");
        opciones_.patron = p.tipo == TipoBusqueda::Patron;
        opciones_.rotacion = p.rotacion;
        opciones_.mejora = p.mejora;
        opciones_.sigma = p.sigma;
        if (const auto* puntos = std::get_if<std::vector<PuntoConsulta>>(&p.modelo)) {
            opciones_.fuente = FuenteModelo::Datos;
            for (std::size_t i = 0; i < puntos->size(); ++i) {
                const PuntoConsulta& q = (*puntos)[i];
                filas_.push_back({std::to_string(i + 1), std::to_string(q.curvatura),
                                  q.signo == 0 ? "+" : "-", std::to_string(q.distancia)});
            }
        } else {
            const auto& ejemplo = std::get<EjemploConsulta>(p.modelo);
            opciones_.fuente = FuenteModelo::Imagen;
            opciones_.ejemplo = ejemplo.analisis;
            opciones_.fichero = ejemplo.fichero;
            opciones_.ancho = ejemplo.ancho;
            opciones_.alto = ejemplo.alto;
            opciones_.puntosEjemplo = ejemplo.puntos;
        }
    }

    const OpcionesBusqueda& Opciones() const override { return opciones_; }
    bool EnMarcha() const override { return !avance_.Cancelado(); }
    void EstadoBusqueda(const std::string& texto) override { avance_.Estado(texto); }
    int PosicionProgreso() const override { return posicion_; }
    void FijarProgreso(int posicion) override {
        posicion_ = posicion;
        avance_.Progreso(posicion_, visible_);
    }
    void MostrarProgreso(bool visible) override {
        visible_ = visible;
        avance_.Progreso(posicion_, visible_);
    }
    RespuestaMensaje MostrarMensaje(const Mensaje& mensaje) override {
        if (!mensaje_) mensaje_ = mensaje;
        return RespuestaSinUsuario(mensaje);
    }
    void ReiniciarLista() override {}
    std::vector<FilaPunto> LeerPuntos() const override { return filas_; }
    void EscribirPuntos(const std::vector<FilaPunto>& filas) override { filas_ = filas; }

    const std::optional<Mensaje>& Fallo() const { return mensaje_; }

private:
    CAvance& avance_;
    OpcionesBusqueda opciones_;
    std::vector<FilaPunto> filas_;
    int posicion_ = 0;
    bool visible_ = true;
    std::optional<Mensaje> mensaje_;
};

CausaFallo CausaDe(const Mensaje& m, bool cancelada) {
    if (cancelada) return CausaFallo::Cancelada;
    if (m.texto == CMotorBusqueda::kMensajeOtraBusqueda) return CausaFallo::Ocupada;
    for (FalloValor f : {FalloValor::Curvatura, FalloValor::Distancia, FalloValor::Signo})
        if (m.texto == CModelo::MensajeFallo(f)) return CausaFallo::Valor;
    if (m.texto.rfind("Error en la traducción de la consulta.", 0) == 0)
        return CausaFallo::Traduccion;
    return m.icono == IconoMensaje::Advertencia ? CausaFallo::BaseDeDatos : CausaFallo::Analisis;
}

std::variant<ResultadoBusqueda, FalloBusqueda> Ejecutar(ODatabase& db,
                                                        const PeticionBusqueda& peticion,
                                                        CAvance& avance) {
    CFrentePeticion frente(peticion, avance);
    CMotorBusqueda motor(db, peticion.ajustes, frente);
    motor.UsarCache(peticion.instantaneas);
    motor.GuardarResultado(peticion.guardarResultado);
    const bool reservada = motor.Reservar();
    if (reservada && motor.EscribeResultado()) db.ExecuteSQL("DELETE FROM Resultado");
    if (reservada) motor.Buscar();
    ResultadoBusqueda resultado;
    if (motor.Completada() && motor.Candidatos()) {
        resultado.slots = motor.Candidatos()->Slots();
        resultado.resultadoEscrito = motor.EscribeResultado();
    }
    motor.VaciarTablasTrabajo();
    motor.Liberar();
    if (motor.Completada()) return resultado;
    const bool cancelada = avance.Cancelado();
    const Mensaje m = frente.Fallo().value_or(Mensaje{"Búsqueda cancelada."});
    return FalloBusqueda{CausaDe(m, cancelada && !frente.Fallo()), m};
}

}  // namespace

PeticionBusqueda PeticionDeOpciones(const OpcionesBusqueda& o, const COpciones& ajustes) {
    PeticionBusqueda p;
    p.tipo = o.patron ? TipoBusqueda::Patron : TipoBusqueda::PorFases;
    p.mejora = o.mejora;
    p.rotacion = o.rotacion;
    if (!o.todos) p.grupo = o.grupo;
    p.sigma = o.sigma;
    p.ajustes = ajustes;
    if (o.fuente == FuenteModelo::Imagen)
        p.modelo = EjemploConsulta{o.ejemplo, o.fichero, o.ancho, o.alto, o.puntosEjemplo};
    return p;
}

std::variant<ResultadoBusqueda, FalloBusqueda> Buscar(ODatabase& db,
                                                      const PeticionBusqueda& peticion,
                                                      CAvance& avance) {
    try {
        return Ejecutar(db, peticion, avance);
    } catch (const std::bad_alloc&) {
        return FalloBusqueda{CausaFallo::Otra,
                             {"Error general: insuficiente memoria.", IconoMensaje::Stop}};
    } catch (const std::exception& e) {
        return FalloBusqueda{CausaFallo::Otra,
                             {std::string("Error inesperado en la búsqueda: ") + e.what(),
                              IconoMensaje::Advertencia}};
    }
}

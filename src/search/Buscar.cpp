/*
 * Runs one search from request to outcome and hands failures back as values. Buscar sends a
 * request for the SQL engine straight to Ejecutar on the caller's connection; any other goes
 * through EnMemoria, which picks the connection and may run Ejecutar a second time. Ejecutar gives
 * the engine a CFrentePeticion, through which it reads the request, reports progress, learns of a
 * cancellation and records its failure. Its steps depend on their order: reserve, empty Resultado,
 * search, take the outcome, clear the working tables, release.
 */
#include "search/Buscar.h"

#include <exception>
#include <new>

#include "db/ODatabase.h"
#include "search/CInterfazBusqueda.h"
#include "search/CMotorBusqueda.h"
#include "search/CTablaCandidatos.h"
#include "search/OpcionesBusqueda.h"

namespace {

constexpr const char* kTextoIniciando = "Iniciando búsqueda ...";

// The engine's view of one call: the request, progress to the caller's
// CAvance, and the first failure kept.
class CFrentePeticion : public CInterfazBusqueda {
public:
    CFrentePeticion(const PeticionBusqueda& peticion, CAvance& avance)
        : peticion_(peticion), avance_(avance) {}

    const PeticionBusqueda& Peticion() const override { return peticion_; }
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
    void Fallar(const FalloBusqueda& fallo) override {
        if (!fallo_) fallo_ = fallo;
    }

    const std::optional<FalloBusqueda>& Fallo() const { return fallo_; }

private:
    const PeticionBusqueda& peticion_;
    CAvance& avance_;
    // CAvance takes position and visibility together while the engine sets them one at a time, so
    // the last value of each is kept here to complete the pair.
    int posicion_ = 0;
    bool visible_ = true;
    std::optional<FalloBusqueda> fallo_;
};

// The search's first write. When the database itself refuses it (busy past
// the wait, read-only, full), the search does not start: its every step would
// fail the same way.
std::optional<FalloBusqueda> VaciarResultado(ODatabase& db) {
    // Two conditions must meet to stop the search: a non-zero result, and FalloDeLaBase blaming
    // the database itself. Any other error of this DELETE is let pass here.
    if (db.ExecuteSQL("DELETE FROM Resultado") == 0 || !db.FalloDeLaBase()) return std::nullopt;
    return FalloBusqueda{
        CausaFallo::BaseDeDatos, {db.ExplicarError(), IconoMensaje::Stop}, db.GetErrorText(), true};
}

FalloBusqueda FalloSinMemoria() {
    return {CausaFallo::Otra, {"Error general: insuficiente memoria.", IconoMensaje::Stop}};
}

FalloBusqueda FalloInesperado(const std::exception& e) {
    return {
        CausaFallo::Otra,
        {std::string("Error inesperado en la búsqueda: ") + e.what(), IconoMensaje::Advertencia}};
}

// The engine reports its own failures and never throws; anything that still
// escapes (memory) must not skip the clean-up of the working tables.
void BuscarSinExcepciones(CMotorBusqueda& motor, CFrentePeticion& frente) {
    // bad_alloc derives from std::exception, so its handler has to stand first to give the memory
    // message. If the engine had already reported a failure, that one stays, since Fallar keeps
    // the first.
    try {
        motor.Buscar();
    } catch (const std::bad_alloc&) {
        frente.Fallar(FalloSinMemoria());
    } catch (const std::exception& e) {
        frente.Fallar(FalloInesperado(e));
    }
}

void Empezar(CFrentePeticion& frente) {
    frente.EstadoBusqueda(kTextoIniciando);
    frente.FijarProgreso(0);
    frente.MostrarProgreso(true);
}

void Terminar(CFrentePeticion& frente) {
    frente.FijarProgreso(0);
    frente.MostrarProgreso(false);
    frente.EstadoBusqueda("");
}

std::variant<ResultadoBusqueda, FalloBusqueda> DesenlaceDe(CMotorBusqueda& motor,
                                                           const CFrentePeticion& frente,
                                                           bool falloDeLaBase) {
    // Completion is asked first and outranks a recorded failure. A search that neither completed
    // nor recorded a failure is taken as cancelled, so an engine path that stops early without
    // calling Fallar would be shown to the user as a cancellation.
    if (motor.Completada()) {
        ResultadoBusqueda resultado;
        resultado.candidatos = motor.SoltarCandidatos();
        resultado.resultadoEscrito = motor.EscribeResultado();
        return resultado;
    }
    if (!frente.Fallo()) return FalloBusqueda{CausaFallo::Cancelada, {"Búsqueda cancelada."}};
    FalloBusqueda fallo = *frente.Fallo();
    fallo.falloDeLaBase = falloDeLaBase;
    return fallo;
}

using Desenlace = std::variant<ResultadoBusqueda, FalloBusqueda>;

Desenlace Ejecutar(ODatabase& db, const PeticionBusqueda& peticion, CAvance& avance) {
    CFrentePeticion frente(peticion, avance);
    CMotorBusqueda motor(db, peticion.ajustes, frente);
    motor.UsarCache(peticion.instantaneas);
    motor.GuardarResultado(peticion.guardarResultado);
    // A refused reservation returns before Empezar, so there is no progress to take down and the
    // working tables are left alone.
    if (!motor.Reservar()) return DesenlaceDe(motor, frente, db.FalloDeLaBase());
    if (motor.EscribeResultado())
        if (auto fallo = VaciarResultado(db)) return *fallo;
    Empezar(frente);
    BuscarSinExcepciones(motor, frente);
    // The outcome is taken before the clean-up, so that FalloDeLaBase is read before statements of
    // the clean-up can change its answer.
    auto desenlace = DesenlaceDe(motor, frente, db.FalloDeLaBase());
    motor.VaciarTablasTrabajo();
    motor.Liberar();
    Terminar(frente);
    return desenlace;
}

// The caller's progress, with the aviso of where the search runs kept on
// every status text (and in place of the empty one that ends the search).
class CAvanceConAviso : public CAvance {
public:
    explicit CAvanceConAviso(CAvance& avance) : avance_(avance) {}
    void Progreso(int posicion, bool visible) override { avance_.Progreso(posicion, visible); }
    void Estado(const std::string& texto) override {
        // With the aviso "A", the text "B" is shown as "B A" and an empty text as "A". Without an
        // aviso the text passes unchanged, the empty one included.
        if (aviso_.empty() || texto.empty())
            avance_.Estado(texto.empty() ? aviso_ : texto);
        else
            avance_.Estado(texto + " " + aviso_);
    }
    bool Cancelado() const override { return avance_.Cancelado(); }

    // Replaces the aviso instead of adding to it, which is why EnMemoria joins the retry text and
    // the new connection's aviso with Unir first. An empty aviso leaves the status line as it is.
    void Avisar(const std::string& aviso) {
        aviso_ = aviso;
        if (!aviso_.empty()) avance_.Estado(aviso_);
    }
    const std::string& Aviso() const { return aviso_; }

private:
    CAvance& avance_;
    std::string aviso_;
};

std::string Unir(const std::string& a, const std::string& b) {
    return a.empty() || b.empty() ? a + b : a + " " + b;
}

Desenlace EnMemoria(ODatabase& db, const PeticionBusqueda& peticion, CAvance& avance) {
    CAvanceConAviso conAviso(avance);
    ODatabase::ConexionBusqueda conexion = db.ParaBusqueda();
    conAviso.Avisar(conexion.aviso);
    Desenlace desenlace = Ejecutar(*conexion.db, peticion, conAviso);
    const auto* fallo = std::get_if<FalloBusqueda>(&desenlace);
    // A cancelled search is not repeated, and a false from RecuperarBusqueda leaves the first
    // failure as the outcome. The call needs the connection that failed, so it comes before
    // conexion is replaced. fallo points into desenlace and must not be read once that is assigned
    // again below.
    if (fallo && fallo->causa != CausaFallo::Cancelada && db.RecuperarBusqueda(*conexion.db)) {
        conexion = db.ParaBusqueda();
        conAviso.Avisar(Unir(kAvisoReintento, conexion.aviso));
        desenlace = Ejecutar(*conexion.db, peticion, conAviso);
    }
    // The aviso of the last run goes out with the result, because the status line that showed it
    // may since have been overwritten.
    if (auto* resultado = std::get_if<ResultadoBusqueda>(&desenlace))
        resultado->aviso = conAviso.Aviso();
    return desenlace;
}

Desenlace EnSuServidor(ODatabase& db, const PeticionBusqueda& peticion, CAvance& avance) {
    if (peticion.ajustes.motor == MotorBusqueda::Sql) return Ejecutar(db, peticion, avance);
    return EnMemoria(db, peticion, avance);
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
        p.modelo =
            EjemploConsulta{o.ejemplo, o.fichero, o.ancho, o.alto, o.ajustesEjemplo, nullptr};
    return p;
}

std::variant<ResultadoBusqueda, FalloBusqueda> Buscar(ODatabase& db,
                                                      const PeticionBusqueda& peticion,
                                                      CAvance& avance) {
    // BuscarSinExcepciones covers the engine's run alone. This outer net takes what is thrown
    // around it, for instance while EnMemoria obtains a connection, so that the caller receives a
    // FalloBusqueda there too. An exception not derived from std::exception would still pass
    // through both.
    try {
        return EnSuServidor(db, peticion, avance);
    } catch (const std::bad_alloc&) {
        return FalloSinMemoria();
    } catch (const std::exception& e) {
        return FalloInesperado(e);
    }
}

// The in-memory executor against the SQL executor, the reference: random
// collections and random searches of every kind, on both backends, and the
// two must agree on every slot (name, similarity, point count, in order on
// SQLite), on
// Resultado, and on what the front end saw: status texts, progress
// positions and messages. A difference names the search that shows it.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

#include "CColeccionPrueba.h"
#include "FrenteGrabador.h"
#include "db/PuntosImagen.h"
#include "search/CMotorBusqueda.h"
#include "search/CTablaCandidatos.h"
#include "settings/COpciones.h"

namespace {

struct Visto {
    std::vector<std::string> slots;
    std::vector<std::string> estados;
    std::vector<int> progresos;
    std::vector<std::string> mensajes;
    std::vector<std::string> resultado;
    bool operator==(const Visto&) const = default;
};

std::string Slot(const ResultadoImagen& s) {
    return s.Nombre + "/" + std::to_string(s.Parecido) + "/" + std::to_string(s.NumPuntos);
}

struct Busqueda {
    PeticionBusqueda peticion;
    int mayor = 2, menor = 2, penalizacion = 5;

    std::string Describir() const {
        std::ostringstream o;
        o << (peticion.grupo ? "grupo " + *peticion.grupo : "todos")
          << (peticion.Patron() ? " patrón" : "") << (peticion.rotacion ? " rotación" : "")
          << (peticion.mejora ? " 1-mejora" : "") << " márgenes " << mayor << "/" << menor
          << " penalización " << penalizacion << " puntos";
        for (const PuntoConsulta& p : std::get<std::vector<PuntoConsulta>>(peticion.modelo))
            o << " (" << p.curvatura << "," << p.signo << "," << p.distancia << ")";
        return o.str();
    }
};

class EjecutoresCruzadosTest : public PruebaPorBackend {
protected:
    // Images of 1 to 10 points in three groups (one with a quote in its
    // name), with values drawn from few levels, so that ties and equal
    // curvatures are common.
    void LlenarColeccion(std::mt19937& azar) {
        const std::vector<std::string> grupos{"g1", "g2", "o'tro"};
        for (const std::string& g : grupos) base.Grupo(g);
        std::uniform_int_distribution<int> tamano(1, 10), nivel(0, 10), signo(0, 1), grupo(0, 2);
        for (int i = 0; i < 70; ++i) {
            std::vector<PuntoPrueba> puntos(static_cast<std::size_t>(tamano(azar)));
            for (PuntoPrueba& p : puntos)
                p = {nivel(azar) * 10, signo(azar), nivel(azar) * 10, nivel(azar) * 40};
            base.Imagen("/img/" + std::to_string(i) + ".bmp", grupos[grupo(azar)], puntos);
        }
    }

    static Busqueda BusquedaAlAzar(std::mt19937& azar) {
        std::uniform_int_distribution<int> tamano(1, 8), nivel(0, 10), moneda(0, 1), margen(1, 5),
            pena(0, 10), grupo(0, 3);
        Busqueda b;
        const std::vector<std::string> grupos{"g1", "g2", "o'tro", "ninguno"};
        const bool todos = moneda(azar) == 1;
        const std::string& elegido = grupos[grupo(azar)];
        if (!todos) b.peticion.grupo = elegido;
        if (nivel(azar) < 3) b.peticion.tipo = TipoBusqueda::Patron;
        b.peticion.rotacion = moneda(azar) == 1;
        b.peticion.mejora = moneda(azar) == 1;
        b.mayor = margen(azar);
        b.menor = margen(azar);
        b.penalizacion = pena(azar);
        const int n = tamano(azar);
        std::vector<PuntoConsulta> puntos;
        for (int i = 1; i <= n; ++i)
            puntos.push_back({nivel(azar) * 10, moneda(azar) ? 0 : 1, nivel(azar) * 10});
        b.peticion.modelo = puntos;
        return b;
    }

    Visto Ejecutar(const Busqueda& b, MotorBusqueda motor) {
        COpciones ajustes;
        ajustes.ValoresPorDefecto();
        ajustes.motor = motor;
        ajustes.margenMayor = b.mayor;
        ajustes.margenMenor = b.menor;
        ajustes.penalizacion = b.penalizacion;
        CFrenteGrabador frente;
        frente.peticion = b.peticion;
        base.db.ExecuteSQL("DELETE FROM Resultado");
        CMotorBusqueda motorBusqueda(base.db, ajustes, frente);
        EXPECT_TRUE(motorBusqueda.Buscar());
        Visto visto;
        if (const CTablaCandidatos* t = motorBusqueda.Candidatos())
            for (const ResultadoImagen& s : t->Slots()) visto.slots.push_back(Slot(s));
        // PostgreSQL groups by hashing: the SQL executor's slots come in the
        // plan's order there, while SQLite's come in name order like ours.
        if (GetParam() == "postgresql") std::sort(visto.slots.begin(), visto.slots.end());
        motorBusqueda.VaciarTablasTrabajo();
        motorBusqueda.Liberar();
        visto.estados = frente.estados;
        visto.progresos = frente.progresos;
        for (const auto& m : frente.mensajes) visto.mensajes.push_back(m.texto);
        for (const auto& f : base.Resultado())
            visto.resultado.push_back(f.nombre + "/" + std::to_string(f.parecido) + "/" +
                                      std::to_string(f.numPuntos));
        std::sort(visto.resultado.begin(), visto.resultado.end());
        return visto;
    }
};

// In memory twice: the points read from Punto's rows (the collection's rows
// are written straight in, with no packing), and from the packings.
TEST_P(EjecutoresCruzadosTest, AmbosEjecutoresDanLosMismosResultadosEnBusquedasAlAzar) {
    std::mt19937 azar(20261217);
    LlenarColeccion(azar);
    for (int k = 0; k < 60; ++k) {
        const Busqueda b = BusquedaAlAzar(azar);
        const Visto sql = Ejecutar(b, MotorBusqueda::Sql);
        ASSERT_EQ(base.db.ExecuteSQL("DELETE FROM PuntosImagen"), 0);
        const Visto dePunto = Ejecutar(b, MotorBusqueda::Memoria);
        ASSERT_EQ(RehacerPuntosImagen(base.db), 0) << base.db.GetErrorText();
        const Visto deEmpaquetados = Ejecutar(b, MotorBusqueda::Memoria);
        for (const Visto& memoria : {dePunto, deEmpaquetados}) {
            EXPECT_EQ(memoria.slots, sql.slots) << b.Describir();
            EXPECT_EQ(memoria.resultado, sql.resultado) << b.Describir();
            EXPECT_EQ(memoria.estados, sql.estados) << b.Describir();
            EXPECT_EQ(memoria.progresos, sql.progresos) << b.Describir();
            EXPECT_EQ(memoria.mensajes, sql.mensajes) << b.Describir();
        }
    }
}

// Typed values the check refuses: the same message, at the same point, on both.
TEST_P(EjecutoresCruzadosTest, ValoresNoValidosSeVenIgual) {
    std::mt19937 azar(7);
    LlenarColeccion(azar);
    Busqueda b;
    b.peticion.modelo = std::vector<PuntoConsulta>{{40, 0, 30}, {101, 1, 30}};
    for (TipoBusqueda tipo : {TipoBusqueda::PorFases, TipoBusqueda::Patron}) {
        b.peticion.tipo = tipo;
        EXPECT_EQ(Ejecutar(b, MotorBusqueda::Memoria), Ejecutar(b, MotorBusqueda::Sql))
            << b.Describir();
    }
}

// Slots hold names cut to 99 characters: images whose names differ only past
// the cut share their slots, on both executors alike.
TEST_P(EjecutoresCruzadosTest, NombresQueSoloDifierenPasadoElCorteCompartenSlots) {
    base.Grupo("g");
    const std::string largo = "/" + std::string(110, 'x');
    const std::vector<std::vector<PuntoPrueba>> contornos{
        Contorno({40, 100, 70}, {0, 1, 0}, {30, 30, 40}),
        Contorno({40, 100}, {0, 1}, {50, 50}),
        Contorno({40, 100, 70, 10}, {0, 1, 0, 1}, {30, 30, 20, 20}),
    };
    for (std::size_t i = 0; i < contornos.size(); ++i)
        base.Imagen(largo + std::to_string(i) + ".bmp", "g", contornos[i]);
    base.Imagen("/corto.bmp", "g", contornos[0]);
    Busqueda b;
    b.peticion.modelo = Consulta(contornos[0]);
    for (TipoBusqueda tipo : {TipoBusqueda::PorFases, TipoBusqueda::Patron})
        for (bool mejora : {false, true}) {
            b.peticion.tipo = tipo;
            b.peticion.mejora = mejora;
            const Visto sql = Ejecutar(b, MotorBusqueda::Sql);
            EXPECT_EQ(Ejecutar(b, MotorBusqueda::Memoria), sql) << b.Describir();
            std::set<std::string> nombres;
            for (const std::string& slot : sql.slots)  // "name/similarity/points"
                if (std::string nombre = slot.substr(0, slot.rfind('/', slot.rfind('/') - 1));
                    !nombre.empty())
                    nombres.insert(nombre);
            EXPECT_EQ(nombres.size(), 2u) << b.Describir();
        }
}

TRAZALIA_EN_CADA_BACKEND(EjecutoresCruzadosTest);

}  // namespace

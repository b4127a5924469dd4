#pragma once
// The front end a search talks through. A dialog implements it with its
// widgets, the command line with stderr, a test with a recorder. The engine
// and the worker never see a widget: everything they show or read passes here.
//
// Thread: the engine calls it from the search worker thread. An implementation
// that owns widgets posts the changes to its own thread, in call order; the
// calls that return a value (EnMarcha, PosicionProgreso, MostrarMensaje, LeerPuntos)
// must answer from the worker thread. A blocking round trip to the front end's
// thread is fine if closing the front end can break it (the session layer's
// CLlamadasAlFrente does): that thread may be joining the worker instead.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/PuntoCaracteristico.h"
#include "settings/AjustesAnalisis.h"
#include "settings/Mensaje.h"

class CAnalisis;

// Where the query points come from.
enum class FuenteModelo {
    Imagen,  // the analysis of an example image (search by image)
    Datos,   // the point grid (search by data)
};

// Sort key of the results list.
enum class ClaveOrden { Parecido, Puntos, Nombre };

// Every option of a search as it stood when the search was started. Captured
// once on the front end's thread; the worker never reads the controls again,
// and the front end leaves the captured record alone until the worker ends.
struct OpcionesBusqueda {
    FuenteModelo fuente = FuenteModelo::Datos;
    std::string grupo;    // group searched when todos is false
    bool todos = false;   // no group condition at all
    bool patron = false;  // pattern search instead of the phased search
    bool rotacion = false;
    bool mejora = true;  // 1-improvement

    // Search by image: the example's full path, its size and the sigma of its
    // analysis, and the loaded example itself (nullptr when none was loaded).
    // The example is a snapshot: nobody changes it once captured, so the
    // worker may read it while the front end loads another into a new object.
    // The engine analyses a copy of it at the start of every search.
    std::string fichero;
    int ancho = 0;
    int alto = 0;
    double sigma = 3.0;
    std::shared_ptr<const CAnalisis> ejemplo;
    // The analysis settings of the example when they are not the search's
    // (the searched group's own); nullopt: the search's settings.
    std::optional<AjustesAnalisis> ajustesEjemplo;
    // The example's points when it was analysed already, with this sigma and
    // these settings (an evaluation searches each analysis many times): the
    // search takes them instead of analysing. nullptr: the search analyses.
    std::shared_ptr<const std::vector<PuntoCaracteristico>> puntosEjemplo;

    // Results list: minimum similarity, sort, and how many rows to show
    // (nullopt shows them all).
    int umbral = 0;
    ClaveOrden orden = ClaveOrden::Parecido;
    bool ascendente = false;
    std::optional<int> primeros = 20;
};

// One row of the point grid, as typed: the texts are checked by the engine.
struct FilaPunto {
    std::string orden;
    std::string curvatura;
    std::string signo;  // "+" or "-"; any text other than "+" counts as "-"
    std::string distancia;
};

class CInterfazBusqueda {
public:
    virtual ~CInterfazBusqueda() = default;

    // The options captured when the search was started.
    virtual const OpcionesBusqueda& Opciones() const = 0;

    // Run flag: true while the search may go on. Read before each query step;
    // a stale read only delays the stop by one step.
    virtual bool EnMarcha() const = 0;

    // Status line (centred text under the options; empty hides nothing).
    virtual void EstadoBusqueda(const std::string& texto) = 0;

    // Progress bar, range 0 to 100. The engine advances it by reading the
    // position and writing the new one.
    virtual int PosicionProgreso() const = 0;
    virtual void FijarProgreso(int posicion) = 0;
    virtual void MostrarProgreso(bool visible) = 0;

    // A modal message. Blocks until answered; a front end without a user
    // answers Aceptar (or No for a question).
    virtual RespuestaMensaje MostrarMensaje(const Mensaje& mensaje) = 0;

    // Results list back to its header row, and the compared image cleared.
    virtual void ReiniciarLista() = 0;

    // Search by data: the point grid's data rows, from row 1 to the last.
    virtual std::vector<FilaPunto> LeerPuntos() const = 0;
    // Replaces the grid's data rows (the import writes stored points back).
    virtual void EscribirPuntos(const std::vector<FilaPunto>& filas) = 0;
};

/*
 * Slides the pattern over the stored contours with one query per start position and keeps each
 * image's best score. Ejecutar takes the number of positions from the tables' largest order and
 * calls ConsultarPatron for 1, 2 and so on. The first call prepares the reads of all positions and
 * names the candidate slots; later calls score slots already named, so the first has to come
 * first. Resultado is written after the last position, and an early end leaves it alone.
 */
#include "search/CBusquedaPatron.h"

#include <utility>
#include <vector>

#include "db/ODynaset.h"
#include "search/CContextoBusqueda.h"
#include "search/CInterfazBusqueda.h"
#include "search/CLecturasEnParalelo.h"
#include "search/CTablaCandidatos.h"
#include "search/Progreso.h"
#include "search/TextoFSQL.h"

namespace {

// Real distances are contour samples.

struct FilaPatron {
    std::string nombre;
    double parec = 0;
};

std::vector<FilaPatron> LeerFilas(ODynaset& cursor) {
    std::vector<FilaPatron> filas;
    for (; !cursor.IsEOF(); cursor.MoveNext()) {
        FilaPatron fila;
        cursor.GetFieldValue("Nombre", &fila.nombre);
        cursor.GetFieldValue("Parec", &fila.parec);
        filas.push_back(std::move(fila));
    }
    return filas;
}

}  // namespace

CBusquedaPatron::CBusquedaPatron(CContextoBusqueda& contexto) : c_(contexto) {}

CBusquedaPatron::~CBusquedaPatron() = default;

void CBusquedaPatron::TerminarProgreso() {
    c_.frente.MostrarProgreso(false);
    c_.frente.EstadoBusqueda("");
}

bool CBusquedaPatron::Ejecutar() {
    std::string error;
    const std::optional<int> ordenMaximo = c_.tablas.OrdenMaximo(&error);
    if (!ordenMaximo) {
        c_.ErrorBaseDatos(error);
        return false;
    }
    const int L = *ordenMaximo;
    // Set before the first ConsultarPatron, because LeerPosiciones builds one query text for each
    // position counted here.
    posiciones_ = L;
    const int n = c_.modelo.NumPuntos();
    c_.frente.FijarProgreso(0);
    c_.frente.EstadoBusqueda("Buscando el patrón en las imágenes ...");
    // An L of 0 skips the loop, and with it the division by L, and the search ends as completed
    // with no slot named.
    for (int b = 1; b <= L; ++b) {
        if (!c_.frente.EnMarcha()) return false;
        // The added 1 makes up for integer division: 40 positions give steps of 3, and 200 give 1
        // instead of 0. A single position would give 101, hence the cut to 100.
        AvanzarProgreso(c_.frente, std::min(100, 100 / L + 1));
        const Estado e = ConsultarPatron(n, b, c_.tabla->Capacidad());
        if (e != kCorrecto) {
            TerminarProgreso();
            if (e != kFalloConsulta) {
                // Estado and FalloValor are cast into each other here and in ConsultarPatron, so
                // the values 1 to 3 must mean the same in both.
                c_.frente.Fallar(CModelo::Fallo(static_cast<FalloValor>(e)));
            }
            return false;
        }
    }
    TerminarProgreso();
    c_.tablas.EscribirResultados(*c_.tabla);
    return true;
}

CBusquedaPatron::Estado CBusquedaPatron::ConsultarPatron(int n, int b, int capacidad) {
    if (const FalloValor fallo = c_.modelo.PrimerFallo(n, kMaxDistanciaPatron, true);
        fallo != FalloValor::Ninguno)
        return static_cast<Estado>(fallo);
    const std::vector<ValoresTermino> puntos = c_.modelo.Valores(n, true);
    if (puntos.empty()) return kFalloConsulta;
    if (b == 1 || !lecturas_) LeerPosiciones(puntos, capacidad);
    // Positions count from 1 and the prepared reads from 0, so position 3 is read 2. The text is
    // built by the same call that LeerPosiciones used for that entry.
    const auto cursor = c_.traductor.Abrir(*lecturas_, b - 1, Texto(puntos, b));
    if (!cursor) return kFalloConsulta;
    const std::vector<FilaPatron> filas = LeerFilas(*cursor);
    if (b == 1) {
        // The first pass names the slots in the order of its rows.
        const PuntosPorImagen imagenes = c_.tablas.ImagenesConPuntos(n);
        for (int k = 0; k < static_cast<int>(filas.size()) && k < capacidad; ++k) {
            ResultadoImagen* slot = c_.tabla->Nombrar(k, filas[k].nombre);
            if (slot == nullptr) break;
            // An image missing from the map keeps its slot, with 0 points.
            const auto datos = imagenes.find(filas[k].nombre);
            slot->NumPuntos = datos == imagenes.end() ? 0 : datos->second;
        }
    }
    // This runs on the first pass too, giving the slots just named their first score. A row
    // without a slot, such as one beyond the capacity, is passed over.
    for (const FilaPatron& fila : filas) {
        ResultadoImagen* slot = c_.tabla->SlotPorNombre(fila.nombre);
        if (slot != nullptr) CTablaCandidatos::Elevar(*slot, fila.parec);
    }
    return kCorrecto;
}

std::string CBusquedaPatron::Texto(const std::vector<ValoresTermino>& puntos, int b) const {
    return TextoConsultaPatron(puntos, b, CondicionGrupoFSQL(c_.frente.Peticion().grupo));
}

// Every start position's query, run ahead on other connections when the
// images to score are many. The values are those every position checks.
void CBusquedaPatron::LeerPosiciones(const std::vector<ValoresTermino>& puntos, int capacidad) {
    std::vector<std::string> textos;
    for (int b = 1; b <= posiciones_; ++b) textos.push_back(Texto(puntos, b));
    const bool muchas = static_cast<std::size_t>(capacidad) >= kImagenesParaLeerEnParalelo;
    lecturas_ =
        c_.traductor.LeerEnParalelo(textos, muchas ? CLecturasEnParalelo::OtrasPorDefecto() : 0);
}

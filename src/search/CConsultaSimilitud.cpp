/*
 * Builds FSQL similarity texts from a model's points, runs them and credits each returned row to
 * its image's slot in the candidate table. A single model goes through Consultar, which has its
 * rotation texts ready before reading starts; several reduced models go through ConsultarPasos,
 * which hands texts over while later passes are still being prepared. Both open their cursors in
 * the order of the texts, test the run flag before each one, and leave the scoring to
 * AcreditarFilas.
 */
#include "search/CConsultaSimilitud.h"

#include "db/ODynaset.h"
#include "search/CInterfazBusqueda.h"
#include "search/CLecturasEnParalelo.h"
#include "search/CModelo.h"
#include "search/CTablaCandidatos.h"
#include "search/CTraductorFSQL.h"
#include "search/Progreso.h"

namespace {}  // namespace

CConsultaSimilitud::CConsultaSimilitud(CInterfazBusqueda& frente, CTraductorFSQL& traductor,
                                       CTablasTrabajo& tablas, CTablaCandidatos& tabla)
    : frente_(frente), traductor_(traductor), tablas_(tablas), tabla_(tabla) {}

// PuntoCons is emptied only after the rotations have been scored, because the queries read the
// candidates from it; a stopped run returns -1 and leaves them there.
int CConsultaSimilitud::ConsultarModelo(const CModelo& modelo, int n, bool fase1) {
    if (fase1) frente_.FijarProgreso(0);
    const int filas = Consultar(modelo.Valores(n, false), true, fase1, &modelo);
    if (filas < 0) return -1;
    tablas_.VaciarCandidatos();
    return filas;
}

int CConsultaSimilitud::ConsultarModeloReducido(int m) {
    return Consultar(ModeloReducido(m), false, false, nullptr);
}

// Takes the rows in the order LeerModelo gives them and stops at m. With fewer rows the vector is
// shorter, and Consultar counts rotations from its size, not from m.
std::vector<ValoresTermino> CConsultaSimilitud::ModeloReducido(int m) {
    std::vector<ValoresTermino> valores;
    for (const FilaModelo& fila : tablas_.LeerModelo()) {
        if (static_cast<int>(valores.size()) == m) break;
        valores.push_back({fila.curvatura, fila.distancia, fila.signo});
    }
    return valores;
}

int CConsultaSimilitud::Consultar(const std::vector<ValoresTermino>& puntos, bool ordenado,
                                  bool fase1, const CModelo* tecleado) {
    const PeticionBusqueda& peticion = frente_.Peticion();
    const int m = static_cast<int>(puntos.size());
    const int rotaciones = peticion.rotacion ? m : 1;
    const std::string grupo = CondicionGrupoFSQL(peticion.grupo);
    // Leaving here on an empty model also keeps 100 / m below from dividing by zero.
    if (m == 0) return -1;
    const CCuentaCandidatos& imagenes = tablas_.Candidatos();
    std::vector<std::string> textos;
    for (int r = 0; r < rotaciones; ++r)
        textos.push_back(TextoConsultaSimilitud(puntos, r, grupo, ordenado));
    const int otras = OtrasConexiones();
    std::unique_ptr<CLecturasEnParalelo> lecturas;
    int filasSinRotar = 0;
    for (int r = 0; r < rotaciones; ++r) {
        if (!frente_.EnMarcha()) return -1;
        // Rounded up past the exact share so the steps cover the bar: with m = 7 each is 100 / 7 +
        // 1 = 15, and seven make 105.
        if (fase1 && peticion.rotacion) AvanzarProgreso(frente_, 100 / m + 1);
        if (fase1 && !peticion.rotacion) frente_.FijarProgreso(100);
        if (r == 0) {
            // Every rotation uses the same values, so checking them once,
            // before the first query, gives the same first failure.
            if (tecleado != nullptr && !ComprobarModelo(*tecleado, frente_)) return -1;
            lecturas = traductor_.LeerEnParalelo(textos, otras);
        }
        const auto cursor = traductor_.Abrir(*lecturas, r, textos[r]);
        if (!cursor) return -1;
        const int filas = AcreditarFilas(*cursor, imagenes);
        if (r == 0) filasSinRotar = filas;
    }
    return filasSinRotar;
}

int CConsultaSimilitud::ConsultarPasos(int numPasos, const PrepararPaso& preparar,
                                       const std::function<void()>& alPasar) {
    const PeticionBusqueda& peticion = frente_.Peticion();
    const std::string grupo = CondicionGrupoFSQL(peticion.grupo);
    const auto lecturas = traductor_.LeerSegunLleguen(OtrasConexiones());
    std::vector<PasoReducido> pasos;
    std::vector<std::string> textos;
    // Once Anadir returns false no later text is handed over, yet textos still receives each one,
    // so Abrir below has the text for its index.
    bool traducidos = true;
    for (int k = 1; k <= numPasos; ++k) {
        std::optional<PasoReducido> paso = preparar(k);
        if (!paso) return -1;
        const int m = static_cast<int>(paso->puntos.size());
        if (m == 0) return -1;
        for (int r = 0; r < (peticion.rotacion ? m : 1); ++r) {
            textos.push_back(TextoConsultaSimilitud(paso->puntos, r, grupo, false));
            traducidos = traducidos && traductor_.Anadir(*lecturas, textos.back());
        }
        pasos.push_back(std::move(*paso));
    }
    lecturas->Cerrar();
    int filasSinRotar = 0;
    // Runs on across passes: with rotation, two passes of 4 points use queries 0 to 3 and 4 to 7.
    std::size_t i = 0;
    for (const PasoReducido& paso : pasos) {
        const std::size_t rotaciones = peticion.rotacion ? paso.puntos.size() : 1;
        for (std::size_t r = 0; r < rotaciones; ++r, ++i) {
            if (!frente_.EnMarcha()) return -1;
            const auto cursor = traductor_.Abrir(*lecturas, i, textos[i]);
            if (!cursor) return -1;
            // Charges come from the pass's own account, since preparing later passes may already
            // have changed the live one in tablas_.
            const int filas = AcreditarFilas(*cursor, paso.cuenta);
            if (r == 0) filasSinRotar = filas;
        }
        alPasar();
    }
    return filasSinRotar;
}

int CConsultaSimilitud::OtrasConexiones() const {
    return tablas_.Candidatos().Cuantas() >= kImagenesParaLeerEnParalelo
               ? CLecturasEnParalelo::OtrasPorDefecto()
               : 0;
}

int CConsultaSimilitud::AcreditarFilas(ODynaset& cursor, const CCuentaCandidatos& imagenes) {
    int filas = 0;
    for (; !cursor.IsEOF(); cursor.MoveNext(), ++filas) {
        std::string nombre;
        double parec = 0;
        cursor.GetFieldValue("Nombre", &nombre);
        bool nuevo = false;
        ResultadoImagen* slot = tabla_.SlotDesdeLlenado(nombre, &nuevo);
        // A row without a slot is skipped but still counted, since continue runs the loop's
        // ++filas.
        if (slot == nullptr) continue;
        const DatosImagen imagen = imagenes.Datos(nombre);
        if (nuevo) slot->NumPuntos = imagen.numPuntos;
        cursor.GetFieldValue("Parec", &parec);
        // A Parec of 80 for an image charged 5 offers 75 to the slot.
        CTablaCandidatos::Elevar(*slot, parec - imagen.penalizacion);
    }
    return filas;
}

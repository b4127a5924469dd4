#pragma once
// The small statements of a search on Imagen, Punto and the working tables
// PuntoCons, PuntoM and Resultado. Statements report nothing (a refused
// statement is skipped); the counting queries say when they could not be
// opened, with the database's error text, so nobody goes on with a made-up
// count. Group names reach SQL only as bound values.

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "search/CCuentaCandidatos.h"

class CModelo;
class CTablaCandidatos;
class ODatabase;

// The condition that limits a reset of Penalizacion to the rows it changes.
extern const char* const kPenalizacionPendiente;

// Empties PuntoCons or PuntoM, which only the search holding the search lock
// uses: the backend's fastest way, else a plain DELETE.
void VaciarTablaTrabajo(ODatabase& db, const std::string& tabla);

// NumPuntos by image name.
using PuntosPorImagen = std::unordered_map<std::string, int>;

// One row of PuntoM.
struct FilaModelo {
    int curvatura = 0;
    int distancia = 0;
    int signo = 0;
};

class CTablasTrabajo {
public:
    CTablasTrabajo(ODatabase& db, std::optional<std::string> grupo);

    // Images of the group with lo to hi points (phased search).
    std::optional<int> CapacidadFases(int lo, int hi, std::string* error);
    // Images of the group with at least n points (pattern search).
    std::optional<int> CapacidadPatron(int n, std::string* error);
    // The largest Orden of any stored point of the group (0 when none).
    std::optional<int> OrdenMaximo(std::string* error);
    // Whether the group has an image of k points.
    std::optional<bool> ExistenConPuntos(int k, std::string* error);

    // The images that have points in PuntoCons, as the statements that put
    // them there and charged them left them: a similarity query's rows.
    const CCuentaCandidatos& Candidatos() const { return cuenta_; }
    // For the statements that copy and charge candidates outside this class.
    CCuentaCandidatos& Cuenta() { return cuenta_; }
    // The images of at least n points.
    PuntosPorImagen ImagenesConPuntos(int n);

    // Copies the points of every image of k points, of all groups, into
    // PuntoCons. Returns the number of rows copied.
    long CopiarCandidatosIguales(int k);
    // PuntoM in Orden order.
    std::vector<FilaModelo> LeerModelo();
    // Writes the model into PuntoM, point i with order i.
    void EscribirModelo(const CModelo& modelo);
    void VaciarCandidatos();
    // Once PuntoCons is full: the statistics its queries are planned from,
    // where the database has none yet (CDialecto::EstadisticasTablaTrabajo).
    void DarEstadisticasCandidatos();
    void VaciarModelo();
    // Penalizacion = 0 for the images of lo to hi points, of all groups.
    void ReiniciarPenalizaciones(int lo, int hi);
    // Resultado = one row per slot, in slot order, all or nothing.
    void EscribirResultados(const CTablaCandidatos& tabla);

private:
    std::string CondicionGrupo() const;
    std::optional<int> LeerEntero(const std::string& sql, const std::string& columna,
                                  std::string* error);

    ODatabase& db_;
    std::optional<std::string> grupo_;
    CCuentaCandidatos cuenta_;
    // The range of sizes that a reset of this search left without penalties.
    std::optional<std::pair<int, int>> reiniciado_;
};

#pragma once
// The phased search and the pattern search run on a snapshot of the
// collection instead of on the working tables: the copies into PuntoCons,
// the reductions with their penalties, the 1-improvement passes and the
// per-image best scores are this object's own state, so a search writes
// nothing another one reads. Every similarity is still the FSQL query the SQL
// executor sends, compiled by the fuzzy SQL server and evaluated here (see
// CConsultaMemoria), and the front end sees the same status texts, progress
// steps and messages in the same order: the slots end as the SQL executor's.
//
// Thread: runs on the search's thread; it may use other threads of its own to
// score the candidates of one query, and joins them before it returns.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "search/CTablaCandidatos.h"
#include "search/TextoFSQL.h"
#include "search/memoria/CInstantanea.h"

class CCatalogoFSQL;
class CInterfazBusqueda;
class CModelo;
class CConsultaMemoria;

class CBusquedaMemoria {
public:
    // All four must outlive the search. penalizacion: the curvature share of
    // a removal, in percent.
    CBusquedaMemoria(const CInstantanea& instantanea, CInterfazBusqueda& frente,
                     const CModelo& modelo, CCatalogoFSQL& catalogo, int margenMayor,
                     int margenMenor, int penalizacion);
    ~CBusquedaMemoria();

    // The capacity of the candidate table, as the SQL executor counts it.
    int CapacidadFases() const;
    int CapacidadPatron() const;

    // Run the search into `tabla` (allocated with the matching capacity).
    // False when it ended early: cancelled, or a failure already shown.
    bool BuscarPorFases(CTablaCandidatos& tabla);
    bool BuscarPatron(CTablaCandidatos& tabla);

private:
    // The points one similarity query scores (what PuntoCons would hold),
    // in name order, each with the penalty its reductions cost.
    struct Candidatos;
    struct PuntoModeloM {
        int orden = 0;
        int signo = 0;
        int distancia = 0;
        int curvatura = 0;
    };

    bool Fase1(CTablaCandidatos& tabla);
    bool Fase2(CTablaCandidatos& tabla);
    bool MejoraSuperior(CTablaCandidatos& tabla);
    bool MejoraInferior(CTablaCandidatos& tabla);

    // Images of the searched group (or of all) with lo <= NumPuntos <= hi.
    std::vector<std::uint32_t> ImagenesEntre(int lo, int hi) const;
    bool EnGrupo(const CInstantanea::Imagen& imagen) const;
    // Whether any image of k points, of any group, has a stored point.
    bool HayPuntosDeTamano(int k) const;
    Candidatos Iguales(int k, long long cargo) const;
    // The images of lo to hi points that have points, whole.
    Candidatos Enteras(int lo, int hi, long long cargo) const;
    // The images of more than lo and at most hi points, each reduced at
    // position k when k is not 0, else greedily down to `destino` points.
    void AnadirReducidos(Candidatos& c, int lo, int hi, int k, int destino) const;
    // Those of imagenes[desde, hasta), reduced the same way.
    Candidatos Reducidos(const std::vector<std::uint32_t>& imagenes, std::size_t desde,
                         std::size_t hasta, int k, int destino) const;

    std::vector<PuntoModeloM> ModeloEnTabla() const;
    // Removes the model's point (from p points) and returns its penalty.
    int QuitarDelModelo(std::vector<PuntoModeloM>& m, std::size_t i, int p) const;
    static std::vector<ValoresTermino> Valores(const std::vector<PuntoModeloM>& m);

    // The similarity query over the candidates, as CConsultaSimilitud runs it.
    int Consultar(const std::vector<ValoresTermino>& puntos, bool ordenado, bool fase1,
                  const CModelo* tecleado, const Candidatos& c, CTablaCandidatos& tabla);
    int ConsultarModelo(int n, bool fase1, const Candidatos& c, CTablaCandidatos& tabla);
    std::unique_ptr<CConsultaMemoria> Compilar(const std::string& fsql);
    // Parec of each candidate (NaN where the query keeps no row of it).
    void Puntuar(const CConsultaMemoria& consulta, const Candidatos& c,
                 std::vector<double>& parec) const;
    int Acreditar(const std::vector<double>& parec, const Candidatos& c, CTablaCandidatos& tabla);

    // The slot a row of image i goes to, as CTablaCandidatos finds it by
    // name, kept here per image instead of looked up: every name in the
    // table is one this search gave.
    ResultadoImagen* SlotDesdeLlenado(std::uint32_t i, CTablaCandidatos& tabla, bool* nuevo);
    ResultadoImagen* SlotPorNombre(std::uint32_t i, CTablaCandidatos& tabla);
    // The first image whose name, cut as slots hold names, is image i's:
    // images that share a slot name share its slots, as with the SQL
    // executor. Such images are neighbours in name order.
    std::uint32_t Representante(std::uint32_t i) const;

    // REQUIRES: todas holds the images of at least max(n, b) points.
    bool PosicionPatron(int n, int b, const Candidatos& todas, CTablaCandidatos& tabla);
    void TerminarProgreso();

    const CInstantanea& s_;
    CInterfazBusqueda& frente_;
    const CModelo& modelo_;
    CCatalogoFSQL& catalogo_;
    int mayor_, menor_, penalizacion_;
    int n_;
    bool mejora_;
    std::string condicionGrupo_;
    std::int32_t grupo_ = CInstantanea::kSinGrupo;
    bool todos_ = true;
    bool grupoExiste_ = true;
    // Per representative image, the last slot named for it (phased search) or
    // the first (pattern search); -1 none.
    std::vector<std::int32_t> slots_;
    // Each image's NumPuntos where it is of the searched group (or all), else
    // kSinNumPuntos: the lists of candidates are drawn from this, a few bytes
    // an image, instead of from the images themselves, many times a search.
    std::vector<std::int32_t> numPuntosEnGrupo_;
    // Each query's scores, kept from one query to the next.
    std::vector<double> parec_;
};

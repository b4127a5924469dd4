#pragma once
// Brings a candidate and the model to the same number of points by removing
// points, charging every removal to the candidate image's Penalizacion.
// Candidates are reduced in PuntoCons, the model in PuntoM; Punto is never
// touched. Among points of equal smallest curvature the one of lowest Orden
// goes first. Statements report nothing; a selection that finds no point ends
// that reduction without deleting or charging anything.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "search/CCandidatoEnReduccion.h"

class CModelo;
class CTablasTrabajo;
class ODatabase;

class CReduccion {
public:
    // penalizacion: the curvature share of a removal, in percent.
    CReduccion(ODatabase& db, CTablasTrabajo& tablas, int penalizacion);

    // Removes the candidate's p - target points of smallest curvature.
    void ReducirCandidato(const std::string& nombre, int p, int target);
    // Removes the candidate's point at position k (1 to p) in Orden order.
    void QuitarPuntoCandidato(const std::string& nombre, int p, int k);
    // Writes the model (n points) into PuntoM and removes its n - m points of
    // smallest curvature; every candidate of m points in PuntoCons pays.
    void ReducirModelo(const CModelo& modelo, int m, int n);
    // Writes the model (m + 1 points) into PuntoM and removes its point at
    // position k; every candidate of m points in PuntoCons pays.
    void QuitarPuntoModelo(const CModelo& modelo, int m, int k);
    // Copies the points of every image of more than lo and at most hi points
    // into PuntoCons and reduces each: at position k when k is not 0, else
    // greedily down to `destino` points.
    void CopiarCandidatosMayores(int lo, int hi, int k, int destino);

    // The images of more than lo and at most hi points with their points, as
    // CopiarCandidatosMayores reads them: read once, copied several times.
    struct Mayores {
        std::vector<CCandidatoEnReduccion> candidatos;
        std::vector<int> numPuntos;
    };
    // desde and hasta, when given, keep the images of names after desde and
    // up to hasta, in the database's order.
    Mayores LeerMayores(int lo, int hi, const std::optional<std::string>& desde = std::nullopt,
                        const std::optional<std::string>& hasta = std::nullopt);
    // CopiarCandidatosMayores from images already read.
    void CopiarMayores(const Mayores& mayores, int k, int destino);

private:
    struct PuntoQuitado {
        int orden = 0;
        int distancia = 0;
        int curvatura = 0;
    };
    bool ElegirPuntoModelo(const std::string& orden, int k, PuntoQuitado* punto);
    // Removes the point from the model of p points in PuntoM and returns what
    // the removal costs each candidate.
    int CerrarHuecoModelo(const PuntoQuitado& punto, int p);
    // Charges every candidate of m points in PuntoCons; returns the charge
    // they paid (0 if refused).
    int CobrarCandidatos(int m, int cargo);
    void CopiarYReducir(Mayores mayores, int k, int destino);
    // At position k when k is not 0, else greedily down to `destino` points.
    void Reducir(Mayores& mayores, int k, int destino) const;
    // Writes the reduced candidates into PuntoCons and notes them.
    void Escribir(const Mayores& mayores);
    // CopiarCandidatosMayores from the batch that ends at `hasta` on, each
    // batch read and reduced on `lector` while this connection writes the
    // one before it.
    void CopiarLeyendoAparte(ODatabase& lector, int lo, int hi, int k, int destino,
                             const std::optional<std::string>& hasta);
    Mayores LeerMayores(ODatabase& db, int lo, int hi, const std::optional<std::string>& desde,
                        const std::optional<std::string>& hasta) const;
    // The last name of the batch of larger images after desde, or none when
    // the rest fit in one batch.
    static std::optional<std::string> FinDelLote(ODatabase& db, int lo, int hi,
                                                 const std::optional<std::string>& desde);
    // Reads the candidate from PuntoCons, lets `quitar` remove its points and
    // writes what is left in its place, in one transaction.
    void ReescribirCandidato(const std::string& nombre,
                             const std::function<void(CCandidatoEnReduccion&)>& quitar);
    // The rows of sql (IdPunto, Signo, Distancia, Curvatura, Orden, INombre,
    // NumPuntos) by image, in the order the query first meets each image;
    // numPuntos, when given, receives each image's NumPuntos in that order.
    std::vector<CCandidatoEnReduccion> LeerCandidatos(const std::string& sql,
                                                      std::vector<int>* numPuntos) const;
    std::vector<CCandidatoEnReduccion> LeerCandidatos(ODatabase& db, const std::string& sql,
                                                      std::vector<int>* numPuntos) const;

    ODatabase& db_;
    CTablasTrabajo& tablas_;
    int penalizacion_;
};

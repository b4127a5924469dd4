#pragma once
// A group's images analysed anew from their files with new settings: each
// image's rows are replaced in one transaction, so at any moment an image
// holds either its old points or its new ones. Then the group keeps the new
// settings and sigma. A missing file, or one whose new analysis fails, keeps
// its image as it was, and the outcome says which and why.

#include <optional>
#include <string>
#include <vector>

#include "collection/RegistroLote.h"
#include "settings/AjustesAnalisis.h"
#include "settings/FalloOperacion.h"

class COpciones;
class ODatabase;

enum class EstadoReanalisis { Hecha, SinFichero, FalloAnalisis, FalloEscritura, NoIntentada };

struct ImagenReanalizada {
    std::string ruta;
    EstadoReanalisis estado = EstadoReanalisis::NoIntentada;
    std::string motivo;  // why it was kept as it was
};

struct ResultadoReanalisis {
    bool grupoInexistente = false;
    std::vector<ImagenReanalizada> imagenes;  // in name order
    bool cancelado = false;                   // the progress callback stopped it
    // The database failed (reading the group, writing an image or the new
    // settings; CausaFallo::BaseDeDatos): its failure. Images done before stay
    // done.
    std::optional<FalloOperacion> falloBase;
    bool ajustesGuardados = false;  // the group keeps the new settings and sigma
};

// Re-analyses every image of `grupo` with `ajustes` and `sigma`, writing the
// views as `sesion` says (its analysis settings are not used), one file at a
// time. progreso is called after each file; returning false stops between
// files, and the group then keeps its old settings (run it again to finish).
// The settings and sigma are stored when every image was tried and the
// database did not fail. REQUIRES: ajustes in range, sigma a group's sigma.
ResultadoReanalisis ReanalizarGrupo(ODatabase& db, const std::string& grupo,
                                    const AjustesAnalisis& ajustes, double sigma,
                                    const COpciones& sesion, const ProgresoLote& progreso);

// How many images hold their new points.
int Reanalizadas(const ResultadoReanalisis& resultado);

// The summary every front end shows: "Reanalizadas: N de M", each image kept
// as it was with why, and the database's failure. A cancellation is each
// front end's to word: how to finish differs.
std::vector<std::string> LineasReanalisis(const ResultadoReanalisis& resultado);

#pragma once
// Writes reduced candidates back in bulk: their points into PuntoCons and
// their charges onto Imagen.Penalizacion, a few statements for every few
// hundred candidates. Names reach SQL only as bound values.

#include <vector>

#include "search/CCandidatoEnReduccion.h"

class ODatabase;

// Inserts the candidates' points into PuntoCons (the caller has removed any
// rows they had there) and adds each candidate's charge to its image.
void EscribirCandidatos(ODatabase& db, const std::vector<CCandidatoEnReduccion>& candidatos);

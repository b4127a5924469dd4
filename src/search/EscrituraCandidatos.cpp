/*
 * Flattens the candidates' points into one list of values for a bulk insert, then collects the
 * candidates with a nonzero charge and updates their images chunk by chunk.
 */
#include "search/EscrituraCandidatos.h"

#include "db/FilasPorLotes.h"
#include "db/ODatabase.h"

namespace {

void InsertarPuntos(ODatabase& db, const std::vector<CCandidatoEnReduccion>& candidatos) {
    std::vector<OValor> valores;
    for (const CCandidatoEnReduccion& c : candidatos) {
        for (const PuntoCandidato& p : c.Puntos()) {
            // Six values a point, in the order of the column list below; the 6 passed to
            // InsertarFilas has to change with them.
            valores.insert(
                valores.end(),
                {OValor(static_cast<long long>(p.id)), OValor(static_cast<long long>(p.signo)),
                 OValor(static_cast<long long>(p.distancia)),
                 OValor(static_cast<long long>(p.curvatura)),
                 OValor(static_cast<long long>(p.orden)), OValor(c.Nombre())});
        }
    }
    InsertarFilas(db, "PuntoCons (IdPunto,Signo,Distancia,Curvatura,Orden,INombre)", 6, valores);
}

// One UPDATE per chunk: each image's charge picked by its name.
void Cobrar(ODatabase& db, const std::vector<const CCandidatoEnReduccion*>& cobrados) {
    RecorrerPorLotes(cobrados.size(), [&](std::size_t primero, std::size_t cuantos) {
        CValoresLote lote;
        std::string casos, nombres;
        for (std::size_t i = primero; i < primero + cuantos; ++i) {
            // The name is bound once and its placeholder used twice, in the CASE and in the IN
            // list.
            const std::string nombre = lote.Ligar(cobrados[i]->Nombre());
            casos += " WHEN " + nombre + " THEN CAST(" + lote.Ligar(cobrados[i]->Cargo()) +
                     " AS INTEGER)";
            nombres += (i == primero ? "" : ", ") + nombre;
        }
        // The CASE has no ELSE and gives NULL for an unlisted name; the WHERE keeps such images
        // out, whose penalty would otherwise become NULL.
        lote.Ejecutar(db, "UPDATE Imagen SET Penalizacion = Penalizacion + CASE Nombre" + casos +
                              " END WHERE Nombre IN (" + nombres + ")");
        return 0;
    });
}

}  // namespace

void EscribirCandidatos(ODatabase& db, const std::vector<CCandidatoEnReduccion>& candidatos) {
    InsertarPuntos(db, candidatos);
    // Pointers into candidatos, which must not change until Cobrar returns.
    std::vector<const CCandidatoEnReduccion*> cobrados;
    for (const CCandidatoEnReduccion& c : candidatos)
        if (c.Cargo() != 0) cobrados.push_back(&c);
    Cobrar(db, cobrados);
}

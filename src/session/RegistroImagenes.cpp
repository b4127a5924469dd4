#include "session/RegistroImagenes.h"

#include <fmt/core.h>

#include <algorithm>

#include "collection/CRegistro.h"
#include "collection/MensajesColeccion.h"

namespace {

int Contar(const LoteRegistrado& lote, EstadoRegistro estado) {
    return static_cast<int>(
        std::count_if(lote.ficheros.begin(), lote.ficheros.end(),
                      [&](const auto& f) { return f.resultado.estado == estado; }));
}

bool Rechazado(const RegistroFichero& f) {
    return f.resultado.estado != EstadoRegistro::Registrada &&
           f.resultado.estado != EstadoRegistro::NoIntentada;
}

}  // namespace

LoteRegistrado RegistrarImagenes(ODatabase& db, const COpciones& opciones, const std::string& grupo,
                                 const std::vector<std::string>& ficheros, int trabajos,
                                 const ProgresoLote& progreso) {
    LoteRegistrado lote;
    CRegistro registro(db, opciones, grupo);
    if (!registro.GrupoExiste()) {
        lote.grupoInexistente = true;
        return lote;
    }
    lote.ficheros =
        RegistrarLote(registro, opciones, ficheros, trabajos, [&](int hechos, int total) {
            lote.cancelado = progreso && !progreso(hechos, total);
            return !lote.cancelado;
        });
    return lote;
}

int Registradas(const LoteRegistrado& lote) { return Contar(lote, EstadoRegistro::Registrada); }

std::vector<std::string> LineasResumen(const LoteRegistrado& lote) {
    if (lote.grupoInexistente) return {kMsgGrupoInexistente};
    std::vector<std::string> lineas{
        fmt::format("Registradas: {} de {}", Registradas(lote), lote.ficheros.size())};
    if (lote.cancelado)
        lineas.push_back(fmt::format(
            "Registro cancelado: las imágenes registradas se conservan; {} sin intentar.",
            Contar(lote, EstadoRegistro::NoIntentada)));
    const auto rechazadas = std::count_if(lote.ficheros.begin(), lote.ficheros.end(), Rechazado);
    if (rechazadas == 0) return lineas;
    lineas.push_back(fmt::format("Rechazadas: {}", rechazadas));
    for (const auto& f : lote.ficheros)
        if (Rechazado(f))
            lineas.push_back(fmt::format("  {}: {}", f.ruta, f.resultado.mensaje.texto));
    return lineas;
}

/*
 * Wraps a group's re-analysis in a progress dialog that lives for the length of the call, and
 * turns the returned result into text plus an icon.
 */
#include "app/collection/ReanalisisConProgreso.h"

#include <functional>

#include "app/collection/CDialogoProgreso.h"

ResultadoReanalisis ReanalizarConProgreso(QWidget* padre, ODatabase& db, const std::string& grupo,
                                          const AjustesAnalisis& ajustes, double sigma,
                                          const COpciones& sesion) {
    CDialogoProgreso progreso(
        padre,
        QString("Reanalizando las imágenes del grupo «%1»...").arg(QString::fromStdString(grupo)),
        0, "progresoReanalisis");
    // std::ref hands over this very dialog as the progress callback rather than a copy of it.
    return ReanalizarGrupo(db, grupo, ajustes, sigma, sesion, std::ref(progreso));
}

Mensaje ResumenReanalisis(const ResultadoReanalisis& r) {
    std::string texto;
    for (const auto& linea : LineasReanalisis(r)) texto += (texto.empty() ? "" : "\n") + linea;
    if (r.cancelado)
        texto +=
            "\nReanálisis cancelado: las imágenes reanalizadas se conservan y el grupo mantiene "
            "sus ajustes anteriores; vuelva a reanalizarlo para terminar.";
    // Five images with four reanalysed give a warning; a group with no images counts 0 == 0 and
    // passes as complete.
    const bool completo =
        !r.cancelado && !r.falloBase && Reanalizadas(r) == static_cast<int>(r.imagenes.size());
    return {texto, completo ? IconoMensaje::Informacion : IconoMensaje::Advertencia};
}

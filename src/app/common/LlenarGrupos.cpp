/*
 * Loads the group names into a combo box and selects one by name, with the box's signals blocked
 * in both cases, so callers must refresh what depends on the group.
 */
#include "app/common/LlenarGrupos.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "app/CFrenteDialogos.h"
#include "collection/Grupos.h"
#include "collection/MensajesColeccion.h"

void LlenarGrupos(QComboBox& grupos, ODatabase& db, CFrenteDialogos& frente) {
    const QSignalBlocker bloqueo(&grupos);
    grupos.clear();
    const auto nombres = ListarGrupos(db);
    for (const auto& nombre : ValorO(nombres, {})) grupos.addItem(QString::fromStdString(nombre));
    // An index of -1 leaves an empty list without a selection.
    grupos.setCurrentIndex(grupos.count() > 0 ? 0 : -1);
    // `nombres` holds either the names or the failure, so this runs only when the listing failed.
    if (const auto* fallo = std::get_if<FalloOperacion>(&nombres))
        frente.MostrarMensaje(
            grupos.window(),
            {std::string(kMsgGruposIlegibles) + "\n" + fallo->mensaje.texto, IconoMensaje::Stop});
}

void ElegirGrupo(QComboBox& grupos, const std::string& grupo) {
    const int indice = grupos.findText(QString::fromStdString(grupo), Qt::MatchExactly);
    if (grupo.empty() || indice < 0) return;
    const QSignalBlocker bloqueo(&grupos);
    grupos.setCurrentIndex(indice);
}

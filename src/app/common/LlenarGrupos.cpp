#include "app/common/LlenarGrupos.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "collection/Grupos.h"

void LlenarGrupos(QComboBox& grupos, ODatabase& db) {
    const QSignalBlocker bloqueo(&grupos);
    grupos.clear();
    for (const auto& nombre : ListarGrupos(db)) grupos.addItem(QString::fromStdString(nombre));
    grupos.setCurrentIndex(grupos.count() > 0 ? 0 : -1);
}

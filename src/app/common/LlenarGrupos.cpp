#include "app/common/LlenarGrupos.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "collection/Grupos.h"

void LlenarGrupos(QComboBox& grupos, ODatabase& db) {
    const QSignalBlocker bloqueo(&grupos);
    grupos.clear();
    const auto nombres = ListarGrupos(db).value_or(std::vector<std::string>{});
    for (const auto& nombre : nombres) grupos.addItem(QString::fromStdString(nombre));
    grupos.setCurrentIndex(grupos.count() > 0 ? 0 : -1);
}

void ElegirGrupo(QComboBox& grupos, const std::string& grupo) {
    const int indice = grupos.findText(QString::fromStdString(grupo), Qt::MatchExactly);
    if (grupo.empty() || indice < 0) return;
    const QSignalBlocker bloqueo(&grupos);
    grupos.setCurrentIndex(indice);
}

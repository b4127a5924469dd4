#include "app/search/CDelegadoPuntos.h"

#include <QComboBox>
#include <QLineEdit>

#include "app/common/EdicionNumerica.h"
#include "app/common/Texto.h"
#include "app/search/RejillaPuntos.h"
#include "session/PuntosBusqueda.h"

namespace {

// Enough for the 50000 of a pattern search's distances.
constexpr int kCifras = 5;

QString Celda(const QAbstractItemModel& modelo, int fila, int columna) {
    return modelo.index(fila, columna).data().toString();
}

// A row whose only value to check is `texto`, in the edited column: the other
// cells may still be empty while the point is being typed.
FilaPunto FilaConTexto(const QModelIndex& indice, const QString& texto) {
    FilaPunto fila{Celda(*indice.model(), indice.row(), kColOrden).toStdString(), "0", "+", "0"};
    (indice.column() == kColCurvatura ? fila.curvatura : fila.distancia) = texto.toStdString();
    return fila;
}

}  // namespace

CDelegadoPuntos::CDelegadoPuntos(std::function<bool()> patron) : patron_(std::move(patron)) {}

QWidget* CDelegadoPuntos::createEditor(QWidget* padre, const QStyleOptionViewItem&,
                                       const QModelIndex& indice) const {
    if (indice.column() == kColSigno) {
        auto* signo = new QComboBox(padre);
        signo->setObjectName("editorSigno");
        signo->addItems({"+", "-"});
        return signo;
    }
    return EdicionNumerica("editorValor", kCifras, padre);
}

void CDelegadoPuntos::setEditorData(QWidget* editor, const QModelIndex& indice) const {
    QString texto = indice.data().toString();
    if (rechazado_ && rechazado_->first == indice) texto = rechazado_->second;
    rechazado_.reset();
    if (auto* signo = qobject_cast<QComboBox*>(editor)) {
        signo->setCurrentIndex(std::max(signo->findText(texto), 0));
        return;
    }
    auto* valor = static_cast<QLineEdit*>(editor);
    valor->setText(texto);
    valor->selectAll();
}

// Cells left empty are not checked: a point is typed one value at a time, and
// the search names what is still missing.
void CDelegadoPuntos::setModelData(QWidget* editor, QAbstractItemModel* modelo,
                                   const QModelIndex& indice) const {
    if (auto* signo = qobject_cast<QComboBox*>(editor)) {
        modelo->setData(indice, signo->currentText());
        return;
    }
    const QString texto =
        Texto(ValorNormalizado(static_cast<QLineEdit*>(editor)->text().toStdString()));
    if (!texto.isEmpty()) {
        if (const auto fallo = FalloPunto(FilaConTexto(indice, texto), patron_())) {
            rechazado_ = {indice, texto};
            QMetaObject::invokeMethod(
                const_cast<CDelegadoPuntos*>(this),
                [this, fila = indice.row() + 1, columna = indice.column(), m = Texto(*fallo)] {
                    emit Rechazado(fila, columna, m);
                },
                Qt::QueuedConnection);
            return;
        }
    }
    modelo->setData(indice, int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    modelo->setData(indice, texto);
}

#include "app/collection/CAnadirBD.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/CFrenteDialogos.h"
#include "app/common/FilaAceptarCancelar.h"
#include "collection/Grupos.h"

namespace {

QLineEdit* Edicion(const QString& texto, const char* nombre) {
    auto* edicion = new QLineEdit(texto);
    edicion->setObjectName(nombre);
    return edicion;
}

}  // namespace

CAnadirBD::CAnadirBD(CFrenteDialogos& frente, QWidget* padre)
    : QDialog(padre),
      frente_(frente),
      nombre_(Edicion({}, "nombreGrupo")),
      sigma_(Edicion(QString::fromStdString(SigmaComoTexto(kSigmaPorDefecto)), "sigma")) {
    setObjectName("anadirGrupo");
    setWindowTitle("Añadir Grupo de Imágenes");
    nombre_->setMinimumWidth(nombre_->fontMetrics().averageCharWidth() * 32);
    sigma_->setMaximumWidth(sigma_->fontMetrics().horizontalAdvance("000000.00") + 16);
    auto* campos = new QFormLayout;
    campos->addRow("Nombre del Grupo de Imágenes", nombre_);
    campos->addRow("Sigma", sigma_);
    auto* capas = new QVBoxLayout(this);
    capas->addLayout(campos);
    capas->addSpacing(6);
    capas->addLayout(FilaAceptarCancelar(this, frente_, "anadirgi.htm", [this] { Aceptar(); }));
    capas->setSizeConstraint(QLayout::SetFixedSize);
}

std::string CAnadirBD::Nombre() const { return nombre_->text().toStdString(); }
std::string CAnadirBD::Sigma() const { return sigma_->text().toStdString(); }

void CAnadirBD::Aceptar() {
    if (const auto fallo = ComprobarGrupo(Nombre(), Sigma())) {
        frente_.MostrarMensaje(this, *fallo);
        return;
    }
    accept();
}

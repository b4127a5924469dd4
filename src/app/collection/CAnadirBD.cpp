#include "app/collection/CAnadirBD.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/CFrenteDialogos.h"
#include "app/common/FilaAceptarCancelar.h"
#include "app/common/Texto.h"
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
      sigma_(Edicion(Texto(SigmaComoTexto(kSigmaPorDefecto)), "sigma")) {
    setObjectName("anadirGrupo");
    setWindowTitle("Añadir Grupo de Imágenes");
    nombre_->setMinimumWidth(nombre_->fontMetrics().averageCharWidth() * 32);
    // Digits and the decimal point only; the check says what else is wrong.
    sigma_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), sigma_));
    sigma_->setMaxLength(12);
    sigma_->setMaximumWidth(sigma_->fontMetrics().horizontalAdvance("000000.00") + 16);
    auto* campos = new QFormLayout;
    campos->addRow("&Nombre del Grupo de Imágenes", nombre_);
    campos->addRow("&Sigma (0.01 a 1000)", sigma_);
    auto* capas = new QVBoxLayout(this);
    capas->addLayout(campos);
    capas->addSpacing(6);
    capas->addLayout(FilaAceptarCancelar(this, frente_, "anadirgi.htm", [this] { Aceptar(); }));
    capas->setSizeConstraint(QLayout::SetFixedSize);
}

// The name's checks come first, so a name that fails them is what the
// message was about.
QLineEdit* CAnadirBD::CampoEquivocado() const {
    return ComprobarGrupo(Nombre(), SigmaComoTexto(kSigmaPorDefecto)) ? nombre_ : sigma_;
}

std::string CAnadirBD::Nombre() const { return nombre_->text().toStdString(); }
std::string CAnadirBD::Sigma() const { return sigma_->text().toStdString(); }

void CAnadirBD::Aceptar() {
    if (const auto fallo = ComprobarGrupo(Nombre(), Sigma())) {
        frente_.MostrarMensaje(this, *fallo);
        QLineEdit* campo = CampoEquivocado();
        campo->setFocus();
        campo->selectAll();
        return;
    }
    accept();
}

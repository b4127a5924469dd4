/*
 * Asks for a group's name, sigma and analysis settings, either for a new group or, given a
 * GrupoReanalizado, for one whose name is fixed. The settings' spin boxes are built from
 * kAjustesDeAnalisis, and the same index later leads each value back to its COpciones field
 * through a member pointer. Accepting runs ComprobarGrupo first; a failure keeps the dialog open.
 * Nothing is stored here: the caller reads the values after exec().
 */
#include "app/collection/CAnadirBD.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/CFrenteDialogos.h"
#include "app/common/FilaAceptarCancelar.h"
#include "app/common/Texto.h"
#include "collection/Grupos.h"
#include "settings/TablaAjustes.h"

namespace {

QLineEdit* Edicion(const QString& texto, const char* nombre) {
    auto* edicion = new QLineEdit(texto);
    edicion->setObjectName(nombre);
    return edicion;
}

// A group's analysis setting, labelled and bounded by its row of the settings table.
QSpinBox* Numero(const Ajuste& a, int valor) {
    auto* numero = new QSpinBox;
    // The name is passed with its length, so it need not end in a null character.
    numero->setObjectName(
        QString::fromUtf8(a.nombre.data(), static_cast<qsizetype>(a.nombre.size())));
    // The range goes before the value: setValue clamps to the range in force, and a new spin box
    // stops at 99, so 150 set first would become 99.
    numero->setRange(a.minimo, a.maximo);
    numero->setValue(valor);
    return numero;
}

}  // namespace

CAnadirBD::CAnadirBD(CFrenteDialogos& frente, QWidget* padre, const AjustesAnalisis& iniciales,
                     const std::optional<GrupoReanalizado>& reanalizado)
    : QDialog(padre),
      frente_(frente),
      nombre_(Edicion(reanalizado ? Texto(reanalizado->nombre) : QString(), "nombreGrupo")),
      sigma_(
          Edicion(reanalizado ? Texto(reanalizado->sigma) : Texto(SigmaComoTexto(kSigmaPorDefecto)),
                  "sigma")) {
    setObjectName(reanalizado ? "reanalizarGrupo" : "anadirGrupo");
    setWindowTitle(reanalizado ? "Reanalizar Grupo de Imágenes" : "Añadir Grupo de Imágenes");
    nombre_->setReadOnly(reanalizado.has_value());
    nombre_->setMinimumWidth(nombre_->fontMetrics().averageCharWidth() * 32);
    // Digits and the decimal point only; the check says what else is wrong.
    sigma_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), sigma_));
    sigma_->setMaxLength(12);
    sigma_->setMaximumWidth(sigma_->fontMetrics().horizontalAdvance("000000.00") + 16);
    auto* campos = new QFormLayout;
    campos->addRow("&Nombre del Grupo de Imágenes", nombre_);
    campos->addRow("&Sigma (0.01 a 1000)", sigma_);
    // The settings are laid over default options only so that each row's member pointer can read
    // its value.
    const COpciones valores = ConAjustes(COpciones{}, iniciales);
    for (std::size_t i = 0; i < ajustes_.size(); ++i) {
        const Ajuste& a = AjusteDe(kAjustesDeAnalisis[i]);
        ajustes_[i] = Numero(a, valores.*a.campo);
        campos->addRow(Texto(NombreConRango(a)), ajustes_[i]);
    }
    auto* capas = new QVBoxLayout(this);
    capas->addLayout(campos);
    capas->addSpacing(6);
    capas->addLayout(FilaAceptarCancelar(
        this, frente_, reanalizado ? "ajustes.htm" : "anadirgi.htm", [this] { Aceptar(); }));
    capas->setSizeConstraint(QLayout::SetFixedSize);
    // The name is read-only in this case, so typing starts at the sigma.
    if (reanalizado) sigma_->setFocus();
}

// The name's checks come first, so a name that fails them is what the
// message was about.
QLineEdit* CAnadirBD::CampoEquivocado() const {
    // The typed name is checked again with the default sigma in place of the typed one. If that
    // still fails, the name is at fault; if it passes, the typed sigma was.
    return ComprobarGrupo(Nombre(), SigmaComoTexto(kSigmaPorDefecto)) ? nombre_ : sigma_;
}

std::string CAnadirBD::Nombre() const { return nombre_->text().toStdString(); }
std::string CAnadirBD::Sigma() const { return sigma_->text().toStdString(); }

// The constructor's loop in reverse: each spin box writes its field in fresh options, and
// AjustesDe takes the analysis settings out of them.
AjustesAnalisis CAnadirBD::Ajustes() const {
    COpciones valores;
    for (std::size_t i = 0; i < ajustes_.size(); ++i)
        valores.*AjusteDe(kAjustesDeAnalisis[i]).campo = ajustes_[i]->value();
    return AjustesDe(valores);
}

void CAnadirBD::Aceptar() {
    if (const auto fallo = ComprobarGrupo(Nombre(), Sigma())) {
        frente_.MostrarMensaje(this, fallo->mensaje);
        QLineEdit* campo = CampoEquivocado();
        campo->setFocus();
        campo->selectAll();
        return;
    }
    accept();
}

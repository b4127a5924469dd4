/*
 * Builds the row of buttons and wires them to the dialog, which is the context of each connection,
 * so they end when it is destroyed. The help button and F1 lead to the same page.
 */
#include "app/common/FilaAceptarCancelar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "app/CFrenteDialogos.h"
#include "app/common/AyudaConF1.h"

namespace {

// Auto-default, as plain dialog buttons are: Enter presses the focused one.
QPushButton* Boton(const QString& texto, const char* nombre) {
    // No parent here: the buttons get one when the row joins the dialog's layout.
    auto* boton = new QPushButton(texto);
    boton->setObjectName(nombre);
    return boton;
}

}  // namespace

QLayout* FilaAceptarCancelar(QDialog* dialogo, CFrenteDialogos& frente, const QString& pagina,
                             std::function<void()> aceptar) {
    auto* botonAceptar = Boton("&Aceptar", "aceptar");
    auto* cancelar = Boton("&Cancelar", "cancelar");
    auto* ayuda = Boton("A&yuda", "ayuda");
    botonAceptar->setDefault(true);
    QObject::connect(botonAceptar, &QPushButton::clicked, dialogo, std::move(aceptar));
    QObject::connect(cancelar, &QPushButton::clicked, dialogo, &QDialog::reject);
    // `frente` is captured by reference and must outlive the dialog; `pagina` is copied.
    QObject::connect(ayuda, &QPushButton::clicked, dialogo,
                     [&frente, pagina] { frente.MostrarAyuda(pagina); });
    AyudaConF1(dialogo, frente, pagina);
    auto* fila = new QHBoxLayout;
    fila->addWidget(ayuda);
    fila->addStretch(1);
    fila->addWidget(botonAceptar);
    fila->addWidget(cancelar);
    return fila;
}

#include "capturas/CapturaNavegador.h"

#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <QTableWidget>

#include "app/common/CRejilla.h"

namespace {

// Selects the data row as a click would, when the list has it.
void Seleccionar(QDialog& dialogo, const char* lista, int fila) {
    auto* rejilla = dialogo.findChild<CRejilla*>(lista);
    if (rejilla && fila < rejilla->Filas() - 1) rejilla->Tabla().setCurrentCell(fila - 1, 0);
}

}  // namespace

// The middle of the contour, where its corners lie.
void PrepararNavegador(QDialog& navegador) {
    Seleccionar(navegador, "listaImagenes", 4);
    Seleccionar(navegador, "listaPuntos", 3);
    if (auto* contorno = navegador.findChild<QRadioButton*>("vistaContorno")) contorno->click();
    // Zoomed in, the pane follows the selected point.
    if (auto* zoom = navegador.findChild<QComboBox*>("zoom")) zoom->setCurrentText("200 %");
}

#pragma once
// "Búsqueda por datos": the search by typed point data. The user describes a
// shape by its characteristic points in the point grid (generated empty rows
// typed through the point editor, or the points of a stored image imported
// with "&Importar"), deletes and moves rows, and runs the search on the
// search worker; results and the compared image are shown as in the search
// by image.
//
// While a search runs, the point-editing controls ("&Eliminar", "&Generar",
// "&Importar", the Curvatura and Distancia edits, the Signo list, "&Subir",
// "B&ajar") and the results list's sort, direction, threshold and first-N
// controls are off. Closing the dialog cancels a running search and waits
// for its clean-up.

#include <QDialog>
#include <memory>
#include <vector>

#include "app/search/ControlesBusqueda.h"

class CFrenteBusquedaQt;
class CFrenteDialogos;
class CListaResultados;
class COpciones;
class CRejilla;
class ODatabase;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
struct CapturaBusqueda;

class CBusqDatos : public QDialog {
    Q_OBJECT
public:
    CBusqDatos(ODatabase& db, const COpciones& opciones, CFrenteDialogos& frente, QWidget* padre);
    // Empties Resultado once the search has stopped.
    ~CBusqDatos() override;

    void done(int resultado) override;

private:
    void CrearPuntos();
    QGroupBox* CrearEditor();
    void Conectar();
    void ConectarEditor();

    void Generar();
    void Eliminar();
    void Mover(int desplazamiento);
    void Importar();
    void RefrescarEditor();
    void AplicarHabilitacion();
    // Writes an editor's text into column `columna` of the row numbered by
    // "Orden"; nowhere while no point is selected.
    void EscribirEnFila(int columna, const QString& texto);

    CapturaBusqueda Capturar() const;
    void HabilitarEdicionPuntos(bool habilitados);

    ODatabase& db_;
    const COpciones& opciones_;
    CFrenteDialogos& frente_;

    BuscarEnDialogo buscarEn_;
    CRejilla* puntos_;
    QLineEdit* numPuntos_;
    QPushButton* generar_;
    QPushButton* eliminar_;
    QPushButton* subir_;
    QPushButton* bajar_;
    QPushButton* importar_;
    QLineEdit* orden_;
    QLineEdit* curvatura_;
    QLineEdit* distancia_;
    QComboBox* signo_;
    OpcionesDialogo opcionesDialogo_;
    MarchaDialogo marcha_;
    CListaResultados* lista_;
    BotonesDialogo botones_;
    std::unique_ptr<CFrenteBusquedaQt> busqueda_;
};

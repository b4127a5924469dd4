#pragma once
// "Búsqueda por datos": the search by typed point data. The user describes a
// shape by its characteristic points in the point grid (generated empty rows
// typed in place or through the point editor, or the points of a stored image
// imported with "&Importar", or those of a picture file dropped on the
// dialog, analysed as the searched group analyses its images), deletes and
// moves rows, and runs the search on
// the search worker; results and the compared image are shown as in the
// search by image. The dialog can be resized: the grid, the results and the
// compared image take the room.
//
// Typed work is safe: Enter never closes the dialog, a value is checked as the
// search checks it when its cell or field is left (the message names the point
// and the range), every point is checked before a search starts, and closing
// the dialog with points in the grid asks first.
//
// While a search runs, the point-editing controls ("&Eliminar", "&Generar",
// "&Importar", the Curvatura and Distancia edits, the Signo list, "&Subir",
// "B&ajar") and the results list's sort, direction, threshold and first-N
// controls are off. Closing the dialog cancels a running search and waits
// for its clean-up.

#include <vector>

#include "app/search/CDialogoBusqueda.h"
#include "app/search/ControlesBusqueda.h"

class CFrenteDialogos;
class COpciones;
class CRejilla;
class ODatabase;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSplitter;
struct CapturaBusqueda;
struct FilaPunto;

class CBusqDatos : public CDialogoBusqueda {
    Q_OBJECT
public:
    CBusqDatos(ODatabase& db, const COpciones& opciones, CFrenteDialogos& frente, QWidget* padre);
    // Asks before the typed points are lost; stays open on No.
    void reject() override;
    // The points of this picture file in place of the grid's, asking first
    // when the grid holds points; a picture that cannot be read gives its
    // stop message. Nothing while a search runs.
    void UsarImagen(const QString& ruta);

protected:
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

private:
    QWidget* CrearArriba();
    QLayout* CrearPuntos();
    QGroupBox* CrearEditor();
    QLayout* CrearMarchaYOpciones();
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
    // The value of an editor field left by the user, checked as the search
    // checks it.
    void ComprobarCampo(QLineEdit* campo);

    // "Buscar" starts only with points the search takes; "Cancelar" always stops.
    void PulsarBuscar();
    bool PuntosCorrectos();
    // Shows why a point is refused, with that point selected and the field
    // to correct in focus.
    void SenalarPunto(const FilaPunto& fila, const std::string& fallo);
    bool HayPuntos() const;
    // True when the grid is empty, or the user agrees to lose its points.
    bool PuedePerderPuntos(const char* pregunta);

    CapturaBusqueda Capturar() const;
    void HabilitarEdicionPuntos(bool habilitados);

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
    QSplitter* divisorPuntos_;
    BotonesDialogo botones_;
    bool comprobando_ = false;  // a field's message is being shown
};

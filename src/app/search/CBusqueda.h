#pragma once
// "Búsqueda de imágenes": the search by an example image. The user picks a
// picture file (with "..." or by dropping it on the dialog), sees it with its
// size, chooses the group to search (or all of them) and the sigma the
// example is analysed with (and sees which analysis settings: the group's
// own, or the configuration's), sets the options and runs the search on the
// search worker; the ranked results and the compared image are shown below.
// The dialog can be resized: the results and the pictures take the room.
//
// While a search runs, the controls whose handlers use the connection or
// the example are off: the group list, "Todos", "..." (and dropping a file)
// and the results list's sort, direction, threshold and first-N controls.
// Closing the dialog cancels a running search and waits for its clean-up.

#include <optional>

#include "app/search/CDialogoBusqueda.h"
#include "app/search/ControlesBusqueda.h"
#include "session/EjemploBusqueda.h"
#include "settings/AjustesAnalisis.h"

class CCuadroImagen;
class CFrenteDialogos;
class COpciones;
class ODatabase;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSplitter;
struct CapturaBusqueda;

class CBusqueda : public CDialogoBusqueda {
    Q_OBJECT
public:
    CBusqueda(ODatabase& db, const COpciones& opciones, CFrenteDialogos& frente, QWidget* padre);
    // Loads this picture file as the example, as "..." does after the file
    // dialog; nothing while a search runs.
    void UsarEjemplo(const QString& ruta);

protected:
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

private:
    QLayout* CrearImagen();
    QGroupBox* CrearDimension();
    QLayout* CrearParametros();
    void Conectar();

    void RefrescarSigma();
    void RefrescarAjustes();
    std::optional<AjustesAnalisis> AjustesDelGrupo() const;
    void ElegirEjemplo();
    void CargarEjemploElegido(const QString& ruta);
    void VaciarEjemplo();
    CapturaBusqueda Capturar() const;
    void HabilitarControles(bool habilitados);

    EjemploCargado ejemplo_;

    BuscarEnDialogo buscarEn_;
    QLineEdit* imagen_;
    QPushButton* examinar_;
    QLineEdit* anchura_;
    QLineEdit* altura_;
    QLineEdit* sigma_;
    QLabel* ajustesEjemplo_;
    CuadroDialogo cuadroEjemplo_;
    OpcionesDialogo opciones_;
    MarchaDialogo marcha_;
    BotonesDialogo botones_;
};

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

#include <QDialog>
#include <memory>
#include <optional>

#include "app/search/ControlesBusqueda.h"
#include "session/EjemploBusqueda.h"
#include "settings/AjustesAnalisis.h"

class CCuadroImagen;
class CFrenteBusquedaQt;
class CFrenteDialogos;
class CListaResultados;
class COpciones;
class ODatabase;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSplitter;
struct CapturaBusqueda;

class CBusqueda : public QDialog {
    Q_OBJECT
public:
    CBusqueda(ODatabase& db, const COpciones& opciones, CFrenteDialogos& frente, QWidget* padre);
    // Empties Resultado once the search has stopped.
    ~CBusqueda() override;

    void done(int resultado) override;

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

    ODatabase& db_;
    const COpciones& ajustes_;  // the colour conversion, and the analysis settings shown
    CFrenteDialogos& frente_;
    EjemploCargado ejemplo_;

    BuscarEnDialogo buscarEn_;
    QLineEdit* imagen_;
    QPushButton* examinar_;
    QLineEdit* anchura_;
    QLineEdit* altura_;
    QLineEdit* sigma_;
    QLabel* ajustesEjemplo_;
    CuadroDialogo cuadroEjemplo_;
    CuadroDialogo comparada_;
    OpcionesDialogo opciones_;
    MarchaDialogo marcha_;
    CListaResultados* lista_;
    QSplitter* divisor_;
    BotonesDialogo botones_;
    std::unique_ptr<CFrenteBusquedaQt> busqueda_;
};

#pragma once
// "Búsqueda de imágenes": the search by an example image. The user picks a
// BMP file, sees it with its size, chooses the group to search (or all of
// them) and the sigma the example is analysed with (and sees which analysis
// settings: the group's own, or the configuration's), sets the options and
// runs the search on the search worker; the ranked results and the compared
// image are shown below and beside.
//
// While a search runs, the controls whose handlers use the connection or
// the example are off: the group list, "Todos", "..." and the results list's
// sort, direction, threshold and first-N controls. Closing the dialog
// cancels a running search and waits for its clean-up.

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
class QLabel;
class QLineEdit;
struct CapturaBusqueda;

class CBusqueda : public QDialog {
    Q_OBJECT
public:
    CBusqueda(ODatabase& db, const COpciones& opciones, CFrenteDialogos& frente, QWidget* padre);
    // Empties Resultado once the search has stopped.
    ~CBusqueda() override;

    void done(int resultado) override;

private:
    void CrearImagen();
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
    CCuadroImagen* cuadroEjemplo_;
    CCuadroImagen* cuadroComparada_;
    OpcionesDialogo opciones_;
    MarchaDialogo marcha_;
    CListaResultados* lista_;
    BotonesDialogo botones_;
    std::unique_ptr<CFrenteBusquedaQt> busqueda_;
};

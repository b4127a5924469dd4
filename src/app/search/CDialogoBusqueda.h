#pragma once
// What both search dialogs share around their search: the results list
// beside the compared image, one search at a time through CFrenteBusquedaQt,
// a double-click on a result opening the browser, and the session's Resultado
// emptied when the dialog opens and once it has gone, after its search
// stopped. Closing the dialog (done) cancels a running search and waits for
// its clean-up first.
//
// The search is stopped by this class's destructor, after the dialog's own
// members have gone: it works only on what AccionesBusqueda::capturar gave it,
// and what it posts to the dialog is dropped once the dialog is gone.
//
// Thread: the dialog's thread only.

#include <QDialog>
#include <memory>

#include "app/search/CFrenteBusquedaQt.h"
#include "app/search/ControlesBusqueda.h"

class CFrenteDialogos;
class CListaResultados;
class COpciones;
class ODatabase;
class QSplitter;

class CDialogoBusqueda : public QDialog {
public:
    void done(int resultado) override;

protected:
    // Builds the results list and the compared image; the dialog lays out
    // the splitter CrearResultados gives.
    CDialogoBusqueda(ODatabase& db, const COpciones& ajustes, CFrenteDialogos& frente,
                     QWidget* padre);
    ~CDialogoBusqueda() override;

    // The results list beside the compared image, split where the user last
    // left them (objectName "divisorResultados").
    QSplitter* divisorResultados() const { return divisorResultados_; }

    // Starts taking searches, over the button, status line and progress bar
    // of `marcha`, and empties Resultado. Called once, from the dialog's
    // constructor, after its controls exist.
    void PrepararBusqueda(const MarchaDialogo& marcha, AccionesBusqueda acciones);

    ODatabase& db_;
    // Read when a search starts, and by a search by image when an example
    // is loaded (the colour conversion, and the analysis settings shown).
    const COpciones& ajustes_;
    CFrenteDialogos& frente_;
    CuadroDialogo comparada_;
    CListaResultados* lista_;
    std::unique_ptr<CFrenteBusquedaQt> busqueda_;

private:
    QSplitter* divisorResultados_;
};

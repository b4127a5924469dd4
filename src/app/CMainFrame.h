#pragma once
// The main window: menu, toolbar and status bar around the view. Each
// command opens one modal dialog with the view as parent and hands it the
// document's session and settings record; the dialog goes when it closes.

#include <QMainWindow>

class CFrenteDialogos;
class CVelmoraDoc;
class CVelmoraView;
class QAction;
class QIcon;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame(CVelmoraDoc& documento, CFrenteDialogos& frente);

private:
    // A command with its object name and the text the status bar shows while
    // it is highlighted; the toolbar's commands carry an icon and a tool tip.
    QAction* Comando(QWidget* destino, const QString& texto, const char* nombre,
                     const QString& estado);
    QAction* Boton(const QIcon& icono, const QString& consejo, const char* nombre,
                   const QString& estado);
    void CrearMenus();
    QMenu* CrearMenuVer();
    void CrearBarraHerramientas();
    void CrearBarraEstado();

    void OnOpciones();
    void OnConexion();
    void OnAyuda();
    void OnAcercaDe();

    CVelmoraDoc& documento_;
    CFrenteDialogos& frente_;
    CVelmoraView* vista_;
    QToolBar* barra_ = nullptr;
};

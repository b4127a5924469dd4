#pragma once
// The main window: menu, toolbar and status bar around the view. Each
// command opens one modal dialog with the view as parent and hands it the
// document's session and settings record; the dialog goes when it closes.
// The title names the open collection and the user (and a failed log-on that
// fell back to the default database), the status bar's pane its backend and
// groups. A picture file dropped on the window opens the search by image
// with it as the example. Its size and toolbar are remembered per user.

#include <QMainWindow>
#include <optional>
#include <string>

class CFrenteDialogos;
class CVelmoraDoc;
class CVelmoraView;
class QAction;
class QIcon;
class QLabel;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame(CVelmoraDoc& documento, CFrenteDialogos& frente);

    // The title and the status bar's pane, after the collection may have changed.
    void ActualizarColeccion();

protected:
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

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

    void AbrirModificar();
    void AbrirBusqueda();
    void AbrirBusqDatos();
    void OnOpciones();
    void OnConexion();
    void OnNuevaColeccion();
    // The collection's pane and title are refreshed after any dialog: a
    // group may have been added or deleted.
    template <typename Dialogo, typename... Argumentos>
    void Abrir(Argumentos&&... argumentos);
    void OnAyuda();
    void OnAcercaDe();

    CVelmoraDoc& documento_;
    CFrenteDialogos& frente_;
    CVelmoraView* vista_;
    QToolBar* barra_ = nullptr;
    QLabel* coleccion_ = nullptr;
    // The database the session holds ("" the default one), and the one
    // whose log-on failed when the session fell back to the default.
    std::string abierta_;
    std::optional<std::string> fallida_;
};

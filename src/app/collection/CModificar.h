#pragma once
// "Modificar la Base de Datos": the collection browser with its maintenance.
// The user chooses a group and sees its sigma and images, the characteristic
// points of the selected image, and the image or one of its view bitmaps in
// the view pane, with the selected point marked on the contour view. Groups
// are added and deleted here, and images registered (chosen with "Aña&dir",
// or files and folders dropped on the dialog: one, or several behind a
// progress dialog) and removed. The dialog can be resized and maximized: the
// lists and the view pane take the room.
//
// The lists are filled by six refresh operations (groups, sigma, images,
// buttons, points, view) that the handlers call in fixed orders. All work
// runs on the GUI thread through the session layer.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "app/collection/ElegirImagenes.h"
#include "collection/Imagenes.h"

class CCajaVista;
class CFrenteDialogos;
class COpciones;
class CRejilla;
class ODatabase;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
struct Mensaje;

class CModificar : public QDialog {
    Q_OBJECT
public:
    CModificar(ODatabase& db, const COpciones& opciones, CFrenteDialogos& frente, QWidget* padre,
               SelectorImagenes elegirImagenes = ElegirImagenesDisco);

    // Shows the group of the registered image `ruta` with that image selected,
    // its points listed and its view shown; nothing changes when it is not
    // registered.
    void Seleccionar(const std::string& ruta);

    // Registers these files, and the pictures of these folders and their
    // subfolders, into the group shown, as "Aña&dir" does with chosen files.
    void Registrar(const QStringList& rutas);

protected:
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

private:
    // Construction, in tab order.
    QGroupBox* CrearGrupo();
    QWidget* CrearImagenes();
    QWidget* CrearVistaYPuntos();
    QLayout* CrearBotones();
    void Conectar();

    // The refresh operations.
    void MostrarSigma();
    void MostrarAjustes();
    void LlenarImagenes();
    void ActualizarBotones();
    void LlenarPuntos();
    void MostrarVista(bool ahora);
    // Sigma, images, buttons, points and view, after the group changed.
    void RefrescarGrupo();
    // Images, buttons, points and view, after the group's images changed.
    void RefrescarImagenes();

    // The operations of the buttons.
    void AnadirGrupo();
    void EliminarGrupo();
    void AnadirImagenes();
    void RegistrarUna(const std::string& ruta);
    void RegistrarVarias(const std::vector<std::string>& rutas);
    void EliminarImagen();

    std::string Grupo() const;
    const FilaImagen* ImagenSeleccionada() const;
    std::optional<Pixel> PuntoSeleccionado() const;
    void Mostrar(const Mensaje& mensaje);

    ODatabase& db_;
    const COpciones& opciones_;
    CFrenteDialogos& frente_;
    SelectorImagenes elegirImagenes_;
    // The rows the lists show, in their order: list row r is element r - 1.
    std::vector<FilaImagen> imagenes_;
    std::vector<PuntoGuardado> puntos_;

    QComboBox* grupos_;
    QLineEdit* sigma_;
    QLabel* ajustesGrupo_;
    QPushButton* anadirGrupo_;
    QPushButton* eliminarGrupo_;
    CRejilla* listaImagenes_;
    QPushButton* anadirImagen_;
    QPushButton* eliminarImagen_;
    CCajaVista* vista_;
    CRejilla* listaPuntos_;
    QSplitter* divisor_;
    QSplitter* divisorVista_;
};

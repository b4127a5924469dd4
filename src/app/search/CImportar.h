#pragma once
// "Importar": takes the characteristic points of a stored image as query
// points of the search by data. The user browses the collection as in the
// collection browser (group, images, points, view pane), selects a run of
// rows of the point list (a mouse drag, Shift+click or Shift with the arrows)
// and accepts; the points are inserted into the search's point grid in front
// of its current row, and its "Como patrón" is set exactly when "Importar
// valores reales" (contour-sample distances) is ticked. The dialog can be
// resized: the lists and the view pane take the room.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "collection/Imagenes.h"

class CCajaVista;
class CFrenteDialogos;
class CRejilla;
class ODatabase;
class QCheckBox;
class QComboBox;
class QSplitter;

class CImportar : public QDialog {
    Q_OBJECT
public:
    // `destino` and `comoPatron` are the search dialog's point grid and its
    // "Como patrón"; `dirVistas` the views folder of its settings. The dialog
    // opens on `grupo` when the collection has it, else on the first group.
    CImportar(ODatabase& db, std::string dirVistas, CFrenteDialogos& frente, CRejilla& destino,
              QCheckBox& comoPatron, QWidget* padre, const std::string& grupo = {});

    void accept() override;

private:
    QLayout* CrearGrupo();
    QWidget* CrearListas();
    QLayout* CrearBotones();
    void Conectar();

    void LlenarImagenes();
    void LlenarPuntos();
    void MostrarVista(bool ahora);

    const FilaImagen* ImagenSeleccionada() const;
    std::optional<Pixel> PuntoSeleccionado() const;

    ODatabase& db_;
    const std::string dirVistas_;
    CFrenteDialogos& frente_;
    CRejilla& destino_;
    QCheckBox& comoPatron_;
    std::vector<FilaImagen> imagenes_;
    std::vector<PuntoGuardado> puntos_;

    QComboBox* grupos_;
    CRejilla* listaImagenes_;
    CRejilla* listaPuntos_;
    CCajaVista* vista_;
    QSplitter* divisor_;
    QCheckBox* valoresReales_;
};

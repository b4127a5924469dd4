#pragma once
// The configuration dialog: every option of the settings record but the
// connection values, and the fuzzy margins of Curvatura and Distancia kept
// in the database. Nothing is applied until "&Aceptar" and every check
// passed; then the margins are written first and the record after them.

#include <QDialog>
#include <optional>

#include "session/ComprobacionConfiguracion.h"
#include "session/ValoresConfiguracion.h"

class CFrenteDialogos;
class COpciones;
class ODatabase;
class QCheckBox;
class QGroupBox;
class QLineEdit;

class CConfiguracion : public QDialog {
    Q_OBJECT
public:
    CConfiguracion(ODatabase& db, COpciones& opciones, CFrenteDialogos& frente, QWidget* padre);

private:
    QGroupBox* CrearFsql();
    QGroupBox* CrearBusqueda();
    QGroupBox* CrearImagen();
    QGroupBox* CrearFicheros();
    QLayout* CrearBotones();
    QCheckBox* Casilla(const QString& texto, const char* nombre);

    // Explicit transfer between the controls and the values.
    void Mostrar(const ValoresConfiguracion& v);
    ValoresConfiguracion Leer() const;

    void Aceptar();
    QLineEdit* Campo(CampoConfiguracion campo) const;
    void ExaminarVistas();

    ODatabase& db_;
    COpciones& opciones_;
    CFrenteDialogos& frente_;
    bool conMargenes_;  // the margins could be read when the dialog opened
    QLineEdit* margenCurvatura_;
    QLineEdit* margenDistancia_;
    QLineEdit* margenMayor_;
    QLineEdit* margenMenor_;
    QLineEdit* penalizacion_;
    QLineEdit* maxPuntos_;
    QLineEdit* margenUmbral_;
    QLineEdit* numVecinos_;
    QLineEdit* umbralInferior_;
    QLineEdit* umbralSuperior_;
    QCheckBox* contrastada_;
    QCheckBox* umbralizada_;
    QCheckBox* contorno_;
    QCheckBox* grafica_;
    QCheckBox* conSql_;
    QCheckBox* convertirColor_;
    QLineEdit* dirVistas_;
};

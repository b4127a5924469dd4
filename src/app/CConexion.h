#pragma once
// The log-on dialog: logs the document's session on again with another user
// name, password and database. A refused log-on is reported and the stored
// user name and password are logged on again to the default database; the
// record keeps the typed values only after a log-on that succeeded.

#include <QDialog>

class CFrenteDialogos;
class COpciones;
class CSesion;
class QLineEdit;

class CConexion : public QDialog {
    Q_OBJECT
public:
    CConexion(CSesion& sesion, COpciones& opciones, CFrenteDialogos& frente, QWidget* padre);

private:
    void CrearControles();
    void Examinar();
    void Conectar();
    COpciones Tecleadas() const;

    CSesion& sesion_;
    COpciones& opciones_;
    CFrenteDialogos& frente_;
    QLineEdit* usuario_;
    QLineEdit* contrasena_;
    QLineEdit* baseDatos_;
};

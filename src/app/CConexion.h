#pragma once
// The log-on dialog: logs the document's session on again with another user
// name, password and database. A refused log-on is reported, cause first, and
// the stored user name and password are logged on again to the default
// database, which the message says; the record keeps the typed values only
// after a log-on that succeeded.

#include <QDialog>
#include <optional>
#include <string>

class CFrenteDialogos;
class COpciones;
class CSesion;
class QLineEdit;

class CConexion : public QDialog {
    Q_OBJECT
public:
    CConexion(CSesion& sesion, COpciones& opciones, CFrenteDialogos& frente, QWidget* padre);

    // Whether a log-on was tried; after one, the database whose log-on failed
    // last (the session then holds the default database), or nullopt when the
    // last one succeeded.
    bool Intentado() const { return intentado_; }
    const std::optional<std::string>& Fallida() const { return fallida_; }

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
    bool intentado_ = false;
    std::optional<std::string> fallida_;
};

#pragma once
// "Nueva colección": a new SQLite file, or an empty PostgreSQL database, gets
// Trazalia's tables and the fuzzy SQL server's metadata, as `trazalia-cli bd
// iniciar` installs them, and becomes the open collection. A database that
// already holds the tables, or one that cannot be created or reached, is
// reported, and the collection that was open is opened again.

#include <QDialog>
#include <string>

class CFrenteDialogos;
class COpciones;
class CSesion;
class QLineEdit;
class QRadioButton;
class QWidget;

class CNuevaColeccion : public QDialog {
    Q_OBJECT
public:
    // `abierta` is the database the session holds now, opened again when the
    // new one fails.
    CNuevaColeccion(CSesion& sesion, COpciones& opciones, CFrenteDialogos& frente,
                    std::string abierta, QWidget* padre);

private:
    QWidget* CrearArchivo();
    QWidget* CrearServidor();
    void Examinar();
    void ElegirTipo();
    void Crear();
    // The new collection's connection values, or an empty name when missing.
    COpciones Tecleadas() const;
    // Why the schema could not be installed; empty when it was.
    std::string Instalar(const COpciones& nueva);
    void VolverALaAbierta();

    CSesion& sesion_;
    COpciones& opciones_;
    CFrenteDialogos& frente_;
    std::string abierta_;
    QRadioButton* archivo_;
    QRadioButton* servidor_;
    QLineEdit* ruta_;
    QLineEdit* cadena_;
    QLineEdit* usuario_;
    QLineEdit* contrasena_;
    QWidget* camposArchivo_;
    QWidget* camposServidor_;
};

#pragma once
// A front end for dialog tests: records every message and help topic instead
// of showing them, and answers the file and folder pickers with chosen paths.

#include <QString>
#include <QStringList>
#include <vector>

#include "app/CFrenteDialogos.h"

class CFrentePrueba : public CFrenteDialogos {
public:
    RespuestaMensaje MostrarMensaje(QWidget*, const Mensaje& mensaje) override {
        mensajes.push_back(mensaje);
        return RespuestaSinUsuario(mensaje);
    }
    void MostrarAyuda(const QString& tema) override { temas << tema; }
    QString ElegirFichero(QWidget*, const QString&, const QString&, const QString&) override {
        return ficheroElegido;
    }
    QString ElegirFicheroNuevo(QWidget*, const QString&, const QString&, const QString&) override {
        return ficheroNuevo;
    }
    QString ElegirCarpeta(QWidget*, const QString&, const QString&) override {
        return carpetaElegida;
    }

    std::vector<Mensaje> mensajes;
    QStringList temas;
    QString ficheroElegido;
    QString ficheroNuevo;
    QString carpetaElegida;
};

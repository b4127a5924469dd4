#pragma once
// A front end for dialog tests: records every message and help topic instead
// of showing them, and answers the file picker with a chosen path.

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

    std::vector<Mensaje> mensajes;
    QStringList temas;
    QString ficheroElegido;
};

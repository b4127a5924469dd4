#pragma once
// What a dialog asks of the desktop beyond its own widgets: message boxes,
// the help window and the file and folder pickers. The application answers with Qt's
// windows (CFrenteQt); a test answers with a recorder, so nothing blocks.
//
// Thread: the GUI thread only.

#include <QString>

#include "settings/Mensaje.h"

class CCacheInstantanea;
class QWidget;

class CFrenteDialogos {
public:
    virtual ~CFrenteDialogos() = default;

    // Shows the message modally over `padre` and returns the button chosen.
    virtual RespuestaMensaje MostrarMensaje(QWidget* padre, const Mensaje& mensaje) = 0;
    // Opens a help topic by its file name ("conexion.htm") in the help window.
    virtual void MostrarAyuda(const QString& tema) = 0;
    // A file to open, chosen by the user; empty when cancelled.
    virtual QString ElegirFichero(QWidget* padre, const QString& titulo, const QString& inicial,
                                  const QString& filtro) = 0;
    // A new file to create (an existing one is asked about first); empty when
    // cancelled.
    virtual QString ElegirFicheroNuevo(QWidget* padre, const QString& titulo,
                                       const QString& inicial, const QString& filtro) = 0;
    // An existing folder; empty when cancelled.
    virtual QString ElegirCarpeta(QWidget* padre, const QString& titulo,
                                  const QString& inicial) = 0;
    // The open collection's snapshot, kept from one search to the next;
    // nullptr when searches read their own.
    virtual CCacheInstantanea* Instantaneas() { return nullptr; }
};

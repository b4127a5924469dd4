#pragma once
// The desktop's answers to the dialogs: QMessageBox with the message's
// caption, icon and buttons, the in-app help window and QFileDialog.

#include <memory>

#include "app/CFrenteDialogos.h"
#include "search/memoria/CCacheInstantanea.h"

class CVentanaAyuda;

class CFrenteQt : public CFrenteDialogos {
public:
    CFrenteQt();
    ~CFrenteQt() override;

    RespuestaMensaje MostrarMensaje(QWidget* padre, const Mensaje& mensaje) override;
    void MostrarAyuda(const QString& tema) override;
    QString ElegirFichero(QWidget* padre, const QString& titulo, const QString& inicial,
                          const QString& filtro) override;
    QString ElegirFicheroNuevo(QWidget* padre, const QString& titulo, const QString& inicial,
                               const QString& filtro) override;
    QString ElegirCarpeta(QWidget* padre, const QString& titulo, const QString& inicial) override;
    CCacheInstantanea* Instantaneas() override { return &instantaneas_; }

private:
    CCacheInstantanea instantaneas_;
    // Created on first use, without a parent so that it stays usable while a
    // dialog is open, and kept for the run so that it keeps its history.
    std::unique_ptr<CVentanaAyuda> ayuda_;
};

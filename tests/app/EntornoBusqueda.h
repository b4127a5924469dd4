#pragma once
// Test support for the search dialogs: a fresh collection on each backend
// holding the sample collection "Ejemplos", a recording front end, and the
// checks every search ends with.

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <string>

#include "app/common/CRejilla.h"
#include "tests/app/CFrenteRespuestas.h"
#include "tests/app/Widgets.h"
#include "tests/collection/EntornoColeccion.h"

// Answers like CFrenteRespuestas and then runs `alMostrar`, on the dialog's
// thread, while the worker still waits for the answer.
class CFrenteConAccion : public CFrenteRespuestas {
public:
    RespuestaMensaje MostrarMensaje(QWidget* padre, const Mensaje& mensaje) override {
        const auto respuesta = CFrenteRespuestas::MostrarMensaje(padre, mensaje);
        if (alMostrar) alMostrar();
        return respuesta;
    }
    std::function<void()> alMostrar;
};

class BusquedaTest : public ColeccionTest {
protected:
    // A search over the samples takes seconds; a stuck one fails, not hangs.
    static constexpr int kEsperaMs = 180000;

    void SetUp() override;

    // The sample's full path, e.g. Ejemplo("estrella_01.bmp").
    std::string Ejemplo(const std::string& fichero) const;

    QString Boton(const QObject& d) const;
    // Waits until the worker has given the button back.
    void EsperarFin(const QObject& d);
    // The worker's clean-up: working tables empty, every penalty 0, the
    // button back to "Buscar", the bar hidden and the status empty.
    void ComprobarLimpieza(const QObject& d);
    // The results list's cells of column c, rows 1 to the last.
    QStringList Columna(const QObject& d, int c);

    COpciones opciones_;
    CFrenteConAccion frente_;
    bool conEjemplos_ = true;  // a derived fixture may fill the collection itself
};

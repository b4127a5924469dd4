#pragma once
// Finding a dialog's widgets by objectName, failing the test when missing.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

template <typename T>
T* Hijo(const QObject& padre, const char* nombre) {
    auto* hijo = padre.findChild<T*>(nombre);
    EXPECT_NE(hijo, nullptr) << "no hay " << nombre;
    return hijo;
}

inline QLineEdit* Edicion(const QObject& padre, const char* nombre) {
    return Hijo<QLineEdit>(padre, nombre);
}

inline QSize Tamano(const QObject& padre, const char* nombre) {
    return Hijo<QWidget>(padre, nombre)->size();
}

inline void Pulsar(const QObject& padre, const char* boton) {
    if (auto* b = Hijo<QAbstractButton>(padre, boton)) QTest::mouseClick(b, Qt::LeftButton);
}

inline void Escribir(const QObject& padre, const char* nombre, const QString& texto) {
    if (auto* e = Edicion(padre, nombre)) e->setText(texto);
}

// Shows the window and makes it the active one, as the user sees it: keys
// and shortcuts reach it.
inline void Activar(QWidget& ventana) {
    ventana.show();
    ventana.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
}

// F1 where the focus is, then Escape there: the first opens the window's
// help topic, the second closes it (rejected).
inline void F1YEscape(QWidget& ventana) {
    Activar(ventana);
    QWidget* foco = ventana.focusWidget() ? ventana.focusWidget() : &ventana;
    QTest::keyClick(foco, Qt::Key_F1);
    QTest::keyClick(foco, Qt::Key_Escape);
}

// Drags these files from a file manager onto the window and drops them
// there, as the user does; false when the window refuses the drag.
inline bool Soltar(QWidget& ventana, const QStringList& ficheros) {
    QMimeData datos;
    QList<QUrl> urls;
    for (const QString& fichero : ficheros) urls << QUrl::fromLocalFile(fichero);
    datos.setUrls(urls);
    QDragEnterEvent entrada(QPoint(5, 5), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&ventana, &entrada);
    if (!entrada.isAccepted()) return false;
    QDropEvent suelta(QPointF(5, 5), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&ventana, &suelta);
    return true;
}

#pragma once
// Finding a dialog's widgets by objectName, failing the test when missing.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

template <typename T>
T* Hijo(const QObject& padre, const char* nombre) {
    auto* hijo = padre.findChild<T*>(nombre);
    EXPECT_NE(hijo, nullptr) << "no hay " << nombre;
    return hijo;
}

inline QLineEdit* Edicion(const QObject& padre, const char* nombre) {
    return Hijo<QLineEdit>(padre, nombre);
}

inline void Pulsar(const QObject& padre, const char* boton) {
    if (auto* b = Hijo<QAbstractButton>(padre, boton)) QTest::mouseClick(b, Qt::LeftButton);
}

inline void Escribir(const QObject& padre, const char* nombre, const QString& texto) {
    if (auto* e = Edicion(padre, nombre)) e->setText(texto);
}

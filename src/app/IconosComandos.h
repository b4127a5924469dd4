#pragma once
// The toolbar's icons, drawn with QPainter in a 32-unit square so that they
// read at the toolbar's 32 pixels and stay sharp at any scale.

#include <QIcon>

QIcon IconoModificarBD();
QIcon IconoBuscarImagen();
QIcon IconoBuscarDatos();
QIcon IconoOpciones();
QIcon IconoConexion();
QIcon IconoAyuda();

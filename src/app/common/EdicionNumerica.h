#pragma once
// The digits-only edits of the dialogs: the user can type nothing but the
// digits 0-9, at most `cifras` of them, right-aligned as numbers are.

class QLineEdit;
class QWidget;

// An empty edit with this objectName, as wide as its digits need.
QLineEdit* EdicionNumerica(const char* nombre, int cifras, QWidget* padre = nullptr);

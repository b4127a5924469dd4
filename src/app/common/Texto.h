#pragma once
// The core's texts are UTF-8 std::string; the widgets take QString.

#include <QString>
#include <string>

inline QString Texto(const std::string& texto) { return QString::fromStdString(texto); }

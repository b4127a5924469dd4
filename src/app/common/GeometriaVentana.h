#pragma once
// Window sizes and splitter positions, remembered per user between runs.
// They are the desktop's layout, not one of Trazalia's settings, which are
// never persisted: QSettings keeps them in the user's configuration folder
// ($XDG_CONFIG_HOME/trazalia/ventanas.conf).

class QSplitter;
class QWidget;

#include <initializer_list>

// Gives `ventana` (keyed by its objectName) and its splitters the geometry
// they had when such a window was last hidden, and saves theirs whenever it
// is hidden again. Call once its layout is built. Splitters never saved
// before are split in proportion to their stretch factors once shown.
void RecordarGeometria(QWidget& ventana, std::initializer_list<QSplitter*> divisores = {});

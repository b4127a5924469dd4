// Build-time tool: writes Trazalia's icon as PNG files in the hicolor sizes,
// hicolor/<n>x<n>/apps/trazalia.png under the folder given.

#include <QDir>
#include <QImage>
#include <cstdio>

#include "app/IconoAplicacion.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s CARPETA\n", argv[0]);
        return 2;
    }
    for (int lado : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QString carpeta = QString("%1/hicolor/%2x%2/apps").arg(argv[1]).arg(lado);
        if (!QDir().mkpath(carpeta) ||
            !ImagenIconoAplicacion(lado).save(carpeta + "/trazalia.png")) {
            std::fprintf(stderr, "no se puede escribir %s\n", qPrintable(carpeta));
            return 1;
        }
    }
    return 0;
}

#include "app/CVelmoraApp.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <clocale>

#include "app/IconoAplicacion.h"

namespace {

QIcon IconoVentanas() {
    QIcon icono;
    for (int lado : {16, 24, 32, 48, 64, 128, 256})
        icono.addPixmap(QPixmap::fromImage(ImagenIconoAplicacion(lado)));
    return icono;
}

}  // namespace

CVelmoraApp::CVelmoraApp(int& argc, char** argv) : QApplication(argc, argv) {
    // QApplication has set LC_NUMERIC from the user's locale; under es_ES a C
    // library call would read "2.5" as 2.
    std::setlocale(LC_NUMERIC, "C");
    setApplicationName("Trazalia");
    setDesktopFileName("trazalia");
    setWindowIcon(IconoVentanas());
    // The interface is Spanish whatever the user's locale, Qt's own texts too.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    if (traduccionQt_.load("qt_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&traduccionQt_);
}

#pragma once
// The application object: Spanish for Qt's own texts (standard buttons,
// file dialogs), the C library's numbers read with a point, the icon.

#include <QApplication>
#include <QTranslator>

class CVelmoraApp : public QApplication {
    Q_OBJECT
public:
    CVelmoraApp(int& argc, char** argv);

private:
    QTranslator traduccionQt_;
};

#pragma once
// The view of the main window: it shows the background picture; the
// commands that open the dialogs belong to the frame, with the view as the
// dialogs' parent.

#include <QWidget>

class CVelmoraView : public QWidget {
    Q_OBJECT
public:
    explicit CVelmoraView(QWidget* padre = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;
};

#pragma once
// The wait cursor for as long as the object lives, so that every way out of
// a long operation gives the cursor back.

#include <QApplication>

class CCursorEspera {
public:
    CCursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CCursorEspera() { QApplication::restoreOverrideCursor(); }
    CCursorEspera(const CCursorEspera&) = delete;
    CCursorEspera& operator=(const CCursorEspera&) = delete;
};

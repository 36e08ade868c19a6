#pragma once
// The wait cursor over the whole program while a long action runs; restored
// when the guard goes, also when the action throws.
#include <QApplication>

namespace gui {

class CursorEspera {
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

}  // namespace gui

#pragma once
// Windows made active as the user's click makes them, for tests of where the
// focus goes.
#include <QApplication>
#include <QWidget>

namespace tormuna::testing {

// Lets the posted events and the zero timers run, as between two key presses.
inline void Settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Shows the window and waits until it is the active one; false when it never is.
inline bool ShowActive(QWidget& w) {
    w.show();
    w.activateWindow();
    for (int i = 0; i < 50 && !w.isActiveWindow(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    Settle();
    return w.isActiveWindow();
}

} // namespace tormuna::testing

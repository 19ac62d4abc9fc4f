#pragma once
// Windows made active as the user's click makes them, for tests of where the
// focus goes.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>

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

// A message box over the window, closed once it is up: the window's focus
// comes back to it as after any message the program shows.
// whileUp runs while the box is up, as the program's own code may.
inline void MessageOver(QWidget& w, const std::function<void()>& whileUp = {}) {
    QMessageBox box(QMessageBox::NoIcon, "Zorvath", "in use", QMessageBox::Ok, &w);
    QTimer::singleShot(50, &box, [&box, whileUp] {
        if (whileUp) whileUp();
        box.accept();
    });
    box.exec();
    w.activateWindow(); // as the window manager does
    for (int i = 0; i < 50 && !w.isActiveWindow(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    Settle();
}

} // namespace tormuna::testing

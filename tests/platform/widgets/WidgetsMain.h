#pragma once
#include <QApplication>

namespace tormuna::testing {
// One application object for all widget tests, made by the first test that needs it.
inline QApplication& App() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_widgets";
    static char* argv[] = {name, nullptr};
    // Left alive to the end: destroying it among other statics crashes at exit.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
} // namespace tormuna::testing

#pragma once
// The main window after its load, shared by the window tests.
#include "app/frmZorvath.h"
#include "platform/core/Clock.h"
#include "platform/core/Prompter.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace tormuna {

inline QApplication& App() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The main window after its load, on the real data files, with the user's
// folders in temporary places and today fixed.
struct StartUp {
    QTemporaryDir userDir;
    QTemporaryDir configDir;
    Session s;
    RecordingPrompter prompt;
    FixedClock today{{2030, 6, 1}};
    std::unique_ptr<frmZorvath> main;

    explicit StartUp(const std::function<void()>& beforeLoad = {}) {
        App();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir.path());
        if (beforeLoad) beforeLoad();
        s.Prompt = &prompt;
        s.Time = &today;
        main = std::make_unique<frmZorvath>(
            s, DataFileLocations{TORMUNA_PROGRAM_DIR, userDir.path().toStdString()});
        main->Form_Load();
    }
    ~StartUp() { main.reset(); }
};

} // namespace tormuna

// Tormuna: the splash window first; five seconds later the main window.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/QtPrompter.h"
#include "app/SplashWindow.h"
#include "platform/files/ScratchSweep.h"
#include "session/Session.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    // Qt makes its runtime folder as the application object is made: where
    // XDG_RUNTIME_DIR says, or, while that is unset (cron, su, ssh without a
    // session) or not a folder Qt takes (another user's after su), in the
    // temporary folder: in the working folder for TMPDIR=".", in the root
    // folder for one that is missing. A temporary folder that the pages
    // would refuse gets nothing made in it: the program does not start. With
    // a runtime folder of its own it starts whatever TMPDIR is, and only a
    // print to PDF is refused.
    try {
        if (const std::string why = tormuna::RuntimeFolderRefusal(); !why.empty())
            tormuna::WritableTemporaryFolder("Qt's runtime folder (" + why + ") and the pages to be printed");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tormuna: Tormuna cannot start: %s\n", e.what());
        return 1;
    }
    tormuna::Application app(argc, argv);
    tormuna::Session s;
    tormuna::QtPrompter prompt;
    s.Prompt = &prompt;
    app.SetSession(&s);

    std::unique_ptr<tormuna::MainWindow> main;
    tormuna::SplashWindow splash;
    splash.Finished = [&] {
        try {
            main = std::make_unique<tormuna::MainWindow>(s, tormuna::Application::Locations());
            main->Form_Load();
            main->showMaximized();
        } catch (const std::exception& e) {
            // Without its data files the program has nothing to work on.
            main.reset();
            app.ReportError(std::string("Tormuna cannot start: ") + e.what());
            tormuna::Application::exit(1);
        }
    };
    splash.show();
    const int code = app.exec();
    // The windows go before the session they refer to.
    main.reset();
    return code;
}

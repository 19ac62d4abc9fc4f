// Tormuna: the splash window first; five seconds later the main window.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/QtPrompter.h"
#include "app/SplashWindow.h"
#include "session/Session.h"

#include <memory>

int main(int argc, char** argv) {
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

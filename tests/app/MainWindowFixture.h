#pragma once
// The main window after its load, shared by the window tests.
#include "SessionFixture.h"
#include "app/MainWindow.h"

#include <functional>
#include <memory>

namespace tormuna {

// The main window after its load, on the real data files, with the user's
// folders in temporary places and today fixed.
struct StartUp : testing::ProgramSession {
    std::unique_ptr<MainWindow> main;

    explicit StartUp(const std::function<void()>& beforeLoad = {}) {
        if (beforeLoad) beforeLoad();
        main = std::make_unique<MainWindow>(s, where);
        main->Form_Load();
    }
    ~StartUp() { main.reset(); }
};

} // namespace tormuna

#pragma once
// The start-up window: shown first, it closes after five seconds and the
// main window opens.
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace tormuna {

class SplashWindow : public QWidget {
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    // Closes the window and runs Finished, once.
    void tmrLoading_Timer();

    // Opens the main window.
    std::function<void()> Finished;

    QLabel* lblWait;
    QTimer* tmrLoading;

private:
    bool fired_ = false;
};

} // namespace tormuna

/*
 * Builds a fixed-size red window with a white bold label and starts one five-second single-shot
 * timer. When the timer fires, tmrLoading_Timer closes the window and calls Finished, which the
 * owner sets before showing it; an unset Finished just leaves the window closed.
 */
#include "app/SplashWindow.h"

#include "platform/widgets/FormControls.h"

#include <QLabel>
#include <QTimer>

namespace tormuna {

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle("Loading Software");
    setFixedSize(TwipSize(4170, 2430));
    SetBackground(this, QColor(255, 0, 0));
    lblWait = MakeLabel(this, "Wait, Loading Software...............", TwipRect(480, 960, 3255, 495));
    QFont font("Arial");
    font.setPointSizeF(9.75);
    font.setBold(true);
    lblWait->setFont(font);
    SetTextColour(lblWait, Qt::white);
    lblWait->setAutoFillBackground(false);

    tmrLoading = new QTimer(this);
    tmrLoading->setSingleShot(true);
    tmrLoading->setInterval(5000);
    connect(tmrLoading, &QTimer::timeout, this, [this] { tmrLoading_Timer(); });
    tmrLoading->start();
}

// fired_ makes any later call, from the timer or made directly, do nothing, so Finished runs at
// most once; stop() cancels a pending timeout when the call comes early.
void SplashWindow::tmrLoading_Timer() {
    if (fired_) return;
    fired_ = true;
    tmrLoading->stop();
    close();
    if (Finished) Finished();
}

} // namespace tormuna

/*
 * Shows a fixed-size red window with a waiting message and closes it five seconds later from a
 * single-shot timer. It then calls Finished so that the caller can go on.
 */
#include "app/Loading.h"

#include "platform/widgets/FormControls.h"

#include <QLabel>
#include <QTimer>

namespace tormuna {

Loading::Loading(QWidget* parent) : QWidget(parent) {
    setWindowTitle("Loading Software");
    setFixedSize(TwipSize(4170, 2430));
    SetBackground(this, QColor(255, 0, 0));
    Label1 = MakeLabel(this, "Wait, Loading Software...............", TwipRect(480, 960, 3255, 495));
    QFont font("Arial");
    font.setPointSizeF(9.75);
    font.setBold(true);
    Label1->setFont(font);
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(pal);
    Label1->setAutoFillBackground(false);

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1->start();
}

void Loading::Timer1_Timer() {
    // fired_ keeps the close and the call to Finished to at most once, even if Timer1_Timer is
    // called again.
    if (fired_) return;
    fired_ = true;
    Timer1->stop();
    close();
    if (Finished) Finished();
}

} // namespace tormuna

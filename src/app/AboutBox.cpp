/*
 * Builds a frameless, fixed-size window, laid out in twips, that shows the product name, a divider
 * and the installation's notice and credit in read-only boxes that never take focus. The window
 * deletes itself when closed. Three paths close it: any key press through keyPressEvent and
 * Form_KeyPress, a mouse release on the frame's bare background through eventFilter and
 * fraAbout_Click, and a single-shot timer through tmrClose_Timer.
 */
#include "app/AboutBox.h"

#include "app/Installation.h"
#include "platform/widgets/FormControls.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>

namespace tormuna {

namespace {

// Sets the base colour, and the text colour only when one is given: the default QColor is invalid,
// so a one-argument call keeps the text colour.
void Colours(QWidget* w, const QColor& base, const QColor& text = QColor()) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, base);
    if (text.isValid()) pal.setColor(QPalette::Text, text);
    w->setPalette(pal);
}

} // namespace

AboutBox::AboutBox(const DataFileLocations& where, QWidget* over)
    : QWidget(nullptr, Qt::FramelessWindowHint) {
    // Every close path also frees the box, so a caller must not use its pointer after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("About Tormuna");
    setFixedSize(TwipSize(7425, 5760));
    SetBackground(this, QColor(192, 64, 0));

    fraAbout = new QFrame(this);
    fraAbout->setGeometry(TwipRect(360, 360, 6720, 5115));
    SetBackground(fraAbout, QColor(218, 221, 102));
    // Lets the box see mouse releases on the frame.
    fraAbout->installEventFilter(this);

    lblProduct = MakeLabel(fraAbout, "TORMUNA", TwipRect(960, 240, 4575, 615));
    lblProduct->setAlignment(Qt::AlignCenter);
    QFont name("Benguiat Bk BT");
    name.setPointSizeF(20.25);
    name.setBold(true);
    lblProduct->setFont(name);
    SetTextColour(lblProduct, QColor(128, 0, 0));

    linDivider = new QFrame(fraAbout);
    linDivider->setFrameShape(QFrame::HLine);
    linDivider->setLineWidth(2);
    // The divider spans the frame's full width at the height that 3360 twips converts to.
    linDivider->setGeometry(0, TwipRect(0, 3360, 0, 0).y(), fraAbout->width(), 2);

    const QColor boxColour(215, 200, 25);
    txtNotice = new QPlainTextEdit(InstallationText(where, "AboutNotice"), fraAbout);
    txtNotice->setGeometry(TwipRect(120, 3480, 6375, 735));
    txtNotice->setReadOnly(true);
    txtNotice->setFocusPolicy(Qt::NoFocus);
    Colours(txtNotice, boxColour);
    txtCredit = new QLineEdit(InstallationText(where, "AboutCredit"), fraAbout);
    txtCredit->setGeometry(TwipRect(120, 4320, 6375, 285));
    txtCredit->setReadOnly(true);
    txtCredit->setFocusPolicy(Qt::NoFocus);
    Colours(txtCredit, boxColour, QColor(255, 0, 0));

    if (over) {
        const QRect o = over->frameGeometry();
        // Centres on the other window's frame. For example, over a frame at x=100 with width 800,
        // a 500-pixel-wide box moves to x = 100 + 150 = 250.
        move(o.x() + (o.width() - width()) / 2, o.y() + (o.height() - height()) / 2);
    }
    tmrClose = new QTimer(this);
    tmrClose->setSingleShot(true);
    // Twenty seconds, once, counted from construction.
    tmrClose->setInterval(20000);
    // The timer is a child of the box, so it goes away with the box.
    connect(tmrClose, &QTimer::timeout, this, [this] { tmrClose_Timer(); });
    tmrClose->start();
}

void AboutBox::Form_KeyPress() {
    close();
}

void AboutBox::fraAbout_Click() {
    close();
}

void AboutBox::tmrClose_Timer() {
    close();
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    // Accepted so the key goes no further: every key closes the box.
    event->accept();
    Form_KeyPress();
}

// Only the frame's own background closes the box: its labels and boxes do not.
bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fraAbout && event->type() == QEvent::MouseButtonRelease) {
        // A label passes its clicks on to the frame: those do not count.
        const auto* click = static_cast<QMouseEvent*>(event);
        if (fraAbout->childAt(click->position().toPoint()) == nullptr) fraAbout_Click();
        // Every release on the frame is consumed, whether or not it closed the box.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tormuna

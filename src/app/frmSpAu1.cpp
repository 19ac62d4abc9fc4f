/*
 * A frameless About box that closes itself in three ways: any key press, a release on the bare
 * frame, or a twenty-second single-shot timer. It deletes itself on close. Its two read-only boxes
 * show the installation's notice and credit. Given an over window, it is centred on that window's
 * frame.
 */
#include "app/frmSpAu1.h"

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

// Base is the fill of the edit boxes. The default text colour is invalid, so the Text role is then
// left as it was.
void Colours(QWidget* w, const QColor& base, const QColor& text = QColor()) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, base);
    if (text.isValid()) pal.setColor(QPalette::Text, text);
    w->setPalette(pal);
}

} // namespace

frmSpAu1::frmSpAu1(const DataFileLocations& where, QWidget* over)
    : QWidget(nullptr, Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("About Tormuna");
    setFixedSize(TwipSize(7425, 5760));
    SetBackground(this, QColor(192, 64, 0));

    Frame1 = new QFrame(this);
    Frame1->setGeometry(TwipRect(360, 360, 6720, 5115));
    SetBackground(Frame1, QColor(218, 221, 102));
    Frame1->installEventFilter(this);

    Label1 = MakeLabel(Frame1, "TORMUNA", TwipRect(960, 240, 4575, 615));
    Label1->setAlignment(Qt::AlignCenter);
    QFont name("Benguiat Bk BT");
    name.setPointSizeF(20.25);
    name.setBold(true);
    Label1->setFont(name);
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::WindowText, QColor(128, 0, 0));
    Label1->setPalette(pal);

    Line1 = new QFrame(Frame1);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setLineWidth(2);
    // Only the y of the twip rectangle is used. The line spans the frame's full width and is 2
    // pixels tall.
    Line1->setGeometry(0, TwipRect(0, 3360, 0, 0).y(), Frame1->width(), 2);

    const QColor boxColour(215, 200, 25);
    Text1 = new QPlainTextEdit(InstallationText(where, "AboutNotice"), Frame1);
    Text1->setGeometry(TwipRect(120, 3480, 6375, 735));
    Text1->setReadOnly(true);
    // Without focus, the read-only boxes take no key presses, so keys reach the window's
    // keyPressEvent instead.
    Text1->setFocusPolicy(Qt::NoFocus);
    Colours(Text1, boxColour);
    Text2 = new QLineEdit(InstallationText(where, "AboutCredit"), Frame1);
    Text2->setGeometry(TwipRect(120, 4320, 6375, 285));
    Text2->setReadOnly(true);
    Text2->setFocusPolicy(Qt::NoFocus);
    Colours(Text2, boxColour, QColor(255, 0, 0));

    if (over) {
        const QRect o = over->frameGeometry();
        // Example: an over frame at x 100 and 800 wide, with a box 500 wide, gives x = 100 + 150 =
        // 250; y is worked out the same way. The box has no parent, so these are screen
        // coordinates.
        move(o.x() + (o.width() - width()) / 2, o.y() + (o.height() - height()) / 2);
    }
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(20000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1->start();
}

void frmSpAu1::Form_KeyPress() {
    close();
}

void frmSpAu1::Frame1_Click() {
    close();
}

void frmSpAu1::Timer1_Timer() {
    close();
}

void frmSpAu1::keyPressEvent(QKeyEvent* event) {
    // Accepting keeps the key from going on to any other handler, and any key at all closes the
    // box.
    event->accept();
    Form_KeyPress();
}

// Only the frame's own background closes the box: its labels and boxes do not.
bool frmSpAu1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Frame1 && event->type() == QEvent::MouseButtonRelease) {
        // A label passes its clicks on to the frame: those do not count.
        const auto* click = static_cast<QMouseEvent*>(event);
        if (Frame1->childAt(click->position().toPoint()) == nullptr) Frame1_Click();
        // Returning true swallows every release on the frame, whether or not it closed the box.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tormuna

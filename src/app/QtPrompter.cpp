#include "app/QtPrompter.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>

namespace tormuna {

namespace {

// Beside its title a window manager's title bar holds the window's icon and
// its three buttons.
constexpr int TitleBarControls = 160;

// The event loop's passes between a handler's return and its message.
constexpr int InputRounds = 1;

// A short message ("Invalid Date") makes a box so narrow that the title bar
// has no room left for the title: the box keeps at least the title's width.
void LeaveRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + TitleBarControls;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

Prompter::Answer QtPrompter::Show(const std::string& text, Buttons buttons, const std::string& title) {
    ShowWaiting();
    return Present(text, buttons, title, Icon::None);
}

Prompter::Answer QtPrompter::ShowWithIcon(const std::string& text, Buttons buttons, Icon icon) {
    ShowWaiting();
    return Present(text, buttons, "Zorvath", icon);
}

void QtPrompter::TellAfterInput(const std::string& text) {
    // The letters typed into one box during the wait meet the same lock
    // again; a statement of another handler is its own.
    QWidget* typing = QApplication::focusWidget();
    if (typing && !waiting_.empty() && waiting_.back().Text == text && waiting_.back().Typing == typing)
        return;
    waiting_.push_back({text, typing});
    ShowLater(InputRounds);
}

// A message box blocks the window that the letters were typed into, and a
// blocked window drops its keys: the box comes only once the event loop has
// delivered them. Input that came during the wait lies with the window
// system, which the loop reads after the calls posted before it: one more
// round lets it through.
void QtPrompter::ShowLater(int rounds) {
    if (scheduled_ || showing_) return;
    scheduled_ = true;
    QMetaObject::invokeMethod(
        &calls_,
        [this, rounds] {
            scheduled_ = false;
            if (rounds > 0)
                ShowLater(rounds - 1);
            else
                ShowNext();
        },
        Qt::QueuedConnection);
}

void QtPrompter::ShowNext() {
    if (waiting_.empty()) return;
    ShowFirstWaiting();
    // Told while this one was up: a new statement, shown in its turn.
    if (!waiting_.empty()) ShowLater(InputRounds);
}

// A message told before, by a handler that has returned, comes before one
// shown now, not over it.
void QtPrompter::ShowWaiting() {
    while (!showing_ && !waiting_.empty())
        ShowFirstWaiting();
}

void QtPrompter::ShowFirstWaiting() {
    const std::string text = waiting_.front().Text;
    waiting_.pop_front();
    showing_ = true;
    Present(text, Buttons::Ok, "Zorvath", Icon::None);
    showing_ = false;
}

Prompter::Answer QtPrompter::Present(const std::string& text, Buttons buttons, const std::string& title,
                                     Icon icon) {
    QMessageBox::StandardButtons shown = QMessageBox::Ok;
    switch (buttons) {
    case Buttons::Ok:
        shown = QMessageBox::Ok;
        break;
    case Buttons::OkCancel:
        shown = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case Buttons::YesNo:
        shown = QMessageBox::Yes | QMessageBox::No;
        break;
    case Buttons::YesNoCancel:
        shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    }
    // The stored texts end their lines with a carriage return and a line feed.
    QString body = QString::fromStdString(text);
    body.replace("\r\n", "\n");
    QMessageBox box(icon == Icon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QString::fromStdString(title), body, shown, QApplication::activeWindow());
    // Messages carry names of places, files and people: never markup or links.
    box.setTextFormat(Qt::PlainText);
    LeaveRoomForTitle(box);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return buttons == Buttons::Ok ? Answer::Ok
                                      : (buttons == Buttons::OkCancel ? Answer::Ok : Answer::Cancel);
    }
}

} // namespace tormuna

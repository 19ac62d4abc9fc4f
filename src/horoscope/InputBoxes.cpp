#include "horoscope/InputBoxes.h"

#include "platform/widgets/FormControls.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <array>
#include <cctype>

namespace tormuna {

namespace {

class BoxWatcher : public QObject {
public:
    BoxWatcher(QWidget* box, BoxBehaviour b) : QObject(box), box_(box), b_(std::move(b)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const bool cameBack = FocusComesBack(box_, event);
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (b_.EnterToTab || b_.OnEnter)) {
                // The key reaches the box first; the focus moves once it is handled.
                QTimer::singleShot(0, box_, [this] {
                    if (b_.OnEnter) {
                        b_.OnEnter();
                        return;
                    }
                    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                    QCoreApplication::sendEvent(box_, &tab);
                });
            }
            break;
        }
        case QEvent::FocusIn:
            if (b_.SelectAll && !cameBack) {
                // Before Qt's own handling of the focus, which keeps it; again
                // once a click that gave the focus has placed its cursor.
                if (QLineEdit* edit = Edit()) SelectWholeText(edit);
                QTimer::singleShot(0, box_, [this] { SelectAllText(); });
            }
            break;
        case QEvent::FocusOut:
            // A message box raised inside the focus change would take the focus
            // again halfway; the check runs once the change is complete. A menu
            // or another window leaves the box to be checked when the user
            // moves on from it, so File > Exit is never refused by a box.
            if (b_.LostFocus && BetweenControls(static_cast<QFocusEvent*>(event)->reason()))
                QTimer::singleShot(0, box_, [this] { b_.LostFocus(); });
            break;
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit* Edit() const {
        if (auto* edit = qobject_cast<QLineEdit*>(box_)) return edit;
        if (auto* combo = qobject_cast<QComboBox*>(box_)) return combo->lineEdit();
        return nullptr;
    }
    void SelectAllText() {
        if (QLineEdit* edit = Edit()) SelectWholeText(edit);
    }

    QWidget* box_;
    BoxBehaviour b_;
};

} // namespace

namespace {
const Clock& ClockOf(const Session& s) {
    return s.Time ? *s.Time : Clock::System();
}
} // namespace

CalendarDate Today(const Session& s) {
    return ClockOf(s).Today();
}

std::string TodayText(const Session& s) {
    return DateText(Today(s));
}

std::string NowText(const Session& s) {
    const ClockTime now = ClockOf(s).Now();
    return TimeText(now.Hour, now.Minute, now.Second);
}

long LeadingWhole(const std::string& text) {
    // A scan, not a pattern: the text may be a whole file's line.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    long value = 0;
    int digits = 0;
    for (; i < text.size() && digits < 9 && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits)
        value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

void WatchInput(QWidget* box, BoxBehaviour behaviour) {
    box->installEventFilter(new BoxWatcher(box, std::move(behaviour)));
}

BoxBehaviour SelectingBox(std::function<void()> lostFocus) {
    BoxBehaviour b;
    b.SelectAll = true;
    b.LostFocus = std::move(lostFocus);
    return b;
}

void FillList(QComboBox* box, std::initializer_list<const char*> items, int choice) {
    box->clear();
    for (const char* item : items)
        box->addItem(item);
    box->setCurrentIndex(choice);
}

void FillNumbers(QComboBox* box, int from, int to) {
    box->clear();
    for (int i = from; i <= to; ++i)
        box->addItem(QString::number(i));
    box->setCurrentIndex(0);
}

void ChooseText(QComboBox* box, const std::string& text) {
    box->setCurrentIndex(box->findText(QString::fromStdString(text), Qt::MatchExactly));
}

} // namespace tormuna

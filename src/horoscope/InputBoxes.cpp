#include "horoscope/InputBoxes.h"

#include "engine/TextFunctions.h"
#include "output/Generator.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTime>
#include <QTimer>

#include <array>
#include <cctype>
#include <cstdio>
#include <regex>

namespace tormuna {

namespace {

const std::array<const char*, 12> MonthNames = {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};

int MonthNumber(const std::string& word) {
    std::string w;
    for (char c : word)
        w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::size_t i = 0; i < MonthNames.size(); ++i) {
        std::string name;
        for (const char* p = MonthNames[i]; *p; ++p)
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        if (w == name || (w.size() == 3 && name.compare(0, 3, w) == 0)) return static_cast<int>(i) + 1;
    }
    return 0;
}

bool IsCalendarDate(int d, int m, int y) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

class BoxWatcher : public QObject {
public:
    BoxWatcher(QWidget* box, BoxBehaviour b) : QObject(box), box_(box), b_(std::move(b)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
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
            if (b_.SelectAll) QTimer::singleShot(0, box_, [this] { SelectAllText(); });
            break;
        case QEvent::FocusOut:
            // A message box raised inside the focus change would take the focus
            // again halfway; the check runs once the change is complete.
            if (b_.LostFocus) QTimer::singleShot(0, box_, [this] { b_.LostFocus(); });
            break;
        default:
            break;
        }
        return false;
    }

private:
    void SelectAllText() {
        if (auto* edit = qobject_cast<QLineEdit*>(box_)) edit->selectAll();
        if (auto* combo = qobject_cast<QComboBox*>(box_))
            if (combo->lineEdit()) combo->lineEdit()->selectAll();
    }

    QWidget* box_;
    BoxBehaviour b_;
};

} // namespace

std::optional<CalendarDate> ReadDateText(const std::string& text) {
    static const std::regex dmy(R"(\s*(\d{1,2})\s*[-/. ]\s*([A-Za-z]+|\d{1,2})\s*[-/., ]\s*(\d{4})\s*)");
    static const std::regex iso(R"(\s*(\d{4})-(\d{1,2})-(\d{1,2})\s*)");
    std::smatch m;
    int d = 0, mo = 0, y = 0;
    if (text.size() > MaxFieldText) return std::nullopt;
    if (std::regex_match(text, m, dmy)) {
        d = std::stoi(m[1]);
        const std::string month = m[2];
        mo = std::isdigit(static_cast<unsigned char>(month[0])) ? std::stoi(month) : MonthNumber(month);
        y = std::stoi(m[3]);
    } else if (std::regex_match(text, m, iso)) {
        y = std::stoi(m[1]);
        mo = std::stoi(m[2]);
        d = std::stoi(m[3]);
    } else {
        return std::nullopt;
    }
    if (!IsCalendarDate(d, mo, y)) return std::nullopt;
    return CalendarDate{y, mo, d};
}

std::string DateText(const CalendarDate& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%.3s-%04d", d.Day, MonthNames[static_cast<std::size_t>(d.Month - 1)],
                  d.Year);
    return buf;
}

std::string LongDateText(const CalendarDate& d) {
    return std::to_string(d.Day) + "-" + MonthNames[static_cast<std::size_t>(d.Month - 1)] + "-" +
           std::to_string(d.Year);
}

std::string TimeText(int hour, int minute, int second) {
    char buf[32];
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d %s", h12, minute, second, hour < 12 ? "AM" : "PM");
    return buf;
}

std::optional<std::string> CheckedDateText(const std::string& text) {
    const auto d = ReadDateText(text);
    if (!d) return std::nullopt;
    return DateText(*d);
}

std::optional<std::string> CheckedTimeText(const std::string& text) {
    Int16 h = 0, m = 0, sec = 0;
    try {
        ParseBirthTime(text, h, m, sec);
    } catch (const Error&) {
        return std::nullopt;
    }
    return TimeText(h, m, sec);
}

CalendarDate Today(const Session& s) {
    return (s.Time ? *s.Time : Clock::System()).Today();
}

std::string TodayText(const Session& s) {
    return DateText(Today(s));
}

std::string NowText() {
    const QTime now = QTime::currentTime();
    return TimeText(now.hour(), now.minute(), now.second());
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

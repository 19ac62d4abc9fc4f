#pragma once
// What the birth-data boxes of both windows share: checking and writing the
// date and time texts, and the keyboard and focus behaviour of the boxes.
#include "session/Session.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"

#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QWidget;

namespace tormuna {

// "HH:MM:SS AM/PM" on the 12-hour clock, such as "02:05:09 PM".
std::string TimeText(int hour, int minute, int second);

// The re-formatted text of a date or time box; nothing when it cannot be read.
std::optional<std::string> CheckedDateText(const std::string& text);
std::optional<std::string> CheckedTimeText(const std::string& text);

// Today as the date boxes show it, from the session's clock.
std::string TodayText(const Session& s);
CalendarDate Today(const Session& s);
// The current clock time as the time boxes show it.
std::string NowText();

// A text's leading whole number, 0 when it starts with none.
long LeadingWhole(const std::string& text);

struct BoxBehaviour {
    // Enter passes on to the box and then moves the focus on, as a Tab does.
    bool EnterToTab = true;
    // The whole text is selected when the box gets the focus.
    bool SelectAll = false;
    // Runs once the focus has left the box.
    std::function<void()> LostFocus;
    // Replaces the Tab after Enter.
    std::function<void()> OnEnter;
};

// Gives a text box or combo box its keyboard and focus behaviour.
void WatchInput(QWidget* box, BoxBehaviour behaviour = {});
// A box that selects its text on focus, with an optional check on leaving.
BoxBehaviour SelectingBox(std::function<void()> lostFocus = {});

// A combo box's items and choice from a list of texts.
void FillList(QComboBox* box, std::initializer_list<const char*> items, int choice = 0);
void FillNumbers(QComboBox* box, int from, int to);
// Chooses the item whose text equals the text; -1 when none does.
void ChooseText(QComboBox* box, const std::string& text);

} // namespace tormuna

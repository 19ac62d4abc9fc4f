#pragma once
// What the birth-data boxes of both windows share: today and now as the boxes
// show them, and the keyboard and focus behaviour of the boxes.
#include "common/Dates.h"
#include "platform/core/Clock.h"
#include "session/Session.h"

#include <functional>
#include <string>

class QComboBox;
class QWidget;

namespace tormuna {

// Today as the date boxes show it, from the session's clock.
std::string TodayText(const Session& s);
CalendarDate Today(const Session& s);
// The time of day as the time boxes show it, from the session's clock.
std::string NowText(const Session& s);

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

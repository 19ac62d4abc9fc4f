#pragma once
// The generators' shared steps: the horoscope form's inputs into the birth
// record, and the preparation of a chart and the preview's lists for the
// main window's chart commands.
#include "session/Session.h"

#include <optional>
#include <string>

namespace tormuna {

// Person i of the horoscope form and its chosen zone and place rows into
// Birth, AyanamsaIndex and WarTimeCorr; then CalcHoroscope. The caller has
// loaded the form. A zone or place id without a row, or an unreadable date
// or time, is an error.
void LoadBirthRecord(Session& s, int person);

// The boxes one LoadBirthRecord reads, where a command mixes the two
// windows' boxes: a person's inputs, the ayanamsa's list position and, for
// a window that gives the sex as its text, that text unchanged.
struct BirthPanel {
    PersonInputs Person;
    int AyanamsaIndex = 0;
    std::optional<std::string> SexText;
};
void LoadBirthRecord(Session& s, const BirthPanel& panel);

// The rules generator: chart and preview lists from the horoscope form's
// inputs, after the caller has loaded the form and handed the main window's
// inputs over to it. Draws nothing.
void ComputeBirthCharts(Session& s);

} // namespace tormuna

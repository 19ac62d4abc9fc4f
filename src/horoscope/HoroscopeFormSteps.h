#pragma once
// Steps that the horoscope form's report and display commands share.
#include "session/Session.h"

#include <optional>
#include <string>

namespace tormuna {

class PreviewWindow;

// A first annual year is a whole number from 1901 to 9999, a number of
// years a whole number from 1 to 9999; nothing for any other text.
std::optional<long> SensibleFirstYear(const std::string& text);
std::optional<long> SensibleYearCount(const std::string& text);

// VarshaYear and VarshaYears from the texts of a first-year and a
// number-of-years box. Texts handed over from the main window arrive
// unchecked; one that is not sensible counts as this year, or as one year.
void SetAnnualYears(Session& s, const std::string& firstYear, const std::string& years);

// SetAnnualYears for a report whose pages show the years, when the
// annual-chart table holds every one of them for a native born on
// birthDate, the date the pages count the year of life from. Otherwise
// false, after the message for the first year it lacks, with nothing set.
bool SetReportYears(Session& s, const std::string& firstYear, const std::string& years,
                    const std::string& birthDate);

// The first page and then the first year chosen in the preview, each
// drawing the page as a choice by the user does.
void SelectFirstPageAndYear(Session& s, PreviewWindow& preview);

} // namespace tormuna

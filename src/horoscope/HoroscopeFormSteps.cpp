/*
 * Turns the texts of the first-year and number-of-years boxes into the session's annual-chart
 * range, with fallbacks for text out of range, and opens a preview on its first page and year.
 * SetReportYears also checks the annual-chart table before it sets anything.
 */
#include "horoscope/HoroscopeFormSteps.h"

#include "common/Checked.h"
#include "common/Dates.h"
#include "horoscope/InputBoxes.h"
#include "platform/widgets/ErrorBoundary.h"
#include "report/PreviewWindow.h"
#include "rules/ZorvathChart.h"

#include <algorithm>

namespace tormuna {

std::optional<long> SensibleFirstYear(const std::string& text) {
    return YearNumberIn(text, 1901, 9999);
}

std::optional<long> SensibleYearCount(const std::string& text) {
    return YearNumberIn(text, 1, 9999);
}

namespace {

struct AnnualRange {
    long First;
    long Count;
};

AnnualRange SensibleRange(const Session& s, const std::string& firstYear, const std::string& years) {
    // A first year outside 1901 to 9999 falls back to the clock's year, and a count outside 1 to
    // 9999 falls back to 1; for example, the texts "1850" and "0" give this year and one year.
    return {SensibleFirstYear(firstYear).value_or(Today(s).Year), SensibleYearCount(years).value_or(1)};
}

void SetRange(Session& s, const AnnualRange& range) {
    s.VarshaYear = CheckedNarrow<Int16>(static_cast<double>(range.First), "first year");
    s.VarshaYears = static_cast<double>(range.Count);
}

} // namespace

void SetAnnualYears(Session& s, const std::string& firstYear, const std::string& years) {
    SetRange(s, SensibleRange(s, firstYear, years));
}

bool SetReportYears(Session& s, const std::string& firstYear, const std::string& years,
                    const std::string& birthDate) {
    Int16 day = 0, month = 0;
    Int32 birthYear = 0;
    ParseBirthDate(birthDate, day, month, birthYear);
    const AnnualRange range = SensibleRange(s, firstYear, years);
    // The whole range is checked before SetRange, so a refused report leaves VarshaYear and
    // VarshaYears as they were.
    if (const std::string missing = MissingAnnualChart(s, range.First, range.Count, birthYear);
        !missing.empty()) {
        Tell(s, missing);
        return false;
    }
    SetRange(s, range);
    return true;
}

void SelectFirstPageAndYear(Session& s, PreviewWindow& preview) {
    preview.RefreshLists();
    if (s.Preview.PageList.ListCount() > 0) {
        s.Preview.PageList.ListIndex = 0;
        preview.pageList_Click();
    }
    if (s.Preview.YearList.ListCount() > 0) {
        s.Preview.YearList.ListIndex = 0;
        preview.yearList_Click();
    }
}

} // namespace tormuna

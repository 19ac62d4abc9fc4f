#include "horoscope/HoroscopeFormSteps.h"

#include "common/Checked.h"
#include "horoscope/InputBoxes.h"
#include "report/PreviewWindow.h"

#include <algorithm>
#include <regex>

namespace tormuna {

void FillPlanetKeys(Session& s) {
    static const char* const keys[] = {"LAGNA",   "RAVI", "BUDHA", "SHUKRA", "MANGAL",  "GURU", "SANI",
                                       "CHANDRA", "RAHU", "KETU",  "URANUS", "NEPTUNE", "PLUTO"};
    for (int i = 1; i <= 13; ++i)
        s.Tables.PlanetKeys(i) = keys[i - 1];
}

namespace {
std::optional<long> WholeIn(const std::string& text, long from, long to) {
    static const std::regex whole(R"(\s*\d{1,4}\s*)");
    if (!std::regex_match(text, whole)) return std::nullopt;
    const long n = std::stol(text);
    if (n < from || n > to) return std::nullopt;
    return n;
}
} // namespace

std::optional<long> SensibleFirstYear(const std::string& text) {
    return WholeIn(text, 1901, 9999);
}

std::optional<long> SensibleYearCount(const std::string& text) {
    return WholeIn(text, 1, 9999);
}

void SetAnnualYears(Session& s, const std::string& firstYear, const std::string& years) {
    const long first = SensibleFirstYear(firstYear).value_or(Today(s).Year);
    const long count = SensibleYearCount(years).value_or(1);
    s.VarshaYear = CheckedNarrow<Int16>(static_cast<double>(first), "first year");
    s.VarshaYears = static_cast<double>(count);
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

#include "horoscope/HoroscopeFormSteps.h"

#include "common/Checked.h"
#include "common/Dates.h"
#include "horoscope/InputBoxes.h"
#include "report/PreviewWindow.h"

#include <algorithm>

namespace tormuna {

std::optional<long> SensibleFirstYear(const std::string& text) {
    return YearNumberIn(text, 1901, 9999);
}

std::optional<long> SensibleYearCount(const std::string& text) {
    return YearNumberIn(text, 1, 9999);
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

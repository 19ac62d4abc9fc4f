/*
 * Prepares the session for the report preview. It sets the planet keys, turns the year texts into
 * the annual range, and picks the preview's first entries.
 */
#include "horoscope/FormSteps.h"

#include "common/Checked.h"
#include "horoscope/InputBoxes.h"
#include "output/windows/prPreview.h"

#include <algorithm>

namespace tormuna {

void FillPlanetKeys(Session& s) {
    static const char* const keys[] = {"LAGNA",   "RAVI", "BUDHA", "SHUKRA", "MANGAL",  "GURU", "SANI",
                                       "CHANDRA", "RAHU", "KETU",  "URANUS", "NEPTUNE", "PLUTO"};
    for (int i = 1; i <= 13; ++i)
        s.Tables.PlanetKeys(i) = keys[i - 1];
}

void SetAnnualYears(Session& s, const std::string& firstYear, const std::string& years) {
    long first = LeadingWhole(firstYear);
    // An unreadable or early first year falls back to the current year, and the count is at least
    // 1.
    if (first <= 1900) first = Today(s).Year;
    const long count = std::max(LeadingWhole(years), 1L);
    // The year is narrowed to an Int16 with a check, while the count stays a double.
    s.VarshaYear = CheckedNarrow<Int16>(static_cast<double>(first), "first year");
    s.VarshaYears = static_cast<double>(count);
}

void SelectFirstPageAndYear(Session& s, prPreview& preview) {
    preview.RefreshLists();
    // An empty list is left without a selection and without a click.
    if (s.Preview.ComboBox1.ListCount() > 0) {
        s.Preview.ComboBox1.ListIndex = 0;
        preview.ComboBox1_Click();
    }
    if (s.Preview.ComboBox2.ListCount() > 0) {
        s.Preview.ComboBox2.ListIndex = 0;
        preview.ComboBox2_Click();
    }
}

} // namespace tormuna

/*
 * Builds the preview's page and year lists and the caption rows they are filled from. Each page
 * row pairs a caption shown in PageList with a key stored at the same index in the session's
 * PageKeys. ShownPagePlanet reads the planet back out of the selected annual caption.
 */
#include "report/PageLists.h"

#include "common/Checked.h"

namespace tormuna {

void BuildPageList(Session& s, const std::vector<PageRow>& rows) {
    s.Preview.EnsureLoaded();
    auto& list = s.Preview.PageList;
    // The whole batch is checked against PageKeys' capacity before anything is added, so a refused
    // batch leaves the list and keys as they were. With 3 items and 5 rows, the new rows take
    // indexes 3 to 7.
    if (list.ListCount() + static_cast<long>(rows.size()) > decltype(s.PageKeys)::High + 1)
        throw Error("A page list holds at most 31 pages");
    for (const auto& row : rows) {
        const long index = list.ListCount();
        list.Items.push_back(row.Caption);
        s.PageKeys(index) = row.Key;
    }
}

void FillYearList(PreviewModel& preview, const ReportOptions& options) {
    preview.EnsureLoaded();
    // Years left by an earlier command would come first and be the ones drawn.
    preview.YearList.Clear();
    // A first year of 2020 and 3 years gives 2020, 2021 and 2022, with the first selected. A count
    // of 0 or less leaves the list empty and its selection as it was.
    const long n = RoundToInt<long>(options.VarshaYears.Num(), "number of years");
    for (long k = 1; k <= n; ++k) {
        const auto year = CheckedNarrow<Int16>(double(options.VarshaYear) + k - 1, "annual year");
        preview.YearList.Items.push_back(std::to_string(year));
    }
    if (n >= 1) preview.YearList.ListIndex = 0;
}

std::string ShownPagePlanet(const WindowState& s) {
    // The annual captions give the planet key from their 25th character on.
    constexpr std::size_t keyStart = 24;
    if (!s.Preview.Loaded) return {};
    const std::string caption = s.Preview.PageList.Text();
    const auto b = caption.find_first_not_of(' ', keyStart);
    // Empty when the preview is not loaded, the caption ends before the key, or only spaces
    // follow; otherwise the key with spaces trimmed from both ends.
    if (caption.size() <= keyStart || b == std::string::npos) return {};
    return caption.substr(b, caption.find_last_not_of(' ') - b + 1);
}

namespace {
void AddPlanetRows(const LookupTables& tables, std::vector<PageRow>& rows, const std::string& prefix,
                   const std::string& suffix, const std::string& keyPrefix) {
    // Reads PlanetKeys 2 through 10, giving nine rows in that order.
    for (int p = 2; p <= 10; ++p) {
        const auto& key = tables.PlanetKeys(p);
        rows.push_back({prefix + key + suffix, keyPrefix + key});
    }
}

const PageRow BasicRow{"Basic Details", "Basic"};
const PageRow NirayanaRow{"Planet Degree, Lagna, Rashi, Chandra and Nirnaya Bhav Chalit Kundli", "Nirayana"};
const PageRow MahaRow{"Vimsottari Mahadasa", "VimsMaha"};
const PageRow PratyaRow{"Vimsottari Pratyantar Dasa", "VimsPratya"};
} // namespace

std::vector<PageRow> HoroscopePageRows(const LookupTables& tables, bool bareKeys) {
    std::vector<PageRow> rows{BasicRow, NirayanaRow, MahaRow, PratyaRow, {"ZorvathYoga", "ZorvathYoga"}};
    AddPlanetRows(tables, rows, "Prediction of  ", " According to Zorvath", bareKeys ? "" : "H");
    return rows;
}

std::vector<PageRow> AnnualPageRows(const LookupTables& tables) {
    std::vector<PageRow> rows{BasicRow, NirayanaRow};
    AddPlanetRows(tables, rows, "Varsha Phal According to ", "", "");
    return rows;
}

std::vector<PageRow> CombinedPageRows(const LookupTables& tables) {
    std::vector<PageRow> rows{BasicRow, NirayanaRow, MahaRow, PratyaRow};
    // Horoscope rows carry the "H" key prefix and annual rows none, so the two sets of planet keys
    // stay apart in one list.
    AddPlanetRows(tables, rows, "Prediction of ", " According to Zorvath", "H");
    AddPlanetRows(tables, rows, "Varsha Phal According to ", "", "");
    return rows;
}

} // namespace tormuna

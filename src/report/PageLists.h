#pragma once
// The preview's page list with its parallel page keys, the year list, and
// the page lists of the reports.
#include "session/Session.h"

#include <string>
#include <vector>

namespace tormuna {

struct PageRow {
    std::string Caption;
    std::string Key;
};

// Appends each caption to the page list and stores its key at the same
// index. Does not empty the list; more than 31 pages is an error.
void BuildPageList(Session& s, const std::vector<PageRow>& rows);

// The year list becomes VarshaYear .. VarshaYear + VarshaYears - 1, the
// first of them chosen.
void FillYearList(PreviewModel& preview, const ReportOptions& options);

// The planet of the annual page the preview's page list shows: its caption
// after "Varsha Phal According to ", blanks trimmed. Empty while the preview
// is not loaded or no caption that long is chosen.
std::string ShownPagePlanet(const WindowState& s);

// The horoscope report; planet pages keyed "H" + planet, or by the bare key
// for the rules generator's list.
std::vector<PageRow> HoroscopePageRows(const LookupTables& tables, bool bareKeys = false);
// Basic, Nirayana and the nine annual planet pages.
std::vector<PageRow> AnnualPageRows(const LookupTables& tables);
// Basic, Nirayana, the dasha pages, nine "H" pages and nine annual pages.
std::vector<PageRow> CombinedPageRows(const LookupTables& tables);

} // namespace tormuna

#include "rules/ZorvathChart.h"

#include "common/Checked.h"
#include "common/Error.h"
#include "engine/TextFunctions.h"
#include "output/Dictionary.h"
#include "output/PageStyle.h"
#include "output/PlanetTable.h"
#include "platform/core/Prompter.h"
#include "platform/db/DataFiles.h"

#include <array>
#include <cmath>
#include <utility>

namespace tormuna {

namespace {

// At the left, the small Zorvath chart drawn beside an annual chart stands
// this far out past the left margin, as the annual chart at the right stands
// out past the right one: the pair spreads towards the canvas's edges.
constexpr double kLeftChartOutset = 1000;

// A house as the annual table holds it; anything but a whole 1..12 would
// pick the wrong cell.
int CheckedHouse(const Value& v, const std::string& what) {
    const double h = v.Num();
    if (h < 1 || h > 12 || h != std::floor(h))
        throw Error(what + " is \"" + v.Text() + "\", not a house 1 to 12");
    return static_cast<int>(h);
}

TableRecordset& AnnualTable(ReportSession& s) {
    if (!s.Files || !s.Files->VarshaPhalRecordset)
        throw Error("The annual-chart table \"Varsha_Phal\" is not open");
    return *s.Files->VarshaPhalRecordset;
}

// The table positioned on the row of the year of life age; nothing when it has none.
TableRecordset* AnnualRow(ReportSession& s, long age) {
    auto& rs = AnnualTable(s);
    rs.Index("Age");
    rs.Seek("=", {DbValue(static_cast<int>(age))});
    return rs.NoMatch() ? nullptr : &rs;
}

// The first and last year of life that the table holds; 0, 0 when it holds none.
std::pair<int, int> AnnualTableAges(ReportSession& s) {
    auto& rs = AnnualTable(s);
    rs.Index("Age");
    if (rs.RecordCount() == 0) return {0, 0};
    rs.MoveFirst();
    const int first = static_cast<int>(rs.Field("Age").ToValue().Num());
    rs.MoveLast();
    return {first, static_cast<int>(rs.Field("Age").ToValue().Num())};
}

} // namespace

void DrawZorvathChart(ReportSession& s, Surface& obj, Int16 chartNo, const std::string& title, bool showLagna,
                      ChartPosition pos) {
    DrawPlacedChart(s, obj, chartNo, title, showLagna, pos, PlacedChartLayout{3500, kLeftChartOutset, true});
}

ChartPlacement ZorvathPlacement(const ReportSession& s) {
    return PlaceChart(s.Chart.VargaSign, s.Tables.PlanetKeys, 1, false);
}

std::optional<ChartPlacement> PlaceAnnualChart(ReportSession& s, Int16 age) {
    TableRecordset* row = AnnualRow(s, age);
    if (!row) return std::nullopt;
    auto& rs = *row;

    ChartPlacement annual = PlaceChart(s.Chart.VargaSign, s.Tables.PlanetKeys, 1, false);
    for (PlacedBody& b : annual.Bodies) {
        b.House = CheckedHouse(rs.Field(b.House).ToValue(), "Field " + std::to_string(b.House) +
                                                                " of the annual-chart row for year " +
                                                                std::to_string(age));
        b.Sign = static_cast<int>(WrapToRange(annual.AscendantSign + b.House - 1, 12));
    }
    return annual;
}

std::optional<ChartPlacement> DrawVarshaphalChart(ReportSession& s, Int16 age, Surface& obj, Int16 chartNo,
                                                  const std::string& title, bool showLagna, ChartPosition pos,
                                                  const std::string& pagePlanet,
                                                  const std::string& boxPlanet) {
    (void)showLagna; // the ascendant never gets a label in the annual chart
    const double entryY = obj.CurrentY();
    const int s1 = s.Chart.VargaSign(PlanetSlot::Ascendant, chartNo);
    const bool north = s.ChartStyle == ChartStyle::NorthIndian;

    double size = 3500;
    double x = 0;
    if (pos == ChartPosition::Centred) {
        size = 5500;
        x = RoundTwips(s.Print.PageWidth / 2.0 - size / 2);
    } else if (pos == ChartPosition::Left) {
        size = 4000;
        x = RoundTwips(s.Settings.LeftMargin * s.Print.Scale);
    } else {
        x = s.Print.PageWidth - s.Settings.LeftMargin - size + 1500;
    }

    // Every house is read and checked before anything is drawn.
    std::optional<ChartPlacement> annual = PlaceAnnualChart(s, age);
    if (!annual) {
        if (s.Prompt) s.Prompt->Show("Not Found ");
        return annual;
    }

    // The page's planet wins over the annual planet box's when it is one of the nine.
    const bool pageNamesAPlanet = !pagePlanet.empty() && annual->HouseOf(pagePlanet) != 0;
    const std::string& emphasis = pageNamesAPlanet ? pagePlanet : boxPlanet;

    ChartCells cells;
    int emphasised = 0;
    for (const PlacedBody& b : annual->Bodies) {
        // The South Indian cell of the annual house counts from chart chartNo's ascendant.
        const int cell = north ? b.House : static_cast<int>(WrapToRange(s1 + b.House - 1, 12));
        cells.Place(cell, DictText(s, b.Key));
        if (b.Key == emphasis) emphasised = cell;
    }

    const double y = PrintChartTitle(obj, title, x, size);
    if (north)
        DrawNorthIndianCells(s, obj, x, y, size, s1, true, cells, emphasised);
    else
        DrawSouthIndianCells(obj, x, y, size, s1, cells, emphasised);
    FinishChart(s, obj, y, size, entryY, pos);
    return annual;
}

std::string AnnualYearsHeld(ReportSession& s, long birthYear) {
    const auto [firstAge, lastAge] = AnnualTableAges(s);
    const auto calendarYear = [birthYear](long age) { return std::to_string(birthYear + age - 1); };
    return "the annual-chart table holds the years of life " + std::to_string(firstAge) + " to " +
           std::to_string(lastAge) + ", for this native the years " + calendarYear(firstAge) + " to " +
           calendarYear(lastAge) + ".";
}

AnnualYear AnnualYearOfLife(ReportSession& s, long year, long birthYear) {
    const long age = year - birthYear + 1;
    if (age <= 0) return {0, "Prediction Age is Less than Birth Date."};
    if (!AnnualRow(s, age))
        return {0, "There is no annual chart for " + std::to_string(year) + ": " +
                       AnnualYearsHeld(s, birthYear)};
    return {CheckedNarrow<Int16>(static_cast<double>(age), "year of life"), {}};
}

std::string MissingAnnualChart(ReportSession& s, long firstYear, long count, long birthYear) {
    for (long year = firstYear; year < firstYear + count; ++year)
        if (AnnualYear annual = AnnualYearOfLife(s, year, birthYear); !annual.Refusal.empty())
            return std::move(annual.Refusal);
    return {};
}

void DrawShortPlanetTable(ReportSession& s, Surface& obj, Int16 kind) {
    const double scale = s.Print.Scale;
    obj.SetFontName(s.Style.TextFont);
    obj.SetFontSize(s.Style.TextFontSize);

    static constexpr int kOffsets[4] = {0, 700, 1500, 2500};
    std::array<std::string, 4> cells[10];
    for (int r = 1; r <= 10; ++r)
        cells[r - 1] = PlanetTableRow(s, r, kind).LeadingCells();

    Int16 y = 1;
    PrintHeading(s, DictText(s, kind == 1 ? "NIRYANABHAV" : "SAYANBHAV") + " " + DictText(s, "SPASHT"), obj,
                 y);

    static const char* const kTitles[4] = {"PLANET", "RASHI", "ANSH", "DIR"};
    obj.SetFontBold(true);
    obj.SetFontUnderline(true);
    for (int c = 0; c < 4; ++c)
        PrintAt(obj, 50 + kOffsets[c] * scale, 0, DictText(s, kTitles[c]));
    obj.SetFontBold(false);
    obj.SetFontUnderline(false);

    // The rows stand 250 twips apart, less than the Devanagari face's signs
    // above and below its letters take at the text size: the rows print in
    // the largest size that keeps a visible gap between one row's ink and the next's.
    constexpr double kRowGap = 8;
    ShrinkToRoom(obj, PlanetRowTexts(s, 10), 250 - kRowGap);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 4; ++c)
            PrintAt(obj, 50 + kOffsets[c] * scale, s.Style.LineGap + 250 * r, cells[r][c]);
    obj.SetFontSize(s.Style.TextFontSize);
}

} // namespace tormuna

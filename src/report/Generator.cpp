/*
 * Turns a person's inputs on the horoscope form into the session's birth record and chart, and
 * prepares the preview lists for the chart commands. LoadBirthRecord seeks the chosen zone and
 * place rows, checks their coordinate texts, and parses the date, time and clock correction. Only
 * then does it write the session and call CalcHoroscope. ComputeBirthCharts fills the planet keys
 * and the year and page lists, then loads each person so that person 0 comes last.
 */
#include "report/Generator.h"

#include "common/BoundId.h"
#include "common/Checked.h"
#include "common/Coordinate.h"
#include "common/Dates.h"
#include "engine/Horoscope.h"
#include "engine/Keys.h"
#include "engine/TextFunctions.h"
#include "output/PageStyle.h"
#include "output/SettingsStore.h"
#include "platform/db/DataFiles.h"
#include "report/PageLists.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <regex>

namespace tormuna {

namespace {

// Leaves the recordset positioned on the row whose primary key equals the numeric id. The caller
// reads the row's fields through the returned reference, so another seek on the same recordset
// must not come in between.
TableRecordset& SeekRow(const std::shared_ptr<TableRecordset>& rs, const Value& id, const char* what) {
    if (!rs) throw Error("The places data file is not open");
    rs->Index("PrimaryKey");
    rs->Seek("=", {DbValue::FromValue(Value(id.Num()))});
    if (rs->NoMatch()) throw Error(std::string("The chosen ") + what + " is no longer in the database");
    return *rs;
}

double LeadingNumberOf(const std::string& text) {
    return LeadingNumber(text);
}

// The annual-year boxes arrive unchecked from the main window.
double WholeNumberOf(const std::string& text, const std::string& what) {
    // Allows up to nine digits with an optional sign and spaces around them. The length check runs
    // first, which keeps the regex off very long texts; " 42 " gives 42.
    static const std::regex whole(R"(\s*[-+]?\d{1,9}\s*)");
    if (text.size() > MaxFieldText || !std::regex_match(text, whole))
        throw Error("The " + what + " \"" + text + "\" is not a whole number");
    return std::stod(text);
}

} // namespace

void LoadBirthRecord(Session& s, int person) {
    LoadBirthRecord(s, BirthPanel{s.Horoscope.Person(person), s.Horoscope.AyanamsaIndex, std::nullopt});
}

void LoadBirthRecord(Session& s, const BirthPanel& panel) {
    const PersonInputs& in = panel.Person;
    if (!s.Files) throw Error("The data files are not open");
    // Fields not set below keep their earlier values. Everything before the assignment to s.Birth
    // can throw, and an error there leaves the session's birth record, ayanamsa and war-time
    // values unchanged.
    BirthRecord b = s.Birth;
    b.Name = in.Name;
    TableRecordset& zone = SeekRow(s.Files->CountriesRecordset, in.ZoneId, "time zone");
    TableRecordset& place = SeekRow(s.Files->PlacesRecordset, in.PlaceId, "place");

    b.PlaceName = place.Field("PlaceName").Text();
    // A coordinate that does not read as meant would give a wrong chart without a word.
    const auto checked = [](const std::string& what, const std::string& text, CoordinateKind kind) {
        if (auto c = CoordinateText::Read(text, kind)) return *c;
        throw Error("The " + what + " \"" + text + "\" can't be used. Correct it to " + CoordinateForm(kind) +
                    ".");
    };
    const CoordinateText latitude =
        checked("latitude of " + b.PlaceName, place.Field("Latitude").Text(), CoordinateKind::Latitude);
    const CoordinateText longitude =
        checked("longitude of " + b.PlaceName, place.Field("Longitude").Text(), CoordinateKind::Longitude);
    const CoordinateText zoneText = checked("meridian of the time zone " + zone.Field("Country").Text(),
                                            zone.Field("Zone").Text(), CoordinateKind::ZoneMeridian);
    b.LatDeg = static_cast<Int16>(latitude.Deg());
    b.LatMin = static_cast<Int16>(latitude.Min());
    b.LatDir = std::string(1, latitude.Dir());
    b.LonDeg = static_cast<Int16>(longitude.Deg());
    b.LonMin = static_cast<Int16>(longitude.Min());
    b.LonDir = std::string(1, longitude.Dir());

    b.Country = zone.Field("Country").Text();
    b.ZoneDeg = static_cast<double>(zoneText.Deg());
    b.ZoneMin = static_cast<double>(zoneText.Min());
    b.ZoneDir = std::string(1, zoneText.Dir());
    b.ZoneMeridianDeg = zoneText.Degrees();
    // A meridian of 82.5 degrees gives 5.5 hours, at 15 degrees to the hour.
    b.ZoneHours = zoneText.Degrees() / 15;

    ParseBirthDate(in.DOB, b.Day, b.Month, b.Year);
    ParseBirthTime(in.TOB, b.Hour, b.Minute, b.Second);
    // A given sex text is used as it stands; otherwise list index 0 is "Male" and any other index
    // is "Female".
    b.Sex = panel.SexText ? *panel.SexText : in.SexIndex == 0 ? "Male" : "Female";

    // The first box is the sign and applies to both hours and minutes, and any first box other
    // than "+" counts as minus. For example, +, 1, 30 gives -(1 + 0.5) = -1.5, and -, 1, 30 gives
    // 1.5.
    const double sign = in.WTC[0] == "+" ? 1 : -1;
    const double wtcHours = sign * LeadingNumberOf(in.WTC[1]);
    const double wtcMinutes = LeadingNumberOf(in.WTC[2]);
    // War and summer time put the clock ahead of the zone's standard time.
    b.ClockCorrection = -(wtcHours + sign * wtcMinutes / 60);

    s.Birth = b;
    s.AyanamsaIndex = static_cast<Int16>(panel.AyanamsaIndex);
    s.WarTimeCorr(0) = wtcHours;
    s.WarTimeCorr(1) = in.WTC[2];
    s.WarTimeCorr(2) = 0;
    s.SelectCalcIndexes();
    CalcHoroscope(s.Birth, s, s.Chart, s.Tables);
}

void ComputeBirthCharts(Session& s) {
    s.ChartMode = 1;
    FillPlanetKeys(s.Tables);
    // FillPlanetKeys runs before this check, so the keys are filled even when nothing is computed.
    if (!IsChosen(s.Main.ZoneId) || !IsChosen(s.Main.PlaceId)) return;

    s.Print.PrintMode = PrintingMode::Screen;
    // The charts do not need the annual years: years that are no whole
    // numbers leave the year list as it is instead of refusing the chart.
    try {
        const auto first = CheckedNarrow<Int16>(WholeNumberOf(s.Horoscope.VFrom, "first year"), "first year");
        WholeNumberOf(s.Horoscope.VYears, "number of years");
        // The session's year and count change only after both texts pass, so a bad count leaves
        // the earlier first year in place.
        s.VarshaYear = first;
        s.VarshaYears = s.Horoscope.VYears;
        FillYearList(s.Preview, s);
    } catch (const Error&) {
    }
    if (s.ReportKind == "H") {
        s.Preview.EnsureLoaded();
        s.Preview.PageList.Clear();
        BuildPageList(s, HoroscopePageRows(s.Tables, true));
    }

    const int last = s.Horoscope.HoroscopeModeSelected ? 0 : 1;
    // Counting down loads person 0 last, so Birth and Chart end with the first person's record.
    for (int i = last; i >= 0; --i) {
        const auto& p = s.Horoscope.Person(i);
        // The second person's pass leaves nothing behind; without a zone or
        // place of its own there is nothing to compute.
        if (i > 0 && (!IsChosen(p.ZoneId) || !IsChosen(p.PlaceId))) continue;
        LoadBirthRecord(s, i);
    }
    s.ChartStyle = ChartStyleFromIndex(s.Horoscope.ChartingIndex);
    SetTextStyle(s, "Sulekh");
}

} // namespace tormuna

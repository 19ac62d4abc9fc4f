#include "report/Generator.h"

#include "common/BoundId.h"
#include "common/Checked.h"
#include "engine/Horoscope.h"
#include "engine/TextFunctions.h"
#include "output/PageStyle.h"
#include "output/SettingsStore.h"
#include "platform/core/Dates.h"
#include "platform/db/DataFiles.h"
#include "report/PageLists.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <regex>

namespace tormuna {

namespace {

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
    static const std::regex whole(R"(\s*[-+]?\d{1,9}\s*)");
    if (text.size() > MaxFieldText || !std::regex_match(text, whole))
        throw Error("The " + what + " \"" + text + "\" is not a whole number");
    return std::stod(text);
}

} // namespace

void ParseBirthDate(const std::string& text, Int16& day, Int16& month, Int32& year) {
    const auto d = ReadDateText(text);
    if (!d) throw Error("Invalid Date");
    day = static_cast<Int16>(d->Day);
    month = static_cast<Int16>(d->Month);
    year = d->Year;
}

void ParseBirthTime(const std::string& text, Int16& hour, Int16& minute, Int16& second) {
    static const std::regex pattern(R"(\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*([AaPp][Mm])?\s*)");
    std::smatch m;
    if (text.size() > MaxFieldText || !std::regex_match(text, m, pattern)) throw Error("Invalid Time");
    int h = std::stoi(m[1]);
    const int mi = std::stoi(m[2]);
    const int se = m[3].matched ? std::stoi(m[3]) : 0;
    if (m[4].matched) {
        if (h < 1 || h > 12) throw Error("Invalid Time");
        const bool pm = std::toupper(static_cast<unsigned char>(m[4].str()[0])) == 'P';
        h = h % 12 + (pm ? 12 : 0);
    }
    if (h > 23 || mi > 59 || se > 59) throw Error("Invalid Time");
    hour = static_cast<Int16>(h);
    minute = static_cast<Int16>(mi);
    second = static_cast<Int16>(se);
}

void LoadBirthRecord(Session& s, int person) {
    s.EnsureHoroscopeFormLoaded();
    LoadBirthRecord(s, BirthPanel{s.Horoscope.Person(person), s.Horoscope.AyanamsaIndex, std::nullopt});
}

void LoadBirthRecord(Session& s, const BirthPanel& panel) {
    const PersonInputs& in = panel.Person;
    if (!s.Files) throw Error("The data files are not open");
    BirthRecord b = s.Birth;
    b.Name = in.Name;
    TableRecordset& zone = SeekRow(s.Files->CountriesRecordset, in.ZoneId, "time zone");
    TableRecordset& place = SeekRow(s.Files->PlacesRecordset, in.PlaceId, "place");

    b.PlaceName = place.Field("PlaceName").Text();
    // A coordinate that does not read as meant would give a wrong chart without a word.
    const auto checked = [](const std::string& what, const std::string& text, CoordinateKind kind) {
        if (auto c = CheckedCoordinate(text, kind)) return *c;
        throw Error("The " + what + " \"" + text + "\" can't be used. Correct it to " + CoordinateForm(kind) +
                    ".");
    };
    const std::string latitude = checked("latitude of " + b.PlaceName, place.Field("Latitude").Text(),
                                         CoordinateKind::Latitude);
    const std::string longitude = checked("longitude of " + b.PlaceName, place.Field("Longitude").Text(),
                                          CoordinateKind::Longitude);
    const std::string zoneText = checked("meridian of the time zone " + zone.Field("Country").Text(),
                                         zone.Field("Zone").Text(), CoordinateKind::ZoneMeridian);
    Value deg, min, dir;
    ParseDegMinDir(latitude, deg, min, dir);
    b.LatDeg = RoundToInt<Int16>(deg.Num(), "latitude");
    b.LatMin = RoundToInt<Int16>(min.Num(), "latitude");
    b.LatDir = dir.Text();
    deg = min = dir = Value();
    ParseDegMinDir(longitude, deg, min, dir);
    b.LonDeg = RoundToInt<Int16>(deg.Num(), "longitude");
    b.LonMin = RoundToInt<Int16>(min.Num(), "longitude");
    b.LonDir = dir.Text();

    b.Country = zone.Field("Country").Text();
    b.ZoneDeg = b.ZoneMin = b.ZoneDir = Value();
    ParseDegMinDir(zoneText, b.ZoneDeg, b.ZoneMin, b.ZoneDir);
    const double meridian = (b.ZoneDeg.Num() + b.ZoneMin.Num() / 60) * (b.ZoneDir.Text() == "E" ? 1 : -1);
    b.ZoneMeridianDeg = meridian;
    b.ZoneHours = meridian / 15;

    ParseBirthDate(in.DOB, b.Day, b.Month, b.Year);
    ParseBirthTime(in.TOB, b.Hour, b.Minute, b.Second);
    b.Sex = panel.SexText ? *panel.SexText : in.SexIndex == 0 ? "Male" : "Female";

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
    static const char* const keys[] = {"LAGNA",   "RAVI", "BUDHA", "SHUKRA", "MANGAL",  "GURU", "SANI",
                                       "CHANDRA", "RAHU", "KETU",  "URANUS", "NEPTUNE", "PLUTO"};
    for (int i = 1; i <= 13; ++i)
        s.Tables.PlanetKeys(i) = keys[i - 1];
    if (!IsChosen(s.Main.ZoneId) || !IsChosen(s.Main.PlaceId)) return;

    s.EnsureHoroscopeFormLoaded();
    s.Print.PrintMode = 0;
    // The charts do not need the annual years: years that are no whole
    // numbers leave the year list as it is instead of refusing the chart.
    try {
        const auto first = CheckedNarrow<Int16>(WholeNumberOf(s.Horoscope.VFrom, "first year"), "first year");
        WholeNumberOf(s.Horoscope.VYears, "number of years");
        s.VarshaYear = first;
        s.VarshaYears = s.Horoscope.VYears;
        FillYearList(s);
    } catch (const Error&) {
    }
    if (s.ReportKind == "H") {
        s.Preview.EnsureLoaded();
        s.Preview.PageList.Clear();
        BuildPageList(s, HoroscopePageRows(s, true));
    }

    const int last = s.Horoscope.HoroscopeModeSelected ? 0 : 1;
    for (int i = last; i >= 0; --i) {
        const auto& p = s.Horoscope.Person(i);
        // The second person's pass leaves nothing behind; without a zone or
        // place of its own there is nothing to compute.
        if (i > 0 && (!IsChosen(p.ZoneId) || !IsChosen(p.PlaceId))) continue;
        LoadBirthRecord(s, i);
    }
    s.ChartStyle = static_cast<Int16>(s.Horoscope.ChartingIndex);
    SetTextStyle(s, "Sulekh");
}

} // namespace tormuna

#include "output/BirthParticulars.h"

#include "common/Checked.h"
#include "common/Dates.h"
#include "engine/Bodies.h"
#include "engine/Panchang.h"
#include "engine/TextFunctions.h"
#include "output/Dictionary.h"
#include "output/PageStyle.h"
#include "output/Vimshottari.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tormuna {

namespace {

// The page's 41 rows: label and value.
using Rows = std::array<std::array<std::string, 2>, 41>;

// What several rows read of the birth moment.
struct Moment {
    double localTime = 0; // hours
    SunRiseSet sun;
    Panchang pan;
    int moonSign = 0, lagnaSign = 0, sunSign = 0;
};

Moment ReadMoment(ReportSession& s) {
    const auto& b = s.Birth;
    auto& c = s.Chart;
    Moment m;
    const double h = b.Hour + b.Minute / 60.0 + b.Second / 3600.0;
    m.localTime = h + b.ClockCorrection.Num() + (c.Longitude - c.ZoneMeridian) / 15;
    m.sun = GetSunRiseSet(s.Birth, s.Chart);
    m.pan = GetPanchang(s.Chart);
    m.moonSign = CheckedNarrow<Int16>(std::floor(c.PlanetLong(PlanetSlot::Moon) / 30) + 1, "Moon sign");
    m.lagnaSign = CheckedNarrow<Int16>(std::floor(c.BhavMadhya(1) / 30) + 1, "ascendant sign");
    m.sunSign = static_cast<int>(WrapToRange(
        std::floor((c.PlanetLong(PlanetSlot::Sun) + c.PlanetLong(PlanetSlot::Ayanamsa)) / 30) + 1, 12));
    return m;
}

// Rows 0 to 15: the birth data, the time corrections, the ayanamsa and the Sun's day.
void FillBirthRows(ReportSession& s, const Moment& m, Rows& rows) {
    const auto& b = s.Birth;
    const auto& c = s.Chart;
    const auto& t = s.Tables;
    const auto& st = s.Style;
    const SunRiseSet& sun = m.sun;
    const double localTime = m.localTime;
    auto D = [&](const Value& key) { return DictText(s, key); };
    auto HMS = [&](double hours, double wrap = 24) {
        return FormatHourMinSec(Value(hours), Value(wrap), st.ColonGlyph);
    };
    auto row = [&](int i, std::string label, std::string value) {
        rows[static_cast<std::size_t>(i)] = {std::move(label), std::move(value)};
    };
    // Above the polar circles the Sun may not rise or set that day.
    const std::string noSun = st.DashGlyph;

    row(0, D("Name"), b.Name);
    row(1, D("Sex"), D(b.Sex));
    {
        const CalendarDate birth{b.Year, b.Month, b.Day};
        if (!IsCalendarDate(birth)) throw Error("Invalid Date");
        std::string weekday = D("_" + t.WeekdayNames(Weekday(birth)).substr(0, 3));
        row(2, D("DOB"),
            NumericDateText(b.Day, b.Month, b.Year, st.DashGlyph, 4) + " " + st.OpenParenGlyph + weekday +
                st.CloseParenGlyph);
    }
    row(3, D("TOB"),
        NumericTimeText(b.Hour, b.Minute, b.Second, st.ColonGlyph) + " " + st.OpenParenGlyph +
            D("ISHTAKALA") + " " + (sun.RisesAndSets() ? HMS((localTime - sun.Hours(1)) * 2.5, 60) : noSun) +
            " " + D("Ghati") + st.CloseParenGlyph);
    row(4, D("Place"), b.PlaceName);
    // South only for "S" and west only for "W", as the chart itself reads them.
    row(5, D("Latitude"),
        PadZeros(b.LatDeg, 3) + st.ColonGlyph + PadZeros(b.LatMin, 2) + " " +
            D(b.LatDir == "S" ? "South" : "North"));
    row(6, D("Longitude"),
        PadZeros(b.LonDeg, 3) + st.ColonGlyph + PadZeros(b.LonMin, 2) + " " +
            D(b.LonDir == "W" ? "West" : "East"));
    row(7, D("Time Zone"), b.Country);
    row(8, D("StdLongitude"),
        PadZeros(b.ZoneDeg, 3) + st.ColonGlyph + PadZeros(b.ZoneMin, 2) + " " +
            D(b.ZoneDir.Text() == "E" ? "East" : "West"));
    {
        double d = (c.Longitude - c.ZoneMeridian) / 15;
        row(9, D("LTC"), (d < 0 ? st.DashGlyph : st.PlusGlyph) + HMS(std::fabs(d)));
    }
    {
        // The sign as entered: minus zero hours still counts as a negative correction.
        double hours = s.WarTimeCorr(0).Num();
        row(10, D("WTC"),
            (std::signbit(hours) ? st.DashGlyph : st.PlusGlyph) + PadZeros(std::fabs(hours), 2) +
                st.ColonGlyph + PadZeros(s.WarTimeCorr(1).Num(), 2) + st.ColonGlyph +
                PadZeros(s.WarTimeCorr(2).Num(), 2));
    }
    row(11, D("Local Time"), HMS(localTime));
    row(12, D("Siderial Time"), HMS(c.LocalSiderealTime));
    {
        std::string label = D("Ayanamsa");
        const char* k = s.AyanamsaIndex <= 0   ? "NCLAHIRI"
                        : s.AyanamsaIndex == 1 ? "KP"
                        : s.AyanamsaIndex == 2 ? "BVRAMAN"
                                               : nullptr;
        if (k) label += " " + st.OpenParenGlyph + D(k) + st.CloseParenGlyph;
        row(13, label, FormatDegMinSec(c.PlanetLong(PlanetSlot::Ayanamsa), st.ColonGlyph));
    }
    row(14, D("Sun Rise (Local)"), sun.RisesAndSets() ? HMS(sun.Hours(1)) : noSun);
    row(15, D("Sun Set (Local)"), sun.RisesAndSets() ? HMS(sun.Hours(2)) : noSun);
}

// Rows 16 to 39: the Indian calendar of the birth moment and the avakahada items.
void FillCalendarRows(ReportSession& s, const Moment& m, Rows& rows) {
    const auto& b = s.Birth;
    const auto& t = s.Tables;
    const auto& st = s.Style;
    const Panchang& pan = m.pan;
    const int tithi = pan.Tithi, pada = pan.Pada, n = pan.Nakshatra;
    const int moonSign = m.moonSign, lagnaSign = m.lagnaSign, sunSign = m.sunSign;
    auto D = [&](const Value& key) { return DictText(s, key); };
    auto row = [&](int i, std::string label, std::string value) {
        rows[static_cast<std::size_t>(i)] = {std::move(label), std::move(value)};
    };

    row(16, D("_AAYAN"), D(t.SignAyana(sunSign)));
    row(17, D("_GOOL"), D(t.SignGola(sunSign)));
    row(18, D("_RITU"), D(t.SignRitu(sunSign)));
    {
        int r = static_cast<int>(ModVar(tithi, 15));
        // An exact new moon counts as tithi 0: the dark end of the month.
        std::string key = r == 0 ? (tithi == 15 ? "_Purnima" : "_Amavasya") : t.TithiKeys(r);
        row(19, D("Tithi"), D(key));
    }
    row(20, D("Paksh"), D(tithi > 15 || tithi == 0 ? "_Krishna" : "_Shukla"));
    {
        long y = b.Year + 1821 - 1900;
        row(21, D("Shalivan Shak Samvat"), YearText(y, 4) + st.DashGlyph + YearText(y + 1, 4));
        y = b.Year + 1956 - 1900;
        row(22, D("Vikram Samvat"), YearText(y, 4) + st.DashGlyph + YearText(y + 1, 4));
    }
    row(23, D("Lagna-Lagna Lord"),
        D(t.SignKeys(lagnaSign)) + st.DashGlyph +
            D(t.PlanetNameKeys(t.TraditionalOrder(t.SignLord(lagnaSign)))));
    row(24, D("Rashi"), D(t.SignKeys(moonSign)));
    row(25, D("Rashi Lord"), D(t.PlanetNameKeys(t.TraditionalOrder(t.SignLord(moonSign)))));
    row(26, D("Sun Sign"), D(t.SignKeys(sunSign)));
    row(27, D("Nakshatra"), D(t.NakshatraKeys(n)));
    row(28, D("Nakshatra") + D("Lord"),
        D(t.PlanetNameKeys(t.TraditionalOrder(t.NakshatraLord(static_cast<long>(ModVar(n, 9)))))));
    row(29, D("_CHARAN"), std::to_string(pada));
    row(30, D("Yog"), D(t.YogaKeys(pan.Yoga == 27 ? 1 : pan.Yoga + 1)));
    for (int k = 1; k <= 3; ++k)
        row(30 + k, D(t.SignAttributeHeaders(k)), D(t.SignAttributes(moonSign, k)));
    row(34, D("_YONI"), D(t.NakshatraYoni(n)));
    row(35, D("_GANA"), D(t.NakshatraGana(n)));
    row(36, D("_NADI"), D(t.NakshatraNadi(n)));
    row(37, D("_VARG"), D(t.PadaVarga(n, pada)));
    row(38, D("_YUNJA"), D(t.NakshatraYunja(n)));
    row(39, D("_AKSHAR"), D("RL" + std::to_string(n) + std::to_string(pada)));
}

// Labels and values in two columns from the top margin, a line each, with a
// fifth of a line more after rows 5 and 16.
void PrintRows(ReportSession& s, Surface& obj, const Rows& rows) {
    const auto& st = s.Style;
    const double scale = s.Print.Scale;
    const double left = s.Settings.LeftMargin;
    double y = RoundTwips(s.Settings.TopMargin * scale);
    for (int i = 0; i <= 40; ++i) {
        for (int j = 0; j <= 1; ++j) {
            obj.SetFontName(st.TextFont);
            obj.SetFontSize(st.TextFontSize * scale);
            double x = RoundTwips((left + 800 + (j == 1 ? 5000 : 0)) * scale);
            std::string text = rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            if (j == 1 && (i == 0 || i == 4 || i == 7)) {
                obj.SetFontName(st.EngFont);
                obj.SetFontSize(st.ChartFontSize * scale);
                // A long name, place or zone is set smaller, then shortened,
                // rather than past the right margin (the left one mirrored).
                text = FitText(obj, text, s.Print.PageWidth - left * scale - x, 6 * scale);
            }
            PrintAt(obj, x, y, text);
            obj.SetFontName(st.TextFont);
            obj.SetFontSize(st.TextFontSize * scale);
        }
        y = RoundTwips(y + 290 * scale);
        if (i == 5 || i == 16) y = RoundTwips(y + 290.0 / 5 * scale);
    }
}

} // namespace

void DrawBirthParticulars(ReportSession& s, Surface& obj) {
    const auto& b = s.Birth;
    const auto& st = s.Style;
    const Moment m = ReadMoment(s);
    Rows rows;
    FillBirthRows(s, m, rows);
    FillCalendarRows(s, m, rows);
    rows[40] = {DictText(s, "Bhogya") + " " + st.OpenParenGlyph + DictText(s, "vims") + st.CloseParenGlyph,
                DrawVimshottari(s, obj, b.Day, b.Month, b.Year, true, true)};
    PrintRows(s, obj, rows);
}

} // namespace tormuna

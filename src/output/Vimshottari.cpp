#include "output/Vimshottari.h"

#include "common/Checked.h"
#include "common/Dates.h"
#include "common/Twips.h"
#include "output/Dictionary.h"
#include "output/PageStyle.h"
#include "platform/core/Clock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tormuna {

namespace {

// The end of a period in full (fullYear) or with a two-digit year; a lone
// dash when it ended before the birth.
std::string EndText(const TextStyle& style, const PeriodEnd& end, bool fullYear) {
    return end ? YearsToDateText(style, *end, fullYear) : style.DashGlyph;
}

void RightAligned(Surface& obj, double right, double y, const std::string& text) {
    PrintAt(obj, right - obj.TextWidth(text), y, text);
}

// One box: a title, FROM and TO, and nine periods with their end dates.
struct Box {
    std::string title;
    std::string from;
    std::string to;
    std::array<std::string, 9> lords;
    std::array<PeriodEnd, 9> ends;
};

// The words printed on a box's rows besides its periods.
struct Labels {
    std::string from, to;
};

// How far the lines just under a box's rules stand below their places, so
// that the marks a Devanagari face sets as high as its line's top keep a
// visible gap under the rule, one twip below that top. One drop for the
// page, from the tallest ink of the words on those lines, so that a row of
// boxes keeps one baseline.
double DropUnderRule(Surface& obj, const std::vector<Box>& boxes, const Labels& labels) {
    // A rule is as wide as DrawWidth pixels of a 96-dpi screen.
    const double reach = 1 + obj.DrawWidth() * kTwipsPerInch / 96.0 / 2 + kInkGap;
    double drop = 0;
    auto clear = [&](const std::string& text) {
        const Surface::Ink ink = obj.TextInk(text);
        if (ink.width > 0) drop = std::max(drop, reach - ink.top);
    };
    clear(labels.from);
    for (const Box& box : boxes) {
        clear(box.from);
        clear(box.lords[0]);
    }
    return std::ceil(drop);
}

void DrawBox(ReportSession& s, Surface& obj, const Box& box, const Labels& labels, double colX, double y,
             bool firstColumn, double lowered, double drop) {
    const double scale = s.Print.Scale;
    const double gap = s.Style.LineGap;
    const double tx = RoundTwips(colX + 350 * scale);
    const double right = tx + 1250 * scale;
    auto lineY = [&](int l) {
        return y + gap * l + (l == 2 || l == 4 ? lowered : 0) + (l == 1 || l == 3 ? drop : 0);
    };

    PrintAt(obj, tx, lineY(0), box.title);
    obj.Line(tx, y + gap + 1, tx + 1350 * scale, y + gap + 1);
    RightAligned(obj, right, lineY(1), box.from);
    RightAligned(obj, right, lineY(2), box.to);
    obj.Line(tx, y + 3 * gap + 1, tx + 1350 * scale, y + 3 * gap + 1);
    if (firstColumn) {
        PrintAt(obj, colX, lineY(1), labels.from);
        PrintAt(obj, colX, lineY(2), labels.to);
    }
    for (int j = 0; j < 9; ++j) {
        int l = j + 3;
        PrintAt(obj, tx, lineY(l), box.lords[static_cast<std::size_t>(j)]);
        // The date keeps its own drop below the line, without line 4's lowering.
        RightAligned(obj, right, std::max(y + gap * l + 30 * scale, lineY(l)),
                     EndText(s.Style, box.ends[static_cast<std::size_t>(j)], false));
    }
}

// Rows of boxes from y down, columns boxes a row, pitch twips apart.
void DrawBoxes(ReportSession& s, Surface& obj, const std::vector<Box>& boxes, int columns, double pitch,
               double y, double lowered) {
    const double scale = s.Print.Scale;
    const Labels labels{DictText(s, "FROM"), DictText(s, "TO")};
    const double drop = DropUnderRule(obj, boxes, labels);
    for (std::size_t n = 0; n < boxes.size(); ++n) {
        const int col = static_cast<int>(n) % columns;
        if (n > 0 && col == 0) y += 13 * s.Style.LineGap;
        DrawBox(s, obj, boxes[n], labels, (pitch * col + s.Settings.LeftMargin) * scale, y, col == 0, lowered,
                drop);
    }
}

std::string Balance(ReportSession& s, const DashaPeriods& p) {
    return BalanceText(s, p.idx, p.balance);
}

} // namespace

std::string YearsToDateText(const TextStyle& style, double years, bool fullYear) {
    const DashaDate d = DashaDateOf(years);
    // The full year is whole, in four digits at least, as the birth date beside it.
    if (fullYear) return NumericDateText(d.Day, d.Month, d.Year, style.DashGlyph, 4);
    return NumericDateText(d.Day, d.Month, d.Year % 100, style.DashGlyph, 2);
}

std::string BalanceText(ReportSession& s, int lord, double years) {
    const YearsMonthsDays b = SplitYears(years);
    return DictText(s, s.Tables.DashaLordKeys(lord)) + " " + std::to_string(b.Years) + " " +
           DictText(s, "Years") + " " + std::to_string(b.Months) + " " + DictText(s, "_Month") + " " +
           std::to_string(b.Days) + " " + DictText(s, "DAYS");
}

int PratyantarStart(int running, int birth) {
    int start = running;
    if (start >= 7) start -= 7;
    if (start <= birth) start = birth;
    if (start > 74) start = 74;
    return start;
}

std::string DrawVimshottari(ReportSession& s, Surface& obj, double day, double month, double year,
                            bool isMaha, bool textOnly) {
    DashaPeriods p = BirthDasha(s.Chart.PlanetLong(PlanetSlot::Moon), s.Tables.DashaYears, day, month, year);
    if (textOnly) return Balance(s, p);
    BuildTables(p, s.Tables.DashaYears, (s.Time ? *s.Time : Clock::System()).Today());

    const double scale = s.Print.Scale;
    const double gap = s.Style.LineGap;
    const double left = s.Settings.LeftMargin;
    const auto& t = s.Tables;

    if (isMaha) {
        Int16 y = RoundToInt<Int16>(obj.CurrentY(), "page position");
        std::string from = NumericDateText(s.Birth.Day, s.Birth.Month, s.Birth.Year, s.Style.DashGlyph, 4);
        PrintHeading(s, DictText(s, "VIMS"), obj, y);
        double yy = obj.CurrentY();
        PrintAt(obj, left, yy, DictText(s, "Bhogya") + " " + s.Style.ColonGlyph + " " + Balance(s, p));
        yy = obj.CurrentY();
        std::vector<Box> boxes;
        for (int n = 0; n < 9; ++n) {
            int L = p.Lord(n);
            Box box;
            box.title = DictText(s, t.DashaLordKeys(L)) + " " + s.Style.OpenParenGlyph +
                        std::to_string(t.DashaYears(L)) + " " + DictText(s, "YEARS") +
                        s.Style.CloseParenGlyph;
            box.from = from;
            box.to = EndText(s.Style, p.maha[static_cast<std::size_t>(n)], true);
            for (int j = 0; j < 9; ++j) {
                box.lords[static_cast<std::size_t>(j)] = DictText(s, t.DashaLordKeys((L + j) % 9));
                box.ends[static_cast<std::size_t>(j)] =
                    p.antar[static_cast<std::size_t>(n)][static_cast<std::size_t>(j)];
            }
            from = box.to;
            boxes.push_back(std::move(box));
        }
        DrawBoxes(s, obj, boxes, 3, 2750, yy, 15);
        return {};
    }

    int start = PratyantarStart(p.runningAntar, p.birthAntar);
    int m = start / 9, a = start % 9;
    Int16 y = RoundToInt<Int16>(obj.CurrentY(), "page position");
    PrintHeading(s, DictText(s, "PRATYA"), obj, y);
    double yy = RoundTwips(obj.CurrentY() + gap);
    std::string from;
    std::vector<Box> boxes;
    for (int n = 0; n < 15; ++n) {
        int L = p.Lord(m);
        int A = (L + a) % 9;
        Box box;
        box.title =
            DictText(s, t.DashaLordKeys(L)) + " " + s.Style.DashGlyph + " " + DictText(s, t.DashaLordKeys(A));
        box.from = from;
        box.to = EndText(s.Style, p.antar[static_cast<std::size_t>(m)][static_cast<std::size_t>(a)], true);
        for (int k = 0; k < 9; ++k) {
            box.lords[static_cast<std::size_t>(k)] = DictText(s, t.DashaLordKeys((A + k) % 9));
            box.ends[static_cast<std::size_t>(k)] =
                p.pratyantar[static_cast<std::size_t>(m)][static_cast<std::size_t>(a)]
                            [static_cast<std::size_t>(k)];
        }
        from = box.to;
        boxes.push_back(std::move(box));
        if (++a > 8) {
            a = 0;
            ++m;
        }
    }
    DrawBoxes(s, obj, boxes, 5, 1600, yy, 15 * scale);
    return {};
}

} // namespace tormuna

#include "output/PlanetTable.h"

#include "common/Checked.h"
#include "common/Twips.h"
#include "engine/Bodies.h"
#include "engine/TextFunctions.h"
#include "output/Dictionary.h"
#include "output/PageStyle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tormuna {

namespace {
// Ink kept off a rule's ink: more than a reader sees as a gap at 300 dpi.
constexpr double kClear = 8;

// The half of a rule's ink on either side of it, in twips: line widths are
// pixels of a 96-dpi screen.
double HalfRule(int drawWidth) {
    return drawWidth * kTwipsPerInch / 96.0 / 2;
}

// How a row's texts sit between the rule above it, at the row's top, and
// the rule below. As laid down, the texts print at the row's top in the
// page's size and the rule goes at the foot of their line, or at the next
// row (pitch twips down) where the line is taller. Where their ink would then
// come near a rule, the rule stays at the next row and the texts move to the
// middle between the two, in a smaller size where the room is too low for
// them (FitRow leaves the font at that size). Measured on every text the row
// can show, so the rows keep one size and one line whatever the birth.
struct RowFit {
    double drop; // of the texts below the row's top
    double foot; // of the rule below the row's top
};

RowFit FitRow(Surface& obj, const std::vector<std::string>& texts, double pitch, double rule) {
    const double line = std::min(obj.TextHeight(""), pitch);
    if (const InkSpan ink = InkOf(obj, texts);
        ink.foot <= ink.top || (ink.top >= rule + kClear && ink.foot <= line - rule - kClear))
        return {0, line};
    const double top = rule + kClear, room = pitch - rule - kClear - top;
    const InkSpan ink = ShrinkToRoom(obj, texts, room);
    return {top - ink.top + (room - (ink.foot - ink.top)) / 2, pitch};
}

} // namespace

InkSpan InkOf(Surface& obj, const std::vector<std::string>& texts) {
    InkSpan span{0, 0};
    bool any = false;
    for (const auto& t : texts) {
        const Surface::Ink ink = obj.TextInk(t);
        if (ink.width <= 0) continue;
        span.top = any ? std::min(span.top, ink.top) : ink.top;
        span.foot = any ? std::max(span.foot, ink.top + ink.height) : ink.top + ink.height;
        any = true;
    }
    return span;
}

InkSpan ShrinkToRoom(Surface& obj, const std::vector<std::string>& texts, double room) {
    for (double size = obj.FontSize();; size = std::max(1.0, size * 0.97)) {
        obj.SetFontSize(size);
        const InkSpan ink = InkOf(obj, texts);
        if (ink.foot - ink.top <= room || size <= 1) return ink;
    }
}

std::vector<std::string> PlanetRowTexts(ReportSession& s, int rows) {
    const auto& t = s.Tables;
    std::vector<std::string> texts{DictText(s, "_RET", true), DictText(s, "_DIR", true),
                                   FormatDegMinSec(29.9999, s.Style.ColonGlyph)};
    for (int r = 1; r <= rows; ++r)
        texts.push_back(DictText(s, t.PlanetNameKeys(t.TraditionalOrder(r)), true));
    for (int i = 1; i <= 12; ++i)
        texts.push_back(DictText(s, t.SignKeys(i), true));
    if (rows < 13) return texts;
    texts.emplace_back("1234");
    for (int i = 1; i <= 27; ++i)
        texts.push_back(DictText(s, t.NakshatraKeys(i), true));
    return texts;
}

PlanetRow PlanetTableRow(ReportSession& s, int r, Int16 kind) {
    const auto& t = s.Tables;
    PlanetRow row;
    row.Body = t.TraditionalOrder(r);
    double lon = r == 1 ? s.Chart.BhavMadhya(1) : s.Chart.PlanetLong(row.Body);
    if (kind == 2) lon += s.Chart.PlanetLong(PlanetSlot::Ayanamsa);
    row.Longitude = Reduce360(lon, "longitude");
    row.Sign = static_cast<int>(std::floor(row.Longitude / 30 + 1));
    row.Nakshatra = static_cast<int>(std::floor(row.Longitude * 3 / 40 + 1));
    row.Pada = static_cast<int>(std::floor(FracPart(row.Longitude * 3 / 40) * 4 + 1));
    row.Name = DictText(s, t.PlanetNameKeys(row.Body));
    row.SignName = DictText(s, t.SignKeys(row.Sign));
    row.Degrees = FormatDegMinSec(row.Longitude, s.Style.ColonGlyph);
    if (r > 3)
        row.Direction = DictText(
            s, s.Chart.PlanetLong(row.Body + PlanetSlot::HourLater) < s.Chart.PlanetLong(row.Body) ? "_RET"
                                                                                                   : "_DIR");
    return row;
}

void DrawPlanetPositions(ReportSession& s, Surface& obj, Int16 kind, bool isPrinter) {
    const auto& t = s.Tables;
    const double scale = s.Print.Scale;
    DrawPageFrame(s, obj, isPrinter);
    const double left = RoundTwips(s.Settings.LeftMargin * scale);

    static constexpr int kOffsets[8] = {0, 3200, 2000, 1000, 4200, 5800, 6500, 7800};
    std::string headings[8];
    headings[0] = DictText(s, "PLANET");
    headings[1] = DictText(s, "RASHI");
    headings[2] = DictText(s, "ANSH");
    headings[3] = DictText(s, "DIR");
    headings[4] = DictText(s, "NAKSHATRA");
    headings[5] = DictText(s, "PAD");
    headings[6] = DictText(s, "RASHI") + " " + DictText(s, "LORD");
    std::string nak = DictText(s, "NAKSHATRA");
    if (!s.Style.HindiOutput)
        nak = nak.substr(0, 3) + ".";
    else
        // The stored word ends in a blank (other labels join it directly);
        // here it would only push the heading past the right rule.
        nak.erase(nak.find_last_not_of(' ') + 1);
    headings[7] = nak + " " + DictText(s, "LORD");

    std::string cells[13][8];
    for (int r = 1; r <= 13; ++r) {
        const PlanetRow body = PlanetTableRow(s, r, kind);
        auto* row = cells[r - 1];
        std::ranges::copy(body.LeadingCells(), row);
        row[4] = DictText(s, t.NakshatraKeys(body.Nakshatra));
        row[5] = std::to_string(body.Pada);
        row[6] = DictText(s, t.PlanetNameKeys(t.TraditionalOrder(t.SignLord(body.Sign))));
        row[7] = DictText(s, t.PlanetNameKeys(t.TraditionalOrder(t.NakshatraLord(body.Nakshatra % 9))));
    }

    Int16 yTop = RoundToInt<Int16>(obj.CurrentY(), "page position");
    PrintHeading(s, DictText(s, kind == 1 ? "PLANET" : "SAYANBHAV") + " " + DictText(s, "SPASHT"), obj, yTop);

    obj.SetDrawWidth(2);
    obj.Line(1300, obj.CurrentY(), 10300, obj.CurrentY());
    const double yHead = obj.CurrentY();
    const double yRows = yHead + s.Style.LineGap;
    const double points = obj.FontSize();
    // The rules are 2 wide around the heading row and the frame's foot, 1
    // between rows: every row keeps clear of the wider one.
    obj.SetFontBold(true);
    const RowFit head = FitRow(obj, std::vector<std::string>(std::begin(headings), std::end(headings)),
                               s.Style.LineGap, HalfRule(2));
    for (int c = 0; c < 8; ++c)
        PrintAt(obj, left + kOffsets[c] * scale, yHead + head.drop, headings[c]);
    obj.SetFontBold(false);
    obj.SetCurrentY(yHead + head.foot);
    obj.SetDrawWidth(2);
    obj.Line(1300, obj.CurrentY(), 10300, obj.CurrentY());

    obj.SetFontSize(points);
    const RowFit body = FitRow(obj, PlanetRowTexts(s, 13), 300, HalfRule(2));
    for (int r = 0; r < 13; ++r) {
        for (int c = 0; c < 8; ++c) {
            double cx = left + kOffsets[c] * scale;
            double ry = yRows + 300 * r;
            obj.Line(cx - 150, yRows - 300, cx - 150, ry + 300);
            PrintAt(obj, cx, ry + body.drop, cells[r][c]);
            obj.SetCurrentY(ry + body.foot);
            obj.SetDrawWidth(1);
            obj.Line(1300, obj.CurrentY(), 10300, obj.CurrentY());
        }
    }
    obj.SetFontSize(points);

    obj.SetDrawWidth(2);
    obj.Line(1300, 1400, 1300, obj.CurrentY());
    obj.Line(10300, 1400, 10300, obj.CurrentY());
    obj.Line(1300, obj.CurrentY(), 10300, obj.CurrentY());
}

} // namespace tormuna

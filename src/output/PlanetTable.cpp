#include "output/PlanetTable.h"

#include "common/Checked.h"
#include "engine/Bodies.h"
#include "engine/TextFunctions.h"
#include "output/Dictionary.h"
#include "output/PageStyle.h"

#include <algorithm>
#include <cmath>

namespace tormuna {

namespace {
// The rule under a line of text sits at the line's foot. A line taller than
// the row pitch would put it across the matras of the next row, whose ink
// starts at that row's head: the rule then goes a little above the head
// (the last row has none below it and keeps its rule at the pitch).
double RuleBelowLine(double lineFoot, double nextRow, bool last) {
    if (lineFoot <= nextRow) return lineFoot;
    return last ? nextRow : nextRow - 30;
}
} // namespace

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
    obj.SetFontBold(true);
    for (int c = 0; c < 8; ++c)
        PrintAt(obj, left + kOffsets[c] * scale, yHead, headings[c]);
    obj.SetFontBold(false);
    const double yRows = yHead + s.Style.LineGap;
    obj.SetCurrentY(RuleBelowLine(obj.CurrentY(), yRows, false));
    obj.SetDrawWidth(2);
    obj.Line(1300, obj.CurrentY(), 10300, obj.CurrentY());

    for (int r = 0; r < 13; ++r) {
        for (int c = 0; c < 8; ++c) {
            double cx = left + kOffsets[c] * scale;
            double ry = yRows + 300 * r;
            obj.Line(cx - 150, yRows - 300, cx - 150, ry + 300);
            PrintAt(obj, cx, ry, cells[r][c]);
            obj.SetCurrentY(RuleBelowLine(obj.CurrentY(), ry + 300, r == 12));
            obj.SetDrawWidth(1);
            obj.Line(1300, obj.CurrentY(), 10300, obj.CurrentY());
        }
    }

    obj.SetDrawWidth(2);
    obj.Line(1300, 1400, 1300, obj.CurrentY());
    obj.Line(10300, 1400, 10300, obj.CurrentY());
    obj.Line(1300, obj.CurrentY(), 10300, obj.CurrentY());
}

} // namespace tormuna

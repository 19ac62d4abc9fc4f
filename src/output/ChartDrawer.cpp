#include "output/ChartDrawer.h"

#include "common/Checked.h"
#include "output/Dictionary.h"
#include "output/PageStyle.h"

#include <array>
#include <cmath>

namespace tormuna {

const TemplateLabel NorthHouseNumberLabels[12] = {{2910, 600},  {2685, 120},  {225, 2640},  {645, 2880},
                                                  {225, 3060},  {2685, 5580}, {2910, 5100}, {3105, 5580},
                                                  {5625, 3060}, {5145, 2880}, {5625, 2640}, {3105, 120}};
const TemplateLabel NorthPlanetLabels[12] = {{2925, 1440}, {1500, 420},  {540, 1440},  {1560, 2880},
                                             {540, 4140},  {1560, 5220}, {2940, 4200}, {4260, 5220},
                                             {5200, 4140}, {4260, 2820}, {5200, 1440}, {4200, 420}};
const int SouthCellRow[13] = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3, 2, 1, 0};
const int SouthCellColumn[13] = {0, 1, 2, 3, 3, 3, 3, 2, 1, 0, 0, 0, 0};

void ChartCells::Place(int cell, const std::string& label) {
    Cell& c = cells_(cell);
    if (c.labels == 2) {
        c.labels = 0;
        if (c.line < 4) ++c.line;
    }
    c.lines[static_cast<std::size_t>(c.line)] += " " + label;
    ++c.labels;
}

ChartCells ChartCells::Of(ReportSession& s, const ChartPlacement& placement, bool byHouse) {
    ChartCells cells;
    for (const PlacedBody& b : placement.Bodies)
        cells.Place(byHouse ? b.House : b.Sign, DictText(s, b.Key));
    return cells;
}

namespace {

constexpr Rgb Red{255, 0, 0};
constexpr Rgb Black{0, 0, 0};

// Lines 1 to the current one, centred as a block on (ax, ay). Emphasised
// lines go bold and red, each followed by plain black.
void PrintCell(Surface& obj, const ChartCells& cells, int cell, double ax, double ay, bool emphasised) {
    const int lines = cells.LineCount(cell);
    double total = 0;
    for (int j = 1; j <= lines; ++j)
        total += obj.TextHeight(cells.Line(cell, j));
    obj.SetCurrentY(ay - total / 2);
    for (int j = 1; j <= lines; ++j) {
        const std::string& line = cells.Line(cell, j);
        if (emphasised) {
            obj.SetFontBold(true);
            obj.SetForeColor(Red);
        }
        obj.SetCurrentX(ax - obj.TextWidth(line) / 2);
        obj.Print(line);
        if (emphasised) {
            obj.SetFontBold(false);
            obj.SetForeColor(Black);
        }
    }
}

// The size of a template label that sizes itself to its caption in its own font.
std::pair<double, double> LabelSize(Surface& obj, const std::string& font, double points,
                                    const std::string& caption) {
    std::string name = obj.FontName();
    double size = obj.FontSize();
    bool bold = obj.FontBold();
    obj.SetFontName(font);
    obj.SetFontSize(points);
    obj.SetFontBold(false);
    std::pair<double, double> wh{obj.TextWidth(caption), obj.TextHeight(caption)};
    obj.SetFontName(name);
    obj.SetFontSize(size);
    obj.SetFontBold(bold);
    return wh;
}

} // namespace

double PrintChartTitle(Surface& obj, const std::string& title, double x, double size) {
    obj.SetFontBold(true);
    obj.SetCurrentX(x + (size - obj.TextWidth(title)) / 2);
    obj.Print(title);
    obj.SetFontBold(false);
    return RoundTwips(obj.CurrentY());
}

void DrawNorthIndianCells(ReportSession& s, Surface& obj, double x, double y, double size, int signOfHouse1,
                          bool houseNumbers, const ChartCells& cells, int emphasisedHouse) {
    const double ratio = size / 6000;
    obj.PaintPicture(NorthIndianTemplate(), x, y, size, size);
    for (int i = 0; i < 12; ++i) {
        obj.SetFontSize(s.Style.ChartFontSize);
        const int sign = signOfHouse1 + i > 12 ? signOfHouse1 + i - 12 : signOfHouse1 + i;
        const std::string caption = std::to_string(sign);
        auto [w, h] = LabelSize(obj, "Arial", 9.75, caption);
        double ax = x + NorthHouseNumberLabels[i].left * ratio + std::floor(w / 2);
        double ay = y + NorthHouseNumberLabels[i].top * ratio + std::floor(h / 2);
        if (houseNumbers) {
            // Placed by the sign caption's size, printed as a number with its sign place.
            obj.SetCurrentX(ax - std::floor(obj.TextWidth(caption + "  ") / 2));
            obj.SetCurrentY(ay - std::floor(obj.TextHeight(caption) / 2));
            obj.Print(" " + std::to_string(i + 1) + " ");
        } else {
            obj.SetCurrentX(ax - std::floor(obj.TextWidth(caption) / 2));
            obj.SetCurrentY(ay - std::floor(obj.TextHeight(caption) / 2));
            obj.Print(caption);
        }

        auto [gw, gh] = LabelSize(obj, "Arial Narrow", 12, "");
        ax = x + NorthPlanetLabels[i].left * ratio + std::floor(gw / 2);
        ay = y + NorthPlanetLabels[i].top * ratio + std::floor(gh / 2);
        obj.SetFontSize(s.Style.TextFontSize - (s.Style.HindiOutput ? 2 : 1));
        PrintCell(obj, cells, i + 1, ax, ay, emphasisedHouse == i + 1);
    }
}

void DrawSouthIndianCells(Surface& obj, double x, double y, double size, int markedSign,
                          const ChartCells& cells, int emphasisedSign) {
    const double ratio = size / 6000;
    obj.PaintPicture(SouthIndianTemplate(), x, y, size, size);
    const double c = RoundTwips(size / 4);
    for (int sign = 1; sign <= 12; ++sign) {
        double cx0 = RoundTwips(x + SouthCellColumn[sign] * c);
        double cy0 = RoundTwips(y + SouthCellRow[sign] * c);
        if (sign == markedSign) {
            obj.Line(cx0 + 300 * ratio, cy0, cx0, cy0 + 300 * ratio);
            obj.Line(cx0 + 350 * ratio, cy0, cx0, cy0 + 350 * ratio);
        }
        PrintCell(obj, cells, sign, cx0 + c / 2, cy0 + c / 2, emphasisedSign == sign);
    }
}

void FinishChart(ReportSession& s, Surface& obj, double y, double size, double entryY, ChartPosition pos) {
    obj.SetFontSize(s.Style.TextFontSize);
    obj.SetCurrentY(y + size + std::floor(s.Style.LineGap * 1.5));
    if (pos != ChartPosition::Centred) obj.SetCurrentY(entryY);
}

void DrawChart(ReportSession& s, Surface& obj, Int16 chartNo, const std::string& title, bool showLagna,
               ChartPosition pos, const SignTable* signs) {
    const auto& varga = signs ? *signs : s.Chart.VargaSign;
    const double entryY = obj.CurrentY();
    const double size = pos != ChartPosition::Centred ? 4000 : 5500;
    const bool north = s.ChartStyle == ChartStyle::NorthIndian;
    const ChartPlacement placement = PlaceChart(varga, s.Tables.PlanetKeys, chartNo, showLagna);
    const ChartCells cells = ChartCells::Of(s, placement, north);

    double x = 0;
    if (pos == ChartPosition::Centred)
        x = RoundTwips(s.Print.PageWidth / 2.0 - size / 2);
    else if (pos == ChartPosition::Left)
        x = RoundTwips(s.Settings.LeftMargin * s.Print.Scale);
    else
        x = s.Print.PageWidth - s.Settings.LeftMargin - size;

    const double y = PrintChartTitle(obj, title, x, size);
    if (north)
        DrawNorthIndianCells(s, obj, x, y, size, varga(PlanetSlot::Ascendant, chartNo), false, cells);
    else
        DrawSouthIndianCells(obj, x, y, size, s.Chart.VargaSign(PlanetSlot::Ascendant, chartNo), cells);
    FinishChart(s, obj, y, size, entryY, pos);
}

} // namespace tormuna

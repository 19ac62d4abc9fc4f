#include "output/PageStyle.h"

#include "common/Checked.h"
#include "common/Twips.h"
#include "platform/core/Prompter.h"
#include "platform/surface/PictureLoader.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tormuna {

namespace {
// Where the border stands from the sheet's top-left corner, in twips.
constexpr double kFrameInset = 500;
} // namespace

double RoundTwips(double v) {
    return std::nearbyint(v);
}

void SetTextStyle(ReportState& s, const std::string& font) {
    auto& st = s.Style;
    st.HindiOutput = true;
    st.ColonGlyph = "\x93";
    st.DashGlyph = "\x94";
    st.OpenParenGlyph = "\xBC";
    st.CloseParenGlyph = "\xBD";
    st.PlusGlyph = "\x8F";
    st.LineGap = RoundToInt<Int16>(310 * s.Print.Scale, "LineGap");
    st.ChartFontSize = 10;
    st.EngFont = "Arial";
    st.TextFont = font;
    st.TextFontSize = 14;
}

void PrintAt(Surface& obj, double x, double y, std::string_view text) {
    obj.SetCurrentX(x);
    obj.SetCurrentY(y);
    obj.Print(text);
}

double WrapToRange(double x, double n) {
    if (x > n) x -= n;
    if (x < 1) x += n;
    return x;
}

namespace {
// The text on one line: each line break (CR LF, CR or LF) becomes a space,
// so that the lines of a pasted name do not run together.
std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        line += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
    }
    return line;
}
} // namespace

std::string FitText(Surface& obj, std::string_view typed, double room, double minPoints) {
    const std::string line = OneLine(typed);
    const std::string_view text = line;
    double width = obj.TextWidth(text);
    if (width <= room || room <= 0) return std::string(text);
    const double floor = std::min(minPoints, obj.FontSize());
    obj.SetFontSize(std::max(obj.FontSize() * room / width, floor));
    // Glyph widths do not shrink exactly with the size: step down the rest of the way.
    while ((width = obj.TextWidth(text)) > room && obj.FontSize() > floor)
        obj.SetFontSize(std::max(obj.FontSize() * 0.95, floor));
    if (width <= room) return std::string(text);

    // Shortened between whole letters: a Devanagari syllable keeps its signs.
    const QString whole = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    std::vector<qsizetype> cuts;
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, whole);
    for (qsizetype at = letters.toNextBoundary(); at > 0 && at < whole.size(); at = letters.toNextBoundary())
        cuts.push_back(at);
    auto shortened = [&](std::size_t kept) {
        QString part = kept == 0 ? QString() : whole.left(cuts[kept - 1]);
        while (!part.isEmpty() && part.back().isSpace())
            part.chop(1);
        return (part + QChar(0x2026)).toStdString();
    };
    // The most letters that fit with the ellipsis.
    std::size_t lo = 0, hi = cuts.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (obj.TextWidth(shortened(mid)) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    return shortened(lo);
}

namespace {
// The width of a centred line of the frame: the page less half an inch each
// side, as wide as the border.
double LineRoom(const ReportSession& s) {
    return s.Print.PageWidth - 2 * kFrameInset * s.Print.Scale;
}

// A border that fails is left out (or the one loaded before stays); the user
// hears of each failing file once a session, not on every page.
void TellBorderFailed(ReportSession& s, const std::exception& e) {
    if (!s.Prompt || !s.BorderFailuresTold.insert(s.Settings.BorderFile).second) return;
    s.Prompt->Show("The border picture \"" + s.Settings.BorderFile + "\" is left out: " + e.what());
}

// The footer's lines, one under the other. A Latin line's ink stays inside
// its line, and the lines stand as the frame spaces them; Devanagari hangs
// its marks above and below the Latin face's line, so such a line goes down
// until its ink clears the ink of the lines above by a visible gap.
class FooterInk {
public:
    void Print(Surface& obj, double x, const std::string& line) {
        double y = obj.CurrentY();
        const Surface::Ink ink = obj.TextInk(line);
        const double height = obj.TextHeight(line);
        const bool inside = ink.top >= 0 && ink.top + ink.height <= height;
        if (ink.width > 0) {
            for (const Printed& p : above_) {
                const bool beside =
                    x + ink.left >= p.right + kInkGap || x + ink.left + ink.width + kInkGap <= p.left;
                if (!beside && !(inside && p.inside)) y = std::max(y, p.bottom + kInkGap - ink.top);
            }
            above_.push_back({x + ink.left, x + ink.left + ink.width, y + ink.top + ink.height, inside});
        }
        PrintAt(obj, x, y, line);
    }

private:
    struct Printed {
        double left, right, bottom;
        bool inside; // its ink within its line
    };
    std::vector<Printed> above_;
};

void LoadBorder(ReportSession& s) {
    try {
        s.HiddenPicture = LoadPicture(s.Settings.BorderFile);
    } catch (const std::exception& e) {
        TellBorderFailed(s, e);
    }
}
} // namespace

void DrawPageFrame(ReportSession& s, Surface& obj, bool isPrinter) {
    const double scale = s.Print.Scale;
    const double pageWidth = s.Print.PageWidth;
    if (isPrinter) {
        PrintAt(obj, RoundTwips(1100 * scale), RoundTwips(1100 * scale), "");
        obj.SetFontTransparent(true);
    }

    if (s.Settings.BorderOn) {
        LoadBorder(s);
        if (s.HiddenPicture) {
            try {
                obj.PaintPicture(*s.HiddenPicture, kFrameInset * scale, kFrameInset * scale,
                                 s.HiddenPicture->WidthTwips() * scale, s.HiddenPicture->HeightTwips());
            } catch (const std::exception& e) {
                TellBorderFailed(s, e);
            }
        }
    }

    obj.SetFontName(s.Style.EngFont);
    obj.SetFontSize(12 * scale);
    obj.SetFontBold(true);
    {
        const std::string name = FitText(obj, s.Birth.Name, LineRoom(s), 8 * scale);
        PrintAt(obj, RoundTwips((pageWidth - obj.TextWidth(name)) / 2), RoundTwips(144 * scale), name);
        obj.SetFontSize(12 * scale);
    }

    obj.SetCurrentY(s.Settings.FooterTop * kTwipsPerInch * scale);
    FooterInk footer;

    if (s.Print.PrintMode != PrintingMode::Screen) {
        auto& line = s.Settings.FooterLines(0);
        line = "Page -" + std::to_string(obj.Page());
        double x = pageWidth - obj.TextWidth(line) - 500;
        obj.SetFontSize(10 * scale);
        footer.Print(obj, x, line);
        s.Print.PagePending = true;
    }

    obj.SetFontBold(false);

    for (int i = 1; i <= 3; ++i) {
        obj.SetFontSize((i == 1 ? 9 : 7) * scale);
        const std::string line = FitText(obj, s.Settings.FooterLines(i), LineRoom(s), 6 * scale);
        footer.Print(obj, (pageWidth - obj.TextWidth(line)) / 2, line);
    }

    obj.SetFontName(s.Style.TextFont);
    obj.SetFontSize(s.Style.TextFontSize * scale);
    obj.SetCurrentY(s.Settings.TopMargin * scale);
}

double KeepOnSheet(ReportSession& s, Surface& obj, double y, double height) {
    const double bottom = s.Print.BodyBottom;
    const double top = s.Settings.TopMargin * s.Print.Scale;
    // A block taller than a sheet, or one already at the top, stays where it is.
    if (bottom <= 0 || y + height <= bottom || y <= top) return y;
    const std::string font = obj.FontName();
    const double size = obj.FontSize();
    const bool bold = obj.FontBold(), underline = obj.FontUnderline();
    const Rgb color = obj.ForeColor();
    obj.NewPage();
    DrawPageFrame(s, obj, obj.IsPrinter());
    obj.SetFontName(font);
    obj.SetFontSize(size);
    obj.SetFontBold(bold);
    obj.SetFontUnderline(underline);
    obj.SetForeColor(color);
    obj.SetCurrentY(top);
    return top;
}

double BodyBottomAboveFooter(const ReportState& s) {
    return s.Settings.FooterTop * kTwipsPerInch * s.Print.Scale - 2 * s.Style.LineGap;
}

void PrintHeading(const ReportState& s, std::string_view text, Surface& obj, Int16& y) {
    const double scale = s.Print.Scale;
    obj.SetCurrentY(y);
    obj.SetFontSize(obj.FontSize() + scale);
    obj.SetFontBold(true);
    obj.SetFontUnderline(true);
    double x = (s.Print.PageWidth - obj.TextWidth(text)) / 2;
    obj.SetCurrentX(x);
    obj.Print(text);
    obj.SetCurrentX(x);
    obj.SetFontUnderline(false);
    obj.SetFontSize(obj.FontSize() - scale);
    obj.SetFontBold(false);
    y = CheckedNarrow<Int16>(y + std::floor(s.Style.LineGap * 1.25), "heading position");
    obj.SetCurrentY(y);
}

} // namespace tormuna

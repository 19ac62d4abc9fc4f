#include "output/PageStyle.h"

#include "common/Checked.h"
#include "platform/surface/PictureLoader.h"

#include <cmath>

namespace tormuna {

double RoundTwips(double v) {
    return std::nearbyint(v);
}

void SetTextStyle(ReportSession& s, const std::string& font) {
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
// A border that cannot be loaded leaves the picture loaded before.
void LoadBorder(ReportSession& s) {
    try {
        s.HiddenPicture = LoadPicture(s.Settings.BorderFile);
    } catch (const std::exception&) {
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
                obj.PaintPicture(*s.HiddenPicture, 500 * scale, 500 * scale,
                                 s.HiddenPicture->WidthTwips() * scale, s.HiddenPicture->HeightTwips());
            } catch (const std::exception&) {
            }
        }
    }

    obj.SetFontName(s.Style.EngFont);
    obj.SetFontSize(12 * scale);
    obj.SetFontBold(true);
    PrintAt(obj, RoundTwips((pageWidth - obj.TextWidth(s.Birth.Name)) / 2), RoundTwips(144 * scale),
            s.Birth.Name);

    obj.SetCurrentY(s.Settings.FooterTop * 1440 * scale);

    if (s.Print.PrintMode != 0) {
        auto& line = s.Settings.FooterLines(0);
        line = "Page -" + std::to_string(obj.Page());
        double x = pageWidth - obj.TextWidth(line) - 500;
        obj.SetFontSize(10 * scale);
        obj.SetCurrentX(x);
        obj.Print(line);
        s.Print.PagePending = true;
    }

    obj.SetFontBold(false);

    for (int i = 1; i <= 3; ++i) {
        obj.SetFontSize((i == 1 ? 9 : 7) * scale);
        const auto& line = s.Settings.FooterLines(i);
        obj.SetCurrentX((pageWidth - obj.TextWidth(line)) / 2);
        obj.Print(line);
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

double BodyBottomAboveFooter(const ReportSession& s) {
    return s.Settings.FooterTop * 1440 * s.Print.Scale - 2 * s.Style.LineGap;
}

void PrintHeading(ReportSession& s, std::string_view text, Surface& obj, Int16& y) {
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

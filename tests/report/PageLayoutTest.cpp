// Every page of the horoscope, annual and combined reports of a few hard
// births, printed with the real fonts and the default border: no text may
// overlap another, leave the sheet, cross the border's inner rule or run
// into the footer.
#include "ReportFixture.h"

#include "output/SettingsStore.h"
#include "platform/surface/PainterSurface.h"
#include "rules/ZorvathChart.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPrinter>
#include <QRectF>
#include <QSettings>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace tormuna;
using tormuna::testing::ReportFixture;

namespace {

struct TextBox {
    int sheet;
    QRectF ink; // twips
    std::string text;
};

struct PictureBox {
    int sheet;
    QRectF rect;
    std::string name;
};

// The printer, recording where the ink of every text lands.
class BoxPrinter : public PrinterSurface {
public:
    using PrinterSurface::PrinterSurface;
    std::vector<TextBox> texts;
    std::vector<PictureBox> pictures;

    void PaintPicture(const Picture& picture, double x, double y, double width, double height) override {
        PrinterSurface::PaintPicture(picture, x, y, width, height);
        pictures.push_back({Page(), QRectF(x, y, width, height), picture.Name()});
    }

protected:
    void DrawText(double x, double y, std::string_view text) override {
        PrinterSurface::DrawText(x, y, text);
        if (text.empty()) return;
        const QFontMetricsF fm(CurrentFont(), &Device());
        QRectF ink = fm.tightBoundingRect(FontMapper::Current().Text(FontName(), text));
        if (ink.isEmpty()) return; // blanks leave no ink
        ink.translate(Px(x), Px(y) + fm.ascent());
        texts.push_back({Page(),
                         QRectF(Twips(ink.left()), Twips(ink.top()), Twips(ink.width()), Twips(ink.height())),
                         std::string(text)});
    }
};

// The default border's inner rule lies 150 to 168 twips inside its edge.
constexpr double kInnerRule = 168;
constexpr double kLetterHeight = 11 * 1440;
// Ink that touches by less than this is not an overlap.
constexpr double kSlack = 4;

bool Overlap(const QRectF& a, const QRectF& b) {
    const QRectF i = a.intersected(b);
    return i.width() > kSlack && i.height() > kSlack;
}

std::string Where(const TextBox& t) {
    std::ostringstream out;
    out << "sheet " << t.sheet << " \"" << t.text << "\" at " << t.ink.left() << "," << t.ink.top() << " to "
        << t.ink.right() << "," << t.ink.bottom();
    return out.str();
}

struct Birth {
    const char* name;
    const char* line;
    const char* dob; // as the horoscope form holds it
    Int16 chartStyle;
};

// What is wrong with the pages of one printed report; empty when nothing is.
std::vector<std::string> LayoutFaults(Session& s, ReportType type) {
    PrepareReport(s, type, 2030, 1);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("report.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    BoxPrinter sheets(printer);
    BeginPrintJob(s);
    PrintAllPages(s, sheets);
    EndPrintJob(s, sheets);

    const QRectF paper(0, 0, printer.pageLayout().fullRectPoints().width() * 20.0,
                       printer.pageLayout().fullRectPoints().height() * 20.0);
    const double footerTop = s.Settings.FooterTop * 1440;
    std::vector<std::string> footerTexts{s.Settings.FooterLines(1), s.Settings.FooterLines(2),
                                         s.Settings.FooterLines(3)};
    const std::string border = std::filesystem::path(s.Settings.BorderFile).filename().string();
    std::vector<std::string> faults;
    const auto& t = sheets.texts;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!paper.contains(t[i].ink)) faults.push_back("off the sheet: " + Where(t[i]));
        for (const auto& p : sheets.pictures) {
            if (p.sheet != t[i].sheet || p.name != border) continue;
            const QRectF inner = p.rect.adjusted(kInnerRule, kInnerRule, -kInnerRule, -kInnerRule);
            if (t[i].ink.intersects(inner) && !inner.contains(t[i].ink))
                faults.push_back("across the border: " + Where(t[i]));
        }
        const bool footer = t[i].text.rfind("Page -", 0) == 0 ||
                            std::find(footerTexts.begin(), footerTexts.end(), t[i].text) != footerTexts.end();
        if (!footer && t[i].ink.bottom() > footerTop) faults.push_back("into the footer: " + Where(t[i]));
        for (std::size_t j = i + 1; j < t.size(); ++j)
            if (t[j].sheet == t[i].sheet && Overlap(t[i].ink, t[j].ink))
                faults.push_back("overlap: " + Where(t[i]) + " and " + Where(t[j]));
    }
    int borders = 0;
    for (const auto& p : sheets.pictures) {
        if (p.name != border) continue;
        ++borders;
        if (p.rect.bottom() > kLetterHeight - 360)
            faults.push_back("the border would be cut off on Letter paper");
    }
    if (borders != sheets.Page()) faults.push_back("a sheet without its border");
    return faults;
}

const Birth kBirths[] = {
    // All four judgements find something; five planets share a house.
    {"Asha Rani", "16 08 1947 02 15 00 28N37 77E13 82E30 0 1 0", "16-Aug-1947", 0},
    // The most findings of Mangal Bad and Rin.
    {"Vikram", "20 07 1948 14 15 00 28N37 77E13 82E30 0 1 0", "20-Jul-1948", 0},
    // Six planets in one house.
    {"Meera", "31 08 1979 08 15 00 28N37 77E13 82E30 0 1 0", "31-Aug-1979", 0},
    // A southern birth with a long name, drawn in South Indian style.
    {"Venkatanarasimha Rajagopala Srinivasan K", "04 02 1990 23 40 00 33S52 151E13 150E00 0 1 0",
     "04-Feb-1990", 1},
};

} // namespace

TEST(PageLayoutTest, EveryPageOfHardBirthsReadsCleanly) {
    for (const auto& b : kBirths) {
        ReportFixture f(b.line);
        QTemporaryDir empty;
        QSettings defaults(empty.filePath("none.ini"), QSettings::IniFormat);
        ReadPrintSettings(f.s, defaults, TORMUNA_PROGRAM_DIR);
        f.s.Birth.Name = b.name;
        f.s.Horoscope.Person(0).DOB = b.dob;
        f.s.Horoscope.ChartingIndex = b.chartStyle;
        f.s.ChartStyle = b.chartStyle;
        for (ReportType type : {ReportType::Horoscope, ReportType::Annual, ReportType::Both}) {
            f.s.ChartStyle = b.chartStyle;
            const auto faults = LayoutFaults(f.s, type);
            std::string all;
            for (std::size_t i = 0; i < faults.size() && i < 12; ++i)
                all += "\n  " + faults[i];
            EXPECT_TRUE(faults.empty()) << b.name << ", report " << static_cast<int>(type) << ": "
                                        << faults.size() << " faults" << all;
        }
    }
}

// The short planet table beside the annual chart: names, signs, degrees and
// directions stay apart in their columns.
TEST(PageLayoutTest, TheShortPlanetTableKeepsItsColumnsApart) {
    for (const auto& b : kBirths) {
        ReportFixture f(b.line);
        SetTextStyle(f.s, "Sulekh");
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("table.pdf"));
        BoxPrinter sheet(printer);
        DrawShortPlanetTable(f.s, sheet, 1);
        sheet.EndDoc();
        ASSERT_GT(sheet.texts.size(), 40u);
        for (std::size_t i = 0; i < sheet.texts.size(); ++i)
            for (std::size_t j = i + 1; j < sheet.texts.size(); ++j)
                EXPECT_FALSE(Overlap(sheet.texts[i].ink, sheet.texts[j].ink))
                    << b.name << ": " << Where(sheet.texts[i]) << " and " << Where(sheet.texts[j]);
    }
}

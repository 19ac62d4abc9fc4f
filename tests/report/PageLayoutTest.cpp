// Every page of the horoscope, annual and combined reports of a few hard
// births, printed with the real fonts and the default border: no text may
// overlap another, leave the sheet, cross the border's inner rule or run
// into the footer.
#include "ReportFixture.h"

#include "common/Checked.h"
#include "output/SettingsStore.h"
#include "platform/surface/PainterSurface.h"
#include "rules/ZorvathChart.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QSettings>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

using namespace tormuna;
using tormuna::testing::ReportFixture;

namespace {

struct TextBox {
    int sheet;
    QRectF ink; // twips
    std::string text;
    QString drawn; // as the painter drew it
    std::string font;
    double points;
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
        const QString drawn = FontMapper::Current().Text(FontName(), text);
        QRectF ink = fm.tightBoundingRect(drawn);
        if (ink.isEmpty()) return; // blanks leave no ink
        ink.translate(Px(x), Px(y) + fm.ascent());
        texts.push_back({Page(),
                         QRectF(Twips(ink.left()), Twips(ink.top()), Twips(ink.width()), Twips(ink.height())),
                         std::string(text), drawn, FontName(), FontSize()});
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

// A typed text shortened to fit its line: a beginning of it and an ellipsis.
bool ShortenedFrom(const std::string& shown, const std::string& typed) {
    const std::string ellipsis = "\u2026";
    if (!shown.ends_with(ellipsis)) return false;
    return typed.starts_with(shown.substr(0, shown.size() - ellipsis.size()));
}

struct Birth {
    const char* name;
    const char* line;
    const char* dob; // as the horoscope form holds it
    Int16 chartStyle;
};

// One report printed to a PDF file, with where its ink landed.
struct Printed {
    QTemporaryDir dir;
    QRectF paper; // twips
    std::vector<TextBox> texts;
    std::vector<PictureBox> pictures;
    int sheets = 0;
    QString Pdf() const { return dir.filePath("report.pdf"); }
};

std::unique_ptr<Printed> PrintReport(Session& s, ReportType type,
                                     QPageSize::PageSizeId paper = QPageSize::A4) {
    PrepareReport(s, type, 2030, 1);
    auto out = std::make_unique<Printed>();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out->Pdf());
    printer.setPageSize(QPageSize(paper));
    BoxPrinter sheets(printer);
    BeginPrintJob(s.Print);
    PrintAllPages(s, sheets, s.Horoscope.Person(0).DOB);
    EndPrintJob(s.Print, sheets);
    out->paper = QRectF(0, 0, printer.pageLayout().fullRectPoints().width() * 20.0,
                        printer.pageLayout().fullRectPoints().height() * 20.0);
    out->texts = std::move(sheets.texts);
    out->pictures = std::move(sheets.pictures);
    out->sheets = sheets.Page();
    return out;
}

// What is wrong with the pages of one printed report; empty when nothing is.
std::vector<std::string> LayoutFaults(const Session& s, const Printed& sheets) {
    const QRectF& paper = sheets.paper;
    const double footerTop = s.Settings.FooterTop * 1440;
    const auto ownerLine = [&](const std::string& text) {
        for (int i = 1; i <= 3; ++i)
            if (text == s.Settings.FooterLines(i) || ShortenedFrom(text, s.Settings.FooterLines(i)))
                return true;
        return false;
    };
    const std::string border = std::filesystem::path(s.Settings.BorderFile).filename().string();
    std::vector<std::string> faults;
    const auto& t = sheets.texts;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!paper.contains(t[i].ink)) faults.push_back("off the sheet: " + Where(t[i]));
        const bool footer = t[i].text.rfind("Page -", 0) == 0 || ownerLine(t[i].text);
        for (const auto& p : sheets.pictures) {
            if (p.sheet != t[i].sheet || p.name != border) continue;
            const QRectF inner = p.rect.adjusted(kInnerRule, kInnerRule, -kInnerRule, -kInnerRule);
            if (t[i].ink.intersects(inner) && !inner.contains(t[i].ink))
                faults.push_back("across the border: " + Where(t[i]));
            // The footer stands below the border, clear of its ornaments.
            if (footer && Overlap(t[i].ink, p.rect)) faults.push_back("footer on the border: " + Where(t[i]));
        }
        if (!footer && t[i].ink.bottom() > footerTop) faults.push_back("into the footer: " + Where(t[i]));
        // Printers leave the bottom quarter inch of a sheet unprinted.
        if (footer && t[i].ink.bottom() > paper.bottom() - 360)
            faults.push_back("below the printable sheet: " + Where(t[i]));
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
    if (borders != sheets.sheets) faults.push_back("a sheet without its border");
    return faults;
}

std::string Listed(const std::vector<std::string>& faults) {
    std::string all = std::to_string(faults.size()) + " faults";
    for (std::size_t i = 0; i < faults.size() && i < 12; ++i)
        all += "\n  " + faults[i];
    return all;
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
        f.s.ChartStyle = ChartStyleFromIndex(b.chartStyle);
        for (ReportType type : {ReportType::Horoscope, ReportType::Annual, ReportType::Both}) {
            f.s.ChartStyle = ChartStyleFromIndex(b.chartStyle);
            const auto faults = LayoutFaults(f.s, *PrintReport(f.s, type));
            EXPECT_TRUE(faults.empty())
                << b.name << ", report " << static_cast<int>(type) << ": " << Listed(faults);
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

// The text poppler reads back from a PDF file.
QString PdfText(const QString& pdf) {
    QProcess reader;
    reader.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// Names and owner lines print as typed, in any script. One too long for its
// line is set smaller, then shortened with an ellipsis, and stays on the sheet.
TEST(PageLayoutTest, TypedNamesPrintAsTyped) {
    const std::string hindi = "रवि कुमार शर्मा";
    const std::string owner = "म शर्मा Jyotish Kendra";
    const std::string sixty = "José Müller-Größe de la Peña y Château-Thierry, Ærøskøbing Å";
    std::string twoHundred;
    while (twoHundred.size() < 200)
        twoHundred += "Venkatanarasimha Rajagopala ";
    twoHundred.resize(200);
    std::string longOwner;
    while (longOwner.size() < 200)
        longOwner += "Jyotish Kendra, 12 Main Road, ";
    longOwner.resize(200);
    const struct {
        std::string name;
        std::string owner;
        bool headingWhole;
        bool rowWhole;
    } cases[] = {
        {hindi, owner, true, true},
        {"José Müller-Größe", "Größe & Söhne, Köln", true, true},
        {sixty, owner, true, false},
        {twoHundred, longOwner, false, false},
    };
    ASSERT_EQ(QString::fromStdString(sixty).size(), 60);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportFixture f(kBirths[0].line);
        QTemporaryDir empty;
        QSettings defaults(empty.filePath("none.ini"), QSettings::IniFormat);
        ReadPrintSettings(f.s, defaults, TORMUNA_PROGRAM_DIR);
        f.s.Birth.Name = c.name;
        f.s.Settings.FooterLines(1) = c.owner;
        f.s.Horoscope.Person(0).DOB = kBirths[0].dob;
        const auto printed = PrintReport(f.s, ReportType::Horoscope);
        const auto faults = LayoutFaults(f.s, *printed);
        EXPECT_TRUE(faults.empty()) << Listed(faults);

        const auto shows = [](const TextBox& t, const std::string& typed, bool whole, double minPoints) {
            if (whole) return t.text == typed;
            return ShortenedFrom(t.text, typed) && t.points >= minPoints;
        };
        const double footerTop = f.s.Settings.FooterTop * 1440;
        int headings = 0, rows = 0, owners = 0;
        for (const auto& t : printed->texts) {
            if (t.ink.bottom() < 500) {
                ++headings;
                EXPECT_TRUE(shows(t, c.name, c.headingWhole, 8)) << Where(t);
            } else if (t.ink.top() < footerTop) {
                rows += shows(t, c.name, c.rowWhole, 6);
            } else {
                owners += shows(t, c.owner, c.owner.size() < 100, 6);
            }
            // The painter draws the text the page passed it, not a re-reading of its bytes.
            if (t.font != "Sulekh") {
                EXPECT_EQ(t.drawn, QString::fromStdString(t.text)) << Where(t);
            }
        }
        EXPECT_EQ(headings, printed->sheets);
        EXPECT_EQ(rows, 1);
        EXPECT_EQ(owners, printed->sheets);

        // Read back from the file as a reader of the PDF sees it. Readers
        // give Devanagari back in the order its glyphs stand (रिव for रवि),
        // so those texts are checked where they are drawn, above.
        const QString text = PdfText(printed->Pdf());
        ASSERT_FALSE(text.isEmpty());
        const auto readable = [](const std::string& typed) {
            const QString q = QString::fromStdString(typed);
            return std::none_of(q.begin(), q.end(),
                                [](QChar ch) { return ch.script() == QChar::Script_Devanagari; });
        };
        if (c.headingWhole && readable(c.name)) {
            EXPECT_EQ(text.count(QString::fromStdString(c.name)), printed->sheets + c.rowWhole);
        }
        if (c.owner.size() < 100 && readable(c.owner)) {
            EXPECT_EQ(text.count(QString::fromStdString(c.owner)), printed->sheets);
        }
    }
}

// Master Settings accepts margins and a footer top only as far as every page
// keeps its texts apart, inside the border and on the sheet.
TEST(PageLayoutTest, EveryPageReadsCleanlyAtTheLimitsOfThePrintSettings) {
    const PrintLimits l = PrintLimitsFor(QPageSize(QPageSize::A4).sizePoints().height() * 20.0);
    const struct {
        double left, top, footer;
    } corners[] = {
        {l.LeftMax, l.TopMax, l.FooterTopMin}, // the body lowest and widest, the footer highest
        {l.LeftMax, l.TopMax, l.FooterTopMax},
        {l.LeftMin, l.TopMin, l.FooterTopMax},
    };
    for (const auto& b : kBirths) {
        for (const auto& c : corners) {
            ReportFixture f(b.line);
            QTemporaryDir empty;
            QSettings defaults(empty.filePath("none.ini"), QSettings::IniFormat);
            ReadPrintSettings(f.s, defaults, TORMUNA_PROGRAM_DIR);
            f.s.Settings.LeftMargin = RoundToInt<Int16>(c.left * 1440, "margin");
            f.s.Settings.TopMargin = RoundToInt<Int16>(c.top * 1440, "margin");
            f.s.Settings.FooterTop = c.footer;
            f.s.Birth.Name = b.name;
            f.s.Horoscope.Person(0).DOB = b.dob;
            f.s.Horoscope.ChartingIndex = b.chartStyle;
            f.s.ChartStyle = ChartStyleFromIndex(b.chartStyle);
            const auto faults = LayoutFaults(f.s, *PrintReport(f.s, ReportType::Both));
            EXPECT_TRUE(faults.empty()) << b.name << " at left " << c.left << ", top " << c.top << ", footer "
                                        << c.footer << ": " << Listed(faults);
        }
    }
}

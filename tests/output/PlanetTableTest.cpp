#include "OutputFixture.h"

#include "output/PlanetTable.h"
#include "platform/surface/PainterSurface.h"

#include <QLineF>
#include <QPrinter>
#include <QRectF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tormuna;
using tormuna::testing::OutputFixture;

namespace {
void TableKeys(OutputFixture& f) {
    f.KeysAsTexts({"PLANET", "RASHI", "ANSH", "DIR", "PAD", "LORD", "SPASHT", "_RET", "_DIR"});
    // Stored with a trailing blank, as shipped.
    f.Dict("NAKSHATRA", "Nakshatra ", "नक्षत्र ");
    for (int i = 1; i <= 12; ++i)
        f.KeysAsTexts({f.s.Tables.SignKeys(i)});
    for (int i = 1; i <= 27; ++i)
        f.KeysAsTexts({f.s.Tables.NakshatraKeys(i)});
    for (int i = 1; i <= 13; ++i)
        f.KeysAsTexts({f.s.Tables.PlanetNameKeys(i)});
}
} // namespace

TEST(PlanetTableTest, RowsInTraditionalOrderWithTheirCellsAtTheColumnOffsets) {
    OutputFixture f;
    TableKeys(f);
    auto& c = f.s.Chart;
    c.BhavMadhya(1) = 359.99;
    for (int p = 2; p <= 13; ++p) {
        c.PlanetLong(p) = 10.0 * p;
        c.PlanetLong(p + 13) = 10.0 * p + 0.01; // direct
    }
    c.PlanetLong(6) = 13.3334;   // Jupiter
    c.PlanetLong(6 + 13) = 13.3; // retrograde
    c.PlanetLong(8 + 13) = 0;    // the Moon's row never shows a direction
    RecordingSurface canvas;
    DrawPlanetPositions(f.s, canvas, 1, false);

    const auto& heading = canvas.FindText("PLANET SPASHT");
    EXPECT_EQ(heading.y, 1008);
    EXPECT_TRUE(heading.bold);
    const double left = 1440, yHead = 1008 + 387, yRows = yHead + 310;

    // Headings in bold at the column offsets; the last one shortened in English.
    EXPECT_EQ(canvas.FindText("Nak. LORD").x, left + 7800);
    EXPECT_EQ(canvas.FindText("RASHI LORD").x, left + 6500);
    EXPECT_TRUE(canvas.FindText("ANSH").bold);

    auto texts = canvas.Texts();
    auto cell = [&](int row, int offset) -> std::string {
        for (const auto& op : texts)
            if (op.x == left + offset && op.y >= yRows + 300 * row && op.y < yRows + 300 * (row + 1) &&
                !op.bold)
                return op.text;
        return "<none>";
    };
    // Row 0 the ascendant at 359.99: Pisces, Revati, pada 4, no direction.
    EXPECT_EQ(cell(0, 0), "_LAGNA");
    EXPECT_EQ(cell(0, 3200), "_Meen");
    EXPECT_EQ(cell(0, 4200), "_Revati");
    EXPECT_EQ(cell(0, 5800), "4");
    EXPECT_EQ(cell(0, 1000), "");
    EXPECT_EQ(cell(0, 6500), "_GURU");
    EXPECT_EQ(cell(0, 7800), "_BUDHA");
    // Row 2 the Moon (traditional 3): no direction whatever its motion.
    EXPECT_EQ(cell(2, 0), "_CHANDRA");
    EXPECT_EQ(cell(2, 1000), "");
    // Row 5 Jupiter at 13.3334: nakshatra 2, pada 1, retrograde.
    EXPECT_EQ(cell(5, 0), "_GURU");
    EXPECT_EQ(cell(5, 4200), "_Bharni");
    EXPECT_EQ(cell(5, 5800), "1");
    EXPECT_EQ(cell(5, 1000), "_RET");
    EXPECT_EQ(cell(5, 2000), "13\x93"
                             "20\x93"
                             "00");
    // Row 3 Mars at 50: direct.
    EXPECT_EQ(cell(3, 1000), "_DIR");

    // Rules: the first vertical rule is still 2 wide, later ones 1; the frame closes at the bottom.
    auto lines = canvas.Lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].y, yHead);
    EXPECT_EQ(lines[0].x, 1300);
    EXPECT_EQ(lines[0].x2, 10300);
    EXPECT_EQ(lines[2].x, left - 150);
    EXPECT_EQ(lines[2].y, yRows - 300);
    EXPECT_EQ(lines[2].drawWidth, 2);
    EXPECT_EQ(lines[4].drawWidth, 1);
    const auto& last = lines.back();
    EXPECT_EQ(last.drawWidth, 2);
    EXPECT_EQ(last.y, canvas.CurrentY());
    EXPECT_EQ(lines[lines.size() - 3].y, 1400);
}

TEST(PlanetTableTest, HindiKeepsTheWholeNakshatraHeading) {
    OutputFixture f;
    TableKeys(f);
    f.s.Style.HindiOutput = true;
    RecordingSurface canvas;
    DrawPlanetPositions(f.s, canvas, 1, false);
    EXPECT_TRUE(canvas.HasText("नक्षत्र LORD"));
}

// The printer, keeping where the ink of every text and every rule lands.
class InkPrinter : public PrinterSurface {
public:
    using PrinterSurface::PrinterSurface;
    struct Text {
        QRectF ink;
        std::string text;
        double y; // where it was printed
    };
    std::vector<Text> texts;
    std::vector<std::pair<QLineF, double>> rules; // with the half of their width

    void Line(double x1, double y1, double x2, double y2) override {
        PrinterSurface::Line(x1, y1, x2, y2);
        rules.emplace_back(QLineF(x1, y1, x2, y2), DrawWidth() * kTwipsPerInch / 96.0 / 2);
    }

protected:
    void DrawText(double x, double y, std::string_view text) override {
        PrinterSurface::DrawText(x, y, text);
        const Ink ink = TextInk(text);
        if (ink.width > 0)
            texts.push_back({QRectF(x + ink.left, y + ink.top, ink.width, ink.height),
                             FontMapper::Current().Text(FontName(), text).toStdString(), y});
    }
};

// Devanagari in the print's face is taller than the 300-twip rows: its
// vowel signs above and below stay a visible gap off every rule, and the
// rules keep their places.
TEST(PlanetTableTest, EveryTextsInkStaysClearOfTheRules) {
    constexpr double kGap = 5;
    struct Case {
        bool hindi;
        const char* font;
    };
    for (const Case c : {Case{true, "Sulekh"}, Case{true, "FS Hindi"}, Case{false, "Sulekh"}}) {
        OutputFixture f;
        TableKeys(f);
        const auto hindi = [&](const std::string& key, const std::string& text) {
            f.dict->Execute("UPDATE \"Dictionary\" SET \"HIN\" = ? WHERE \"ID\" = ?",
                            {CodesToStoredHindi(UnicodeToCodes(text)), key});
        };
        // Signs above the letters (ि ं) in the heading row, below them (ु ू ्) in every row.
        hindi("DIR", "गति");
        hindi("RASHI", "राशि");
        hindi("ANSH", "अंश");
        hindi("NAKSHATRA", "नक्षत्र ");
        hindi("LORD", "स्वामी");
        const char* low[] = {"राहु", "केतु", "शुक्र", "यूरेनस", "नेपच्यून", "प्लूटो"};
        for (int p = 1; p <= 13; ++p)
            hindi(f.s.Tables.PlanetNameKeys(p), low[p % 6]);
        SetTextStyle(f.s, c.font);
        f.s.Style.HindiOutput = c.hindi;
        auto& chart = f.s.Chart;
        for (int p = 2; p <= 13; ++p)
            chart.PlanetLong(p) = 27.0 * p;

        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("table.pdf"));
        InkPrinter page(printer);
        DrawPlanetPositions(f.s, page, 1, true);
        ASSERT_TRUE(page.EndDoc());

        const std::string what = std::string(c.font) + (c.hindi ? " Hindi" : " English");
        // The heading's rules, then one under each row, 300 twips apart.
        const double yHead = 1008 + 387, yRows = yHead + 310;
        std::vector<double> across;
        for (const auto& [l, half] : page.rules)
            if (l.y1() == l.y2() && (across.empty() || across.back() != l.y1())) across.push_back(l.y1());
        ASSERT_EQ(across.size(), 15u) << what;
        EXPECT_EQ(across[0], yHead) << what;
        EXPECT_LE(across[1], yRows) << what;
        for (int r = 0; r < 13; ++r)
            EXPECT_LE(across[2 + r], yRows + 300 * r + 300) << what << " row " << r;
        EXPECT_EQ(across.back(), yRows + 3900) << what;

        ASSERT_GT(page.texts.size(), 13u * 7) << what;
        for (const auto& t : page.texts) {
            for (const auto& [l, half] : page.rules) {
                const QRectF rule = QRectF(l.p1(), l.p2()).normalized().adjusted(-half, -half, half, half);
                EXPECT_FALSE(t.ink.adjusted(-kGap, -kGap, kGap, kGap).intersects(rule))
                    << what << ": \"" << t.text << "\" ink " << t.ink.top() << " to " << t.ink.bottom()
                    << " at x " << t.ink.left() << " to " << t.ink.right() << ", rule " << l.x1() << ","
                    << l.y1() << " to " << l.x2() << "," << l.y2();
            }
        }
    }
}

// The longitude of a row is brought into [0, 360): 360, reached as it stands
// or by adding the ayanamsa for the tropical table, is 0 degrees of Aries;
// a hair below it is the end of Pisces.
TEST(PlanetTableTest, ARowReadsItsLongitudeOnOneCircle) {
    const std::string C = "\x93";
    struct Case {
        double lon;
        Int16 kind;
        double ayanamsa;
        std::string sign, degrees, nakshatra, pada;
    };
    const Case cases[] = {
        {0, 1, 0, "_Mesh", "00" + C + "00" + C + "00", "_Ashvini", "1"},
        {359.999, 1, 0, "_Meen", "29" + C + "59" + C + "56", "_Revati", "4"},
        {360, 1, 0, "_Mesh", "00" + C + "00" + C + "00", "_Ashvini", "1"},
        {350, 2, 10, "_Mesh", "00" + C + "00" + C + "00", "_Ashvini", "1"},
        {355, 2, 10, "_Mesh", "05" + C + "00" + C + "00", "_Ashvini", "2"},
        {-0.5, 1, 0, "_Meen", "29" + C + "30" + C + "00", "_Revati",
         "4"}, // no chart gives it; the row still reads it
    };
    for (const auto& c : cases) {
        OutputFixture f;
        TableKeys(f);
        f.KeysAsTexts({"SAYANBHAV"});
        f.s.Chart.BhavMadhya(1) = c.lon;
        f.s.Chart.PlanetLong(PlanetSlot::Ayanamsa) = c.ayanamsa;
        const PlanetRow row = PlanetTableRow(f.s, 1, c.kind);
        EXPECT_EQ(row.SignName, c.sign) << c.lon;
        EXPECT_EQ(row.Degrees, c.degrees) << c.lon;
        EXPECT_GE(row.Longitude, 0) << c.lon;
        EXPECT_LT(row.Longitude, 360) << c.lon;

        // The page's table shows the same row, and no message.
        RecordingSurface canvas;
        DrawPlanetPositions(f.s, canvas, c.kind, false);
        const double left = 1440, yRows = 1008 + 387 + 310;
        auto cell = [&](int offset) -> std::string {
            for (const auto& op : canvas.Texts())
                if (op.x == left + offset && op.y >= yRows && op.y < yRows + 300 && !op.bold) return op.text;
            return "<none>";
        };
        EXPECT_EQ(cell(3200), c.sign) << c.lon;
        EXPECT_EQ(cell(2000), c.degrees) << c.lon;
        EXPECT_EQ(cell(4200), c.nakshatra) << c.lon;
        EXPECT_EQ(cell(5800), c.pada) << c.lon;
        EXPECT_TRUE(f.prompt.Messages.empty()) << c.lon;
    }
}

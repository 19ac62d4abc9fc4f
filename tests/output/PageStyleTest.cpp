#include "InkCanvas.h"
#include "OutputFixture.h"

#include <cmath>

#include "output/Justify.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace tormuna;
using tormuna::testing::InkCanvas;
using tormuna::testing::Listed;
using tormuna::testing::OutputFixture;
using tormuna::testing::WordClashes;

TEST(PageStyleTest, SetTextStyleSetsTheWholeStyle) {
    ReportSession s;
    s.Print.Scale = 1.0;
    SetTextStyle(s, "FS Hindi");
    EXPECT_TRUE(s.Style.HindiOutput);
    EXPECT_EQ(s.Style.TextFont, "FS Hindi");
    EXPECT_EQ(s.Style.EngFont, "Arial");
    EXPECT_EQ(s.Style.TextFontSize, 14);
    EXPECT_EQ(s.Style.ChartFontSize, 10);
    EXPECT_EQ(s.Style.LineGap, 310);
    EXPECT_EQ(s.Style.ColonGlyph, "\x93");
    EXPECT_EQ(s.Style.DashGlyph, "\x94");
    EXPECT_EQ(s.Style.OpenParenGlyph, "\xBC");
    EXPECT_EQ(s.Style.CloseParenGlyph, "\xBD");
    EXPECT_EQ(s.Style.PlusGlyph, "\x8F");
}

TEST(PageStyleTest, WrapToRangeMovesOneStepEachWay) {
    struct {
        double x, want;
    } cases[] = {{13, 1}, {0, 12}, {-11, 1}, {25, 13}, {12, 12}, {1, 1}, {24, 12}};
    for (auto c : cases)
        EXPECT_EQ(WrapToRange(c.x, 12), c.want) << c.x;
}

// The recording surface measures 10 twips a byte a point: 60 a byte at 6 points.
TEST(PageStyleTest, FitTextShrinksThenShortensBetweenWholeLetters) {
    const struct {
        const char* text;
        double room;
        const char* shown;
        double points;
    } cases[] = {
        {"Asha", 1000, "Asha", 12},
        {"Asha Rani Sharma", 1200, "Asha Rani Sharma", 7.5},
        {"Asha Rani Sharma", 900, "Asha Rani Sh\u2026", 6},
        // No blank before the ellipsis.
        {"Asha Rani Sharma", 780, "Asha Rani\u2026", 6},
        // "क" alone would fit, but कु is one letter.
        {"रवि कुमार", 1000, "रवि\u2026", 6},
        {"रवि कुमार", 1500, "रवि कुमार", 6},
    };
    for (const auto& c : cases) {
        RecordingSurface obj;
        obj.SetFontSize(12);
        const std::string shown = FitText(obj, c.text, c.room, 6);
        EXPECT_EQ(shown, c.shown) << c.text << " in " << c.room;
        EXPECT_DOUBLE_EQ(obj.FontSize(), c.points) << c.text << " in " << c.room;
        EXPECT_LE(obj.TextWidth(shown), c.room) << c.text;
    }
}

TEST(PageStyleTest, TheScreenFrameHasHeadingAndOwnerLinesButNoPageNumber) {
    OutputFixture f;
    f.s.Birth.Name = "Asha";
    f.s.Settings.FooterLines(1) = "Owner";
    f.s.Settings.FooterLines(2) = "Street 1";
    f.s.Settings.FooterLines(3) = "555";
    RecordingSurface canvas;
    DrawPageFrame(f.s, canvas, false);

    const auto& heading = canvas.FindText("Asha");
    EXPECT_EQ(heading.x, std::nearbyint((11600 - 4 * 12 * 10) / 2.0));
    EXPECT_EQ(heading.y, 144);
    EXPECT_TRUE(heading.bold);
    EXPECT_EQ(heading.font, "Arial");
    EXPECT_EQ(heading.size, 12);

    const auto& owner = canvas.FindText("Owner");
    EXPECT_EQ(owner.y, 10.5 * 1440);
    EXPECT_EQ(owner.size, 9);
    EXPECT_FALSE(owner.bold);
    EXPECT_EQ(owner.x, (11600 - 5 * 9 * 10) / 2.0);
    EXPECT_EQ(canvas.FindText("Street 1").y, owner.y + 9 * 23);
    EXPECT_EQ(canvas.FindText("555").size, 7);
    for (const auto& op : canvas.Texts())
        EXPECT_EQ(op.text.rfind("Page -", 0), std::string::npos);
    EXPECT_FALSE(f.s.Print.PagePending);

    // Ready for the body.
    EXPECT_EQ(canvas.FontName(), "Sulekh");
    EXPECT_EQ(canvas.FontSize(), 14);
    EXPECT_FALSE(canvas.FontBold());
    EXPECT_EQ(canvas.CurrentY(), 1008);
}

TEST(PageStyleTest, ThePrintedFrameOpensThePageAndNumbersIt) {
    OutputFixture f;
    f.s.Print.PrintMode = PrintingMode::Report;
    f.s.Settings.FooterLines(1) = "Owner";
    RecordingSurface printer(true);
    printer.NewPage();
    printer.NewPage(); // page 3
    printer.ClearOps();
    DrawPageFrame(f.s, printer, true);

    auto texts = printer.Texts();
    const auto& opener = texts.front();
    EXPECT_EQ(opener.text, "");
    EXPECT_EQ(opener.x, 1100);
    EXPECT_EQ(opener.y, 1100);
    EXPECT_TRUE(printer.FontTransparent());

    const auto& number = printer.FindText("Page -3");
    EXPECT_EQ(f.s.Settings.FooterLines(0), "Page -3");
    // Measured in the 12-point heading font, printed in 10 points.
    EXPECT_EQ(number.x, 11600 - 7 * 12 * 10 - 500);
    EXPECT_EQ(number.y, 10.5 * 1440);
    EXPECT_EQ(number.size, 10);
    EXPECT_EQ(printer.FindText("Owner").y, number.y + 10 * 23);
    EXPECT_TRUE(f.s.Print.PagePending);
}

// Owner lines at their longest, fitted to the width of the border: the
// inks of the page number and the three lines keep a visible gap from
// each other in both scripts, printed and on screen, at the highest and
// lowest footer. Latin lines keep the frame's own spacing.
TEST(PageStyleTest, TheFooterLinesInksKeepApartInBothScripts) {
    const std::string hindi[] = {
        "श्री गणेश वास्तु एवं ज्योतिष परामर्श केंद्र, पंडित रामकृष्ण शुक्ल शास्त्री, सिद्धि विनायक ज्योतिष "
        "शोध संस्थान, प्रधान कार्यालय, गुरुग्राम तथा शाखा कार्यालय नई दिल्ली, पंजीकृत संस्था",
        "मकान संख्या १२३४, सेक्टर ३७, गुरुग्राम, हरियाणा १२२००१, भारत, निकट श्री दुर्गा मंदिर, पुराना "
        "रेलवे रोड, द्वितीय तल, कृष्णा कुंज",
        "दूरभाष: ०१२४-२३४५६७८, चलभाष: ९८७६५४३२१०, ईमेल: ज्योतिष@उदाहरण.भारत, समय: प्रातः ९ से सायं ७ "
        "बजे तक, रविवार अवकाश"};
    const std::string english[] = {
        "Shri Ganesh Vastu and Jyotish Consultancy Centre, Pandit Ramakrishna Shukla Shastri, Siddhi Vinayak "
        "Research Institute, Head Office, Gurugram",
        "House No. 1234, Sector 37, Gurugram, Haryana 122001, India, near Shri Durga Temple, Old Railway "
        "Road, "
        "Second Floor, Krishna Kunj Building",
        "Phone: 0124-2345678, Mobile: 9876543210, Mail: jyotish@example.in, Hours: 9 am to 7 pm, Sunday "
        "closed, by appointment only, please call"};
    for (bool inHindi : {true, false})
        for (PrintingMode mode : {PrintingMode::Report, PrintingMode::Screen})
            for (double footerTop : {10.0, 11.5})
                for (double dpi : {96.0, 300.0}) {
                    OutputFixture f;
                    f.s.Print.PrintMode = mode;
                    f.s.Settings.FooterTop = footerTop;
                    for (int i = 1; i <= 3; ++i)
                        f.s.Settings.FooterLines(i) = (inHindi ? hindi : english)[i - 1];
                    InkCanvas canvas(dpi);
                    DrawPageFrame(f.s, canvas, false);
                    const std::string what = std::string(inHindi ? "Hindi" : "English") +
                                             (mode == PrintingMode::Screen ? " on screen" : " printed") +
                                             ", footer at " + std::to_string(footerTop) + " in, " +
                                             std::to_string(dpi) + " dpi: ";
                    ASSERT_EQ(canvas.words.size(), mode == PrintingMode::Screen ? 3u : 4u) << what;
                    const auto clashes = WordClashes(canvas, kInkGap);
                    EXPECT_TRUE(clashes.empty()) << what << Listed(clashes);
                    if (inHindi) continue;
                    // Each Latin line one line of its font below the last.
                    double y = footerTop * 1440;
                    canvas.SetFontName("Arial");
                    canvas.SetFontBold(mode != PrintingMode::Screen);
                    for (std::size_t i = 0; i < canvas.words.size(); ++i) {
                        EXPECT_DOUBLE_EQ(canvas.words[i].y, y) << what << canvas.words[i].text;
                        const std::size_t owner = i + (mode == PrintingMode::Screen ? 1 : 0);
                        if (owner == 1) canvas.SetFontBold(false);
                        canvas.SetFontSize(owner == 0 ? 10 : owner == 1 ? 9 : 7);
                        (void)FitText(canvas, canvas.words[i].text, 11600 - 1000, 6);
                        y += canvas.TextHeight(canvas.words[i].text);
                    }
                }
}

TEST(PageStyleTest, TheBorderIsPaintedAtItsOwnSizeAndAFailedLoadKeepsTheLastOne) {
    OutputFixture f;
    f.s.Settings.BorderOn = true;
    f.s.Settings.BorderFile = std::string(TORMUNA_SOURCE_DIR) + "/no/such/border.wmf";
    RecordingSurface canvas;
    DrawPageFrame(f.s, canvas, false);
    for (const auto& op : canvas.Ops())
        EXPECT_NE(op.kind, DrawOp::Kind::Picture);

    f.s.Settings.BorderFile = (f.dir / "b.bmp").string();
    {
        QImage img(144, 96, QImage::Format_RGB32); // 1.5 x 1 inch at 96 dpi
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(QString::fromStdString(f.s.Settings.BorderFile)));
    }
    canvas.ClearOps();
    DrawPageFrame(f.s, canvas, false);
    ASSERT_EQ(canvas.Ops().front().kind, DrawOp::Kind::Picture);
    EXPECT_EQ(canvas.Ops().front().x, 500);
    EXPECT_EQ(canvas.Ops().front().y, 500);
    EXPECT_NEAR(canvas.Ops().front().x2, 2160, 1);
    EXPECT_NEAR(canvas.Ops().front().y2, 1440, 1);

    f.s.Settings.BorderFile = std::string(TORMUNA_SOURCE_DIR) + "/no/such/border.wmf";
    canvas.ClearOps();
    DrawPageFrame(f.s, canvas, false);
    EXPECT_EQ(canvas.Ops().front().kind, DrawOp::Kind::Picture);
}

TEST(PageStyleTest, PrintHeadingCentresOnePointLargerAndAdvances387Twips) {
    OutputFixture f;
    RecordingSurface canvas;
    canvas.SetFontSize(14);
    Int16 y = 2000;
    PrintHeading(f.s, "Heading", canvas, y);
    const auto& op = canvas.FindText("Heading");
    EXPECT_EQ(op.size, 15);
    EXPECT_TRUE(op.bold);
    EXPECT_TRUE(op.underline);
    EXPECT_EQ(op.y, 2000);
    EXPECT_EQ(op.x, (11600 - 7 * 15 * 10) / 2.0);
    EXPECT_EQ(y, 2387);
    EXPECT_EQ(canvas.CurrentY(), 2387);
    EXPECT_EQ(canvas.FontSize(), 14);
    EXPECT_FALSE(canvas.FontBold());
    EXPECT_FALSE(canvas.FontUnderline());
}

// With the recording metrics at 10 points every character is 100 twips wide.
struct JustifyCase {
    const char* text;
    int width;
    std::vector<std::tuple<std::string, double, double>> prints; // text, x, y
    double endY;
};

TEST(JustifyTest, ParagraphsBreakAndSpreadAsTheRulesSay) {
    const JustifyCase cases[] = {
        // Fits on one line: printed once, unjustified.
        {"ab cd", 1000, {{"ab cd", 100, 500}}, 500 + 310},
        // Two full lines and a last one: gaps get a blank plus the whole extra.
        {"aa bb cc dd ee",
         650,
         {{"aa ", 100, 500}, {"bb", 550, 500}, {"cc ", 100, 810}, {"dd", 550, 810}, {"ee", 100, 1120}},
         500 + 3 * 310},
        // The width test leaves out the separating blank, so a line may end a blank too wide.
        {"aa bb cc dd",
         700,
         {{"aa ", 100, 500}, {"bb ", 350, 500}, {"cc", 600, 500}, {"dd", 100, 810}},
         500 + 2 * 310},
        // A first word wider than the column is preceded by an empty line.
        {"abcdefgh ij", 500, {{"", 100, 500}, {"abcdefgh", 100, 810}, {"ij", 100, 1120}}, 500 + 3 * 310},
        // An empty text prints one empty line.
        {"", 500, {{"", 100, 500}}, 500 + 310},
        // Two blanks make an empty word that adds a further gap.
        {"a  b", 1000, {{"a  b", 100, 500}}, 500 + 310},
    };
    for (const auto& c : cases) {
        OutputFixture f;
        RecordingSurface canvas;
        canvas.SetFontSize(10);
        PrintJustifiedText(f.s, static_cast<Int16>(c.width), 100, 500, c.text, canvas);
        auto texts = canvas.Texts();
        ASSERT_EQ(texts.size(), c.prints.size()) << c.text;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, std::get<0>(c.prints[i])) << c.text << " #" << i;
            EXPECT_EQ(texts[i].x, std::get<1>(c.prints[i])) << c.text << " #" << i;
            EXPECT_EQ(texts[i].y, std::get<2>(c.prints[i])) << c.text << " #" << i;
        }
        EXPECT_EQ(canvas.CurrentY(), c.endY) << c.text;
    }
}

/*
 * Tests the rules layer's text lookups and its text-block printer against a fresh RulesFixture per
 * test. Predictions and grammar texts are looked up by key in the chosen output language, and
 * lookups that find no row post a message on the fixture's prompt unless they are silent.
 * PrintTextBlock and PrintTextBlockKeepFont draw on a RecordingSurface, which the tests inspect
 * for the heading, the indent, the line steps, the justification and the state each call leaves
 * behind.
 */
#include "RulesFixture.h"

#include "rules/RulesTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace tormuna;
using tormuna::testing::RulesFixture;

TEST(RulesTextsTest, PredictionsAreFoundByBlankFilledUpperCaseKeysInTheChosenLanguage) {
    RulesFixture f;
    f.Dict("UPAY", "Remedy", "mik;");
    f.DataRow("MANGAL5", "Mars in five.", "eaxy 5", "Feed the birds.", "mik; 5");
    f.DataRow("CHANDRA12", "Moon in twelve.", "panz 12", "Keep silver.", "pkanh");

    // The key is upper-cased before the lookup, so "mangal5" finds MANGAL5. The result joins three
    // parts with CRLF: the description, the UPAY dictionary caption and the remedy.
    EXPECT_EQ(GetPredictionText(f.s, "mangal5"), "Mars in five.\r\nRemedy\r\nFeed the birds.");
    EXPECT_EQ(GetPredictionText(f.s, "Chandra12"), "Moon in twelve.\r\nRemedy\r\nKeep silver.");
    f.s.Style.HindiOutput = true;
    // With HindiOutput set, the second text column of each row and of the dictionary entry is used
    // instead.
    EXPECT_EQ(GetPredictionText(f.s, "MANGAL5"), "eaxy 5\r\nmik;\r\nmik; 5");
    // Lookups that find their row post nothing.
    EXPECT_TRUE(f.prompt.Messages.empty());
}

TEST(RulesTextsTest, MissingRowsAreReportedWithTheKeyAsSoughtUnlessSilent) {
    struct Case {
        const char* key;
        const char* message;
    };
    // The message pads the upper-cased key with blanks to ten characters and never cuts it. GURU13
    // (6) gets four blanks, CHANDRA13 (9) gets one, SHUKRA1234 (10) gets none and KETU123456789
    // (13) stays whole.
    const Case cases[] = {
        {"guru13", "Not Found:GURU13    "},
        {"CHANDRA13", "Not Found:CHANDRA13 "},
        {"SHUKRA1234", "Not Found:SHUKRA1234"},
        {"ketu123456789", "Not Found:KETU123456789"},
    };
    for (const auto& c : cases) {
        RulesFixture f;
        EXPECT_EQ(GetPredictionText(f.s, c.key), "");
        EXPECT_EQ(GetGrammarText(f.s, c.key), "");
        // Each of the two non-silent misses adds exactly one message.
        ASSERT_EQ(f.prompt.Messages.size(), 2u) << c.key;
        EXPECT_EQ(f.prompt.Messages[0], c.message);
        EXPECT_EQ(f.prompt.Messages[1], c.message);
        EXPECT_EQ(GetPredictionText(f.s, c.key, true), "");
        EXPECT_EQ(GetGrammarText(f.s, c.key, true), "");
        // Passing true as the third argument still returns an empty string but adds no message.
        EXPECT_EQ(f.prompt.Messages.size(), 2u) << "silent lookups show nothing";
    }
}

TEST(RulesTextsTest, GrammarTextsFollowTheOutputLanguage) {
    RulesFixture f;
    f.GrammarRow("ZV7", "Seven", "lkr");
    f.GrammarRow("ZV17", "Seventeen", "l=g");
    // Grammar keys are upper-cased too, and the English column is used until HindiOutput is set.
    EXPECT_EQ(GetGrammarText(f.s, "zv7"), "Seven");
    f.s.Style.HindiOutput = true;
    EXPECT_EQ(GetGrammarText(f.s, "ZV17"), "l=g");
    EXPECT_EQ(GetGrammarText(f.s, "ZV7"), "lkr");
}

namespace {
// Twenty-five words of four letters: three lines at 15 points in 7150 twips.
std::string LongParagraph() {
    std::string t;
    for (int i = 0; i < 25; ++i)
        t += (i ? " w" : "w") + std::to_string(100 + i);
    return t;
}
} // namespace

TEST(RulesTextsTest, ATextBlockPrintsItsHeadingAndJustifiedParagraphsOnTheReportGrid) {
    RulesFixture f;
    f.s.Style.TextFontSize = 14;
    RecordingSurface canvas;
    canvas.SetCurrentY(2000);
    // The trailing CRLF makes a final, empty paragraph, and the double CRLF makes an empty one
    // between the two texts.
    PrintTextBlock(f.s, canvas, LongParagraph() + "\r\n\r\nshort\r\n", "Heading");

    const auto& heading = canvas.FindText("Heading");
    // With TextFontSize 14, the heading sits at the left margin 1440 on the starting Y, at 16
    // points, bold and underlined.
    EXPECT_EQ(heading.x, 1440);
    EXPECT_EQ(heading.y, 2000);
    EXPECT_EQ(heading.size, 16);
    EXPECT_TRUE(heading.bold);
    EXPECT_TRUE(heading.underline);

    // Lines of the body by their height; every piece of text is 15 points, plain.
    std::map<double, std::vector<DrawOp>> lines;
    for (const auto& op : canvas.Texts()) {
        if (op.text == "Heading") continue;
        EXPECT_EQ(op.size, 15) << op.text;
        EXPECT_FALSE(op.bold || op.underline) << op.text;
        lines[op.y].push_back(op);
    }
    // Three lines of the long paragraph, the empty one, "short" and the trailing empty one.
    ASSERT_EQ(lines.size(), 6u);
    // The body starts one 16-point line below the heading.
    const double first = 2000 + 16 * RecordingSurface::LineHeightPerPoint;
    double y = first;
    for (const auto& [lineY, ops] : lines) {
        EXPECT_EQ(lineY, y);
        // Body lines step 360 twips, and every line starts at the indent 1790.
        y += 360;
        EXPECT_EQ(ops.front().x, 1790);
    }
    // Full lines are spread to the column's right edge at 1790 + 7150.
    for (double fullY : {first, first + 360}) {
        const auto& last = lines[fullY].back();
        // The right edge is estimated at 150 twips per character of the last piece. It must land
        // within 10 twips of 8940 (1790 + 7150).
        const double right = last.x + last.text.size() * 150;
        EXPECT_LE(right, 1790 + 7150);
        EXPECT_GE(right, 1790 + 7150 - 10);
    }
    EXPECT_EQ(lines[first + 4 * 360].front().text, "short");
    EXPECT_EQ(lines[first + 5 * 360].front().text, "");

    // 620 below the last line's step, with the gap and the font back.
    EXPECT_EQ(canvas.CurrentY(), first + 5 * 360 + 360 + 620);
    EXPECT_EQ(f.s.Style.LineGap, 310);
    EXPECT_EQ(canvas.FontSize(), 14);
    EXPECT_FALSE(canvas.FontBold() || canvas.FontUnderline());
}

TEST(RulesTextsTest, TheKeepFontAndCompactFormsDifferOnlyWhereTheyShould) {
    struct Case {
        bool keepFont;
        bool compact;
        double headingSize, bodySize, x, step, endSize, finalSteps;
    };
    // Compact drops the heading and body one point each, pulls the indent to 1490, steps 310, and
    // ends one 310 gap after the last step instead of two. KeepFont leaves the body size as the
    // canvas font afterwards.
    const Case cases[] = {
        {true, false, 16, 15, 1790, 360, 15, 2},
        {false, true, 15, 14, 1490, 310, 14, 1},
        {true, true, 15, 14, 1490, 310, 14, 1},
    };
    for (const auto& c : cases) {
        RulesFixture f;
        RecordingSurface canvas;
        canvas.SetCurrentY(1000);
        const std::string text = "one\r\ntwo";
        if (c.keepFont)
            PrintTextBlockKeepFont(f.s, canvas, text, "H", c.compact);
        else
            PrintTextBlock(f.s, canvas, text, "H", c.compact);
        EXPECT_EQ(canvas.FindText("H").size, c.headingSize);
        const auto& one = canvas.FindText("one");
        const auto& two = canvas.FindText("two");
        EXPECT_EQ(one.size, c.bodySize);
        EXPECT_EQ(one.x, c.x);
        EXPECT_EQ(two.y - one.y, c.step);
        EXPECT_EQ(canvas.FontSize(), c.endSize);
        // For the first case this is two.y + 360 + 2 × 310 = two.y + 980.
        EXPECT_EQ(canvas.CurrentY(), two.y + c.step + c.finalSteps * 310);
        // LineGap is 310 again after every form.
        EXPECT_EQ(f.s.Style.LineGap, 310);
    }
}

TEST(RulesTextsTest, AnEmptyHeadingStillTakesItsLine) {
    RulesFixture f;
    RecordingSurface canvas;
    canvas.SetCurrentY(500);
    PrintTextBlockKeepFont(f.s, canvas, "body", "");
    // The empty heading is still drawn as an empty text at Y 500, so the body keeps its
    // one-heading-line offset.
    EXPECT_EQ(canvas.FindText("").y, 500);
    EXPECT_EQ(canvas.FindText("body").y, 500 + 16 * RecordingSurface::LineHeightPerPoint);
}

TEST(RulesTextsTest, ParagraphsEndAtCrLfAndAtABareLf) {
    RulesFixture f;
    RecordingSurface canvas;
    canvas.SetCurrentY(1000);
    PrintTextBlock(f.s, canvas, "one\r\ntwo\nthree", "H");
    const auto& one = canvas.FindText("one");
    const auto& two = canvas.FindText("two");
    const auto& three = canvas.FindText("three");
    EXPECT_EQ(two.y - one.y, 360);
    EXPECT_EQ(three.y - two.y, 360);
    EXPECT_EQ(three.x, one.x);
    // The bare LF ends a paragraph like CRLF does and never appears inside a drawn text.
    EXPECT_FALSE(canvas.HasText("two\nthree"));
}

// The shipped judgement descriptions and dictionary topics: each paragraph
// starts on a line of its own at the indent.
TEST(RulesTextsTest, TheShippedTopicsPrintParagraphByParagraph) {
    RulesFixture f;
    f.UseBuiltRulesFile();
    f.s.Style.HindiOutput = true;
    // There are 30 keys in all: MANGLIK, ZV27 to ZV29, and ZV1 to ZV26 added below.
    std::vector<std::string> keys{"MANGLIK", "ZV27", "ZV28", "ZV29"};
    for (int topic = 1; topic <= 26; ++topic)
        keys.push_back("ZV" + std::to_string(topic));
    for (const auto& key : keys) {
        const std::string text = GetGrammarText(f.s, key);
        std::vector<std::string> paragraphs;
        // The text is split on CRLF only. When no break remains, the last piece runs to the end of
        // the text.
        for (std::size_t from = 0;;) {
            const std::size_t brk = text.find("\r\n", from);
            paragraphs.push_back(
                text.substr(from, brk == std::string::npos ? std::string::npos : brk - from));
            if (brk == std::string::npos) break;
            from = brk + 2;
        }
        EXPECT_GE(paragraphs.size(), 2u) << key;

        RecordingSurface canvas;
        canvas.SetCurrentY(1000);
        PrintTextBlock(f.s, canvas, text, "H");
        for (const auto& paragraph : paragraphs) {
            // The first word runs up to the first blank, or is the whole paragraph when it has no
            // blank.
            const std::string first = paragraph.substr(0, paragraph.find(' '));
            const auto texts = canvas.Texts();
            const bool starts = std::any_of(texts.begin(), texts.end(), [&](const DrawOp& op) {
                // The rfind(first, 0) == 0 test checks that the drawn piece begins with the
                // paragraph's first word, at the indent.
                return op.x == 1790 && op.text.rfind(first, 0) == 0;
            });
            EXPECT_TRUE(starts) << key << ": a paragraph runs on from the one before";
        }
    }
}

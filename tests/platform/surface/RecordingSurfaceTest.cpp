#include "platform/surface/RecordingSurface.h"
#include "common/Error.h"

#include <gtest/gtest.h>

using namespace tormuna;

TEST(RecordingSurfaceTest, PrintWithLineEndMovesToTheLeftEdgeOneLineLower) {
    RecordingSurface s;
    s.SetFontSize(10);
    s.SetCurrentX(500);
    s.SetCurrentY(1000);
    s.Print("abc");
    EXPECT_EQ(s.CurrentX(), 0);
    EXPECT_EQ(s.CurrentY(), 1000 + 230);
    const auto& op = s.FindText("abc");
    EXPECT_EQ(op.x, 500);
    EXPECT_EQ(op.y, 1000);
    EXPECT_EQ(op.size, 10);
}

TEST(RecordingSurfaceTest, PrintWithoutLineEndStaysOnTheLine) {
    RecordingSurface s;
    s.SetFontSize(12);
    s.SetCurrentX(100);
    s.SetCurrentY(200);
    s.Print("ab", false);
    EXPECT_EQ(s.CurrentX(), 100 + 2 * 12 * 10);
    EXPECT_EQ(s.CurrentY(), 200);
}

TEST(RecordingSurfaceTest, AnEmptyTextStillTakesALine) {
    RecordingSurface s;
    s.SetFontSize(10);
    s.Print("");
    EXPECT_EQ(s.CurrentY(), 230);
}

TEST(RecordingSurfaceTest, RecordsTheFontAndLineWidthInForceAtEachCall) {
    RecordingSurface s;
    s.SetFontName("Sulekh");
    s.SetFontBold(true);
    s.SetDrawWidth(2);
    s.Line(1, 2, 3, 4);
    s.Print("x");
    auto lines = s.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].drawWidth, 2);
    EXPECT_EQ(lines[0].x2, 3);
    EXPECT_TRUE(s.FindText("x").bold);
    EXPECT_EQ(s.FindText("x").font, "Sulekh");
    EXPECT_THROW(s.FindText("y"), Error);
}

TEST(RecordingSurfaceTest, APrinterCountsItsPages) {
    RecordingSurface printer(true);
    EXPECT_EQ(printer.Page(), 1);
    printer.NewPage();
    EXPECT_EQ(printer.Page(), 2);
    EXPECT_TRUE(printer.IsPrinter());
}

/*
 * Draws a chart into a ChartWindow at 96 dots per inch and checks the window's size and pixels.
 * The chart is placed at a 1440-twip left margin, and a grab of the window must show the frame's
 * dark line near its left edge with the canvas colour around it.
 */
#include "OutputFixture.h"

#include "output/windows/ChartWindow.h"

#include <gtest/gtest.h>

using namespace tormuna;
using tormuna::testing::OutputFixture;

TEST(ChartWindowTest, AChartAtTheLeftMarginFillsTheWindow) {
    OutputFixture f;
    f.PlanetLabels();
    // Planets 1 to 10 get the signs in the list, in order, in division 1.
    int p = 1;
    for (int sign : {5, 5, 6, 4, 1, 9, 11, 2, 3, 9})
        f.s.Chart.VargaSign(p++, 1) = static_cast<Int16>(sign);
    f.s.Settings.LeftMargin = 1440;
    ChartWindow window(nullptr, 96);
    // At 96 dots per inch a pixel is 15 twips, so 4620 twips make 308 pixels.
    EXPECT_EQ(window.width(), 308); // 4620 twips
    EXPECT_EQ(window.height(), 294);
    auto& canvas = window.ChartCanvas();
    canvas.SetFontName("Arial");
    canvas.SetFontSize(10);
    DrawChart(f.s, canvas, 1, "Lagna Kundli", true, ChartPosition::Left);

    QImage shot = window.grab().toImage();
    // The chart's frame, 1440 twips on the page, shows 240 twips into the window.
    int ink = 0;
    // 240 twips is 16 pixels, so columns 14 to 18 straddle the frame; each of the 250 rows counts
    // once if any of those columns is dark, and more than 200 rows must.
    for (int y = 30; y < 280; ++y)
        for (int x = 14; x <= 18; ++x)
            if (qGray(shot.pixel(x, y)) < 100) {
                ++ink;
                break;
            }
    EXPECT_GT(ink, 200);
    // The canvas colour fills the rest.
    EXPECT_EQ(shot.pixelColor(5, 200), QColor(0xD7, 0xC8, 0x19));
}

#include "OutputFixture.h"

#include "output/ChartDrawer.h"
#include "platform/surface/PainterSurface.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tormuna;
using tormuna::testing::OutputFixture;

namespace {
constexpr double kDpi = 72;
int Dark(const QImage& img, double xTwips, double yTwips, double wTwips, double hTwips) {
    int n = 0;
    for (int y = int(yTwips * kDpi / 1440); y <= int((yTwips + hTwips) * kDpi / 1440); ++y)
        for (int x = int(xTwips * kDpi / 1440); x <= int((xTwips + wTwips) * kDpi / 1440); ++x)
            if (x >= 0 && y >= 0 && x < img.width() && y < img.height() && qGray(img.pixel(x, y)) < 160) ++n;
    return n;
}
} // namespace

TEST(ChartPdfTest, BothChartStylesPrintTheirLinesAndLabelsWhereExpected) {
    OutputFixture f;
    f.PlanetLabels();
    int p = 1;
    for (int sign : {1, 1, 2, 3, 4, 5, 6, 7, 8, 2})
        f.s.Chart.VargaSign(p++, 1) = static_cast<Int16>(sign);

    QTemporaryDir dir;
    QString pdf = dir.filePath("charts.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QSizeF(11600 / 1440.0, 16500 / 1440.0), QPageSize::Inch));
        PrinterSurface surface(printer);
        surface.SetFontName("Arial");
        surface.SetFontSize(14);
        surface.SetCurrentY(2000);
        DrawChart(f.s, surface, 1, "North", true, ChartPosition::Left);
        f.s.ChartStyle = ChartStyle::SouthIndian;
        DrawChart(f.s, surface, 1, "South", true, ChartPosition::Right);
        ASSERT_TRUE(surface.EndDoc());
    }
    QProcess ppm;
    ppm.start("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, dir.filePath("page")});
    ASSERT_TRUE(ppm.waitForFinished(30000));
    ASSERT_EQ(ppm.exitCode(), 0);
    QImage img(dir.filePath("page.png"));
    ASSERT_FALSE(img.isNull());

    QImage probe(8, 8, QImage::Format_RGB32);
    double titleHeight = 0;
    {
        ImageSurface measure(1000, 1000, 1440);
        measure.SetFontName("Arial");
        measure.SetFontSize(14);
        measure.SetFontBold(true);
        titleHeight = measure.TextHeight("North");
    }
    const double top = std::nearbyint(2000 + titleHeight);
    // North chart at the left margin: its top frame and the tie at the top middle.
    EXPECT_GT(Dark(img, 1440 + 500, top, 3000, 60), 20);
    EXPECT_GT(Dark(img, 1440 + 1980, top + 100, 40, 150), 0);
    // Nothing in the middle of house 1 but its labels; the house 1 labels print near their anchor.
    double ratio = 4000.0 / 6000;
    EXPECT_GT(Dark(img, 1440 + 2925 * ratio - 400, top + 1440 * ratio - 200, 800, 500), 5);
    // South chart at the right margin: the grid line at a quarter of its width.
    const double sx = 11600 - 1440 - 4000;
    EXPECT_GT(Dark(img, sx + 1000 - 40, top + 200, 80, 600), 5);
    // Aries (row 0, column 1) holds the ascendant and the Sun.
    EXPECT_GT(Dark(img, sx + 1000 + 200, top + 300, 600, 400), 5);
    // Between the two charts the page stays white.
    EXPECT_EQ(Dark(img, 1440 + 4200, top, 11600 - 2 * 1440 - 2 * 4000 - 400, 4000), 0);
}

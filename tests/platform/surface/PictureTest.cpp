#include "platform/surface/PictureLoader.h"
#include "common/Error.h"
#include "platform/surface/WmfPicture.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <fstream>

#include <gtest/gtest.h>

using namespace tormuna;

namespace {
QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

QColor At(const QImage& img, int x, int y) { return img.pixelColor(x, y); }
} // namespace

TEST(PictureTest, AWrittenMetafileReadsBackWithItsSizeAndShapes) {
    App();
    WmfWriter w(1440, 720, 1440); // one inch by half an inch
    w.Pen(0, 0);
    w.Brush(0x0000FF); // red in COLORREF order
    w.Polygon({{0, 0}, {720, 0}, {720, 720}, {0, 720}});
    auto bytes = w.Finish();
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    ASSERT_TRUE(IsWmf(data));
    auto pic = LoadWmf("box.wmf", data);
    EXPECT_DOUBLE_EQ(pic->WidthTwips(), 1440);
    EXPECT_DOUBLE_EQ(pic->HeightTwips(), 720);

    QImage img(200, 100, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    pic->Paint(p, QRectF(0, 0, 200, 100));
    p.end();
    EXPECT_EQ(At(img, 50, 50), QColor(255, 0, 0));
    EXPECT_EQ(At(img, 150, 50), QColor(Qt::white));
}

TEST(PictureTest, ATruncatedMetafileIsAnErrorNotACrash) {
    WmfWriter w(100, 100, 1440);
    w.Polygon({{0, 0}, {50, 0}, {50, 50}});
    auto bytes = w.Finish();
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size() - 12));
    EXPECT_THROW(LoadWmf("cut.wmf", data), Error);
}

TEST(PictureTest, LoadsRasterFilesAndRefusesOthers) {
    App();
    QTemporaryDir dir;
    QImage img(96, 48, QImage::Format_RGB32);
    img.fill(Qt::blue);
    img.setDotsPerMeterX(3780); // 96 dpi
    img.setDotsPerMeterY(3780);
    for (const char* ext : {"bmp", "jpg", "png"}) {
        std::string path = dir.filePath(QString("b.") + ext).toStdString();
        ASSERT_TRUE(img.save(QString::fromStdString(path)));
        auto pic = LoadPicture(path);
        EXPECT_NEAR(pic->WidthTwips(), 1440, 1) << ext;
        EXPECT_NEAR(pic->HeightTwips(), 720, 1) << ext;
    }
    std::string text = dir.filePath("note.wmf").toStdString();
    std::ofstream(text) << "not a picture";
    EXPECT_THROW(LoadPicture(text), Error);
    EXPECT_THROW(LoadPicture(dir.filePath("missing.gif").toStdString()), Error);
}

// Painted at (500, 500) it ends at x 11,100 and y 15,000: above the default
// footer at 15,120 and inside A4 and Letter.
TEST(PictureTest, TheDefaultBorderFramesThePageAboveTheFooter) {
    App();
    auto pic = LoadPicture(std::string(TORMUNA_PROGRAM_DIR) + "/Images/ZV.wmf");
    EXPECT_NEAR(pic->WidthTwips(), 10600, 1);
    EXPECT_NEAR(pic->HeightTwips(), 14500, 1);
    QImage img(530, 725, QImage::Format_ARGB32); // 72 dpi
    img.fill(Qt::white);
    QPainter p(&img);
    pic->Paint(p, QRectF(0, 0, img.width(), img.height()));
    p.end();
    EXPECT_NE(At(img, 1, 300), QColor(Qt::white));   // the outer band
    EXPECT_NE(At(img, 300, 723), QColor(Qt::white)); // the bottom band
    EXPECT_EQ(At(img, 265, 362), QColor(Qt::white)); // the page's middle
}

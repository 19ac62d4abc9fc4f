/*
 * Tests the picture loaders. Metafiles are built in memory, either record by record through RawWmf
 * or by WmfWriter, then loaded with LoadWmf; raster and metafile files on disk go through
 * LoadPicture. Each loaded picture is painted into a white image through QPainter and checked by
 * the colour of single pixels or by its size in twips. Truncated, oversized and non-picture input
 * is expected to throw Error rather than load.
 */
#include "QtFiles.h"
#include "common/Error.h"
#include "platform/surface/PictureLoader.h"
#include "platform/surface/WmfPicture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <fstream>

#include <gtest/gtest.h>

using namespace tormuna;
using tormuna::testing::WriteBytes;

namespace {
QColor At(const QImage& img, int x, int y) {
    return img.pixelColor(x, y);
}

// A metafile of the given records after a plain header and a 100 x 100
// window: each record is its function and its 16-bit parameters.
struct Record {
    std::uint16_t function;
    std::vector<std::uint16_t> params;
};
// Each record is written little-endian: a 32-bit size in 16-bit words, low word first, then the
// function and its parameters. The closing record with function 0 ends the metafile.
QByteArray RawWmf(const std::vector<Record>& records) {
    QByteArray out;
    auto put16 = [&](std::uint16_t v) {
        out.append(static_cast<char>(v & 0xFF));
        out.append(static_cast<char>(v >> 8));
    };
    auto record = [&](const Record& r) {
        // The size counts the two size words and the function word, plus one per parameter;
        // Select(0) gives 3 + 1 = 4 words, 8 bytes.
        const auto words = static_cast<std::uint32_t>(3 + r.params.size());
        put16(static_cast<std::uint16_t>(words & 0xFFFF));
        put16(static_cast<std::uint16_t>(words >> 16));
        put16(r.function);
        for (auto p : r.params)
            put16(p);
    };
    for (std::uint16_t w : {1, 9, 0x0300, 0, 0, 0, 0, 0, 0})
        put16(w);
    record({0x020C, {100, 100}}); // window extent
    for (const auto& r : records)
        record(r);
    record({0x0000, {}});
    return out;
}
Record Brush(std::uint32_t rgb) {
    // The colour is split into its low and high 16-bit words. Blue 0xFF0000 gives 0x0000 then
    // 0x00FF, and it paints as QColor(0, 0, 255) below.
    return {0x02FC, {0, static_cast<std::uint16_t>(rgb & 0xFFFF), static_cast<std::uint16_t>(rgb >> 16), 0}};
}
Record NullPen() {
    return {0x02FA, {5, 0, 0, 0, 0}};
}
Record Select(std::uint16_t slot) {
    return {0x012D, {slot}};
}
Record Delete(std::uint16_t slot) {
    return {0x01F0, {slot}};
}
Record Rectangle(std::uint16_t left, std::uint16_t top, std::uint16_t right, std::uint16_t bottom) {
    // The parameters are stored in reverse, bottom first. The line records below likewise take y
    // before x.
    return {0x041B, {bottom, right, top, left}};
}

// The 100 x 100 image matches RawWmf's window extent, so one metafile unit lands on one pixel.
QImage Painted(const std::shared_ptr<QtPicture>& pic) {
    QImage img(100, 100, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    pic->Paint(p, QRectF(0, 0, 100, 100));
    p.end();
    return img;
}
} // namespace

TEST(PictureTest, ANewObjectTakesTheLowestFreeSlot) {
    // Red, green and blue brushes in slots 0, 1, 2; slots 0 and 1 freed in
    // that order; yellow then takes 0 and magenta 1.
    const QByteArray data =
        RawWmf({NullPen(), Select(0), Delete(0), Brush(0x0000FF), Brush(0x00FF00), Brush(0xFF0000), Delete(0),
                Delete(1), Brush(0x00FFFF), Brush(0xFF00FF), Select(1), Rectangle(0, 0, 50, 100), Select(2),
                Rectangle(50, 0, 100, 100), Select(0), Rectangle(20, 40, 30, 60)});
    // The NullPen is put in slot 0 and deleted, so the red, green and blue brushes take 0, 1 and
    // 2. Freeing 0 and 1 lets yellow take 0 and magenta 1. Slot 1 then paints the left half, slot
    // 2 the right half, and slot 0 the box at x 20 to 30, y 40 to 60. Any other reuse order would
    // swap these colours.
    const QImage img = Painted(LoadWmf("slots.wmf", data));
    EXPECT_EQ(At(img, 10, 10), QColor(255, 0, 255));
    EXPECT_EQ(At(img, 75, 50), QColor(0, 0, 255));
    EXPECT_EQ(At(img, 25, 50), QColor(255, 255, 0));
}

TEST(PictureTest, LineRecordsDrawFromPointToPoint) {
    const Record pen{0x02FA, {0, 3, 0, 0, 0}}; // solid black, 3 units wide
    // {10, 90} is y 10, x 90. The path runs down x 90, then along y 90 back to x 10, then moves to
    // (10, 10) and draws to x 50.
    const Record moveTo90_10{0x0214, {10, 90}}, lineTo90_90{0x0213, {90, 90}}, lineTo10_90{0x0213, {90, 10}};
    const Record moveTo10_10{0x0214, {10, 10}}, lineTo50_10{0x0213, {10, 50}};
    // Two segments joined at (90, 90), then a move and one more segment.
    const QByteArray data =
        RawWmf({pen, Select(0), moveTo90_10, lineTo90_90, lineTo10_90, moveTo10_10, lineTo50_10});
    const QImage img = Painted(LoadWmf("lines.wmf", data));
    EXPECT_EQ(At(img, 90, 50), QColor(Qt::black)); // down the right side
    EXPECT_EQ(At(img, 50, 90), QColor(Qt::black)); // along the bottom
    EXPECT_EQ(At(img, 30, 10), QColor(Qt::black)); // after the move
    EXPECT_EQ(At(img, 70, 10), QColor(Qt::white)); // the move draws nothing
    EXPECT_EQ(At(img, 10, 70), QColor(Qt::white));
}

TEST(PictureTest, AMetafileBeyondTheSizeLimitIsRefusedWithItsSize) {
    // 100,000 pens are still a metafile that loads.
    std::vector<Record> pens(100000, Record{0x02FA, {0, 1, 0, 0, 0}});
    // Each pen record is 8 words, or 16 bytes. All of them together stay under MaxWmfBytes.
    EXPECT_NO_THROW(LoadWmf("pens.wmf", RawWmf(pens)));

    // One more mode record than MaxWmfBytes / 8 is enough, because the header and the closing
    // record add further bytes beyond that.
    const std::vector<Record> modes((MaxWmfBytes / 8) + 1, Record{0x0102, {1}}); // 8 bytes each
    const QByteArray big = RawWmf(modes);
    ASSERT_GT(big.size(), MaxWmfBytes);
    try {
        LoadWmf("huge.wmf", big);
        ADD_FAILURE() << "a metafile of " << big.size() << " bytes was read";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("\"huge.wmf\" is too large for a border picture: 4.0 MB"),
                  std::string::npos)
            << e.what();
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.wmf");
    ASSERT_TRUE(WriteBytes(path, big));
    // LoadPicture applies the same limit to a file read from disk.
    EXPECT_THROW(LoadPicture(path.toStdString()), Error);
}

TEST(PictureTest, AWrittenMetafileReadsBackWithItsSizeAndShapes) {
    // The arguments are width and height in units, then units per inch. At 1,440 units per inch
    // the picture is 1,440 by 720 twips.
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
    // The square covers x 0 to 720 of 1,440, the left half. Painted 200 pixels wide, it fills
    // pixels 0 to 99, so x 50 is red and x 150 is white.
    EXPECT_EQ(At(img, 50, 50), QColor(255, 0, 0));
    EXPECT_EQ(At(img, 150, 50), QColor(Qt::white));
}

TEST(PictureTest, ATruncatedMetafileIsAnErrorNotACrash) {
    WmfWriter w(100, 100, 1440);
    w.Polygon({{0, 0}, {50, 0}, {50, 50}});
    auto bytes = w.Finish();
    // Cutting 12 bytes off the end breaks the last records in the middle.
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size() - 12));
    EXPECT_THROW(LoadWmf("cut.wmf", data), Error);
}

TEST(PictureTest, LoadsRasterFilesAndRefusesOthers) {
    QTemporaryDir dir;
    QImage img(96, 48, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // 3,780 dots per metre is about 96 dpi. At that density 96 pixels measure one inch (1,440
    // twips) and 48 pixels half an inch.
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
    // A name ending in .wmf is not enough: text content still throws.
    std::ofstream(text) << "not a picture";
    EXPECT_THROW(LoadPicture(text), Error);
    EXPECT_THROW(LoadPicture(dir.filePath("missing.gif").toStdString()), Error);
}

// Painted at (500, 500) it ends at x 11,100 and y 15,000: above the default
// footer at 15,120 and inside A4 and Letter.
TEST(PictureTest, TheDefaultBorderFramesThePageAboveTheFooter) {
    auto pic = LoadPicture(std::string(TORMUNA_PROGRAM_DIR) + "/Images/ZV.wmf");
    EXPECT_NEAR(pic->WidthTwips(), 10600, 1);
    EXPECT_NEAR(pic->HeightTwips(), 14500, 1);
    // At 72 dpi a pixel is 20 twips, so the picture's 10,600 by 14,500 twips fill exactly 530 by
    // 725 pixels.
    QImage img(530, 725, QImage::Format_ARGB32); // 72 dpi
    img.fill(Qt::white);
    QPainter p(&img);
    pic->Paint(p, QRectF(0, 0, img.width(), img.height()));
    p.end();
    EXPECT_NE(At(img, 1, 300), QColor(Qt::white));   // the outer band
    EXPECT_NE(At(img, 300, 723), QColor(Qt::white)); // the bottom band
    EXPECT_EQ(At(img, 265, 362), QColor(Qt::white)); // the page's middle
}

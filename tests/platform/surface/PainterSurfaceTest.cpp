#include "platform/surface/PainterSurface.h"
#include "EnvironmentVariable.h"
#include "FullDisk.h"
#include "Pictures.h"
#include "QtFiles.h"
#include "common/Error.h"
#include "platform/files/ScratchSweep.h"
#include "platform/hindi/HindiCodec.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace tormuna;
using tormuna::testing::EnvironmentVariable;
using tormuna::testing::InkBounds;
using tormuna::testing::PdfPicture;
using tormuna::testing::WriteBytes;

namespace {
// Pixels that are not the background inside a rectangle given in twips.
int InkIn(const QImage& img, double dpi, double x, double y, double w, double h) {
    int count = 0;
    int x0 = static_cast<int>(x * dpi / 1440), y0 = static_cast<int>(y * dpi / 1440);
    int x1 = static_cast<int>((x + w) * dpi / 1440), y1 = static_cast<int>((y + h) * dpi / 1440);
    for (int py = std::max(0, y0); py < std::min(img.height(), y1); ++py)
        for (int px = std::max(0, x0); px < std::min(img.width(), x1); ++px)
            if (qGray(img.pixel(px, py)) < 128) ++count;
    return count;
}
// Prints pages of text to a PDF; the message of the failure, empty for none.
std::string PrintPages(QPrinter& printer, int pages) {
    try {
        PrinterSurface surface(printer);
        for (int p = 1; p <= pages; ++p) {
            if (p > 1) surface.NewPage();
            for (int line = 0; line < 40; ++line) {
                surface.SetCurrentX(1100);
                surface.SetCurrentY(1100 + line * 300);
                surface.Print("page " + std::to_string(p) + " line " + std::to_string(line) +
                              std::string(60, 'x'));
            }
        }
        surface.EndDoc();
    } catch (const Error& e) {
        return e.what();
    }
    return {};
}

std::string Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(unreadable)");
}

} // namespace

TEST(PainterSurfaceTest, TextIsDrawnWhereThePrintPositionSays) {
    ImageSurface canvas(11600, 16500, 96);
    canvas.SetFontName("Arial");
    canvas.SetFontSize(12);
    canvas.SetCurrentX(1440);
    canvas.SetCurrentY(1440);
    double w = canvas.TextWidth("Tormuna");
    double h = canvas.TextHeight("Tormuna");
    canvas.Print("Tormuna");
    const QImage& img = canvas.Image();
    EXPECT_GT(InkIn(img, 96, 1440, 1440, w, h), 20);
    EXPECT_EQ(InkIn(img, 96, 1440 + w + 200, 1440, 2000, h), 0);
    EXPECT_EQ(InkIn(img, 96, 0, 0, 11600, 1300), 0);
    // Twelve points are 240 twips; a line is a little more.
    EXPECT_GT(h, 240);
    EXPECT_LT(h, 360);
    EXPECT_NEAR(canvas.CurrentY(), 1440 + h, 1e-9);
}

TEST(PainterSurfaceTest, HindiFontCodesAreDrawnAsDevanagari) {
    ImageSurface canvas(11600, 3000, 96);
    canvas.SetFontName("Sulekh");
    canvas.SetFontSize(14);
    const std::string codes = "vkidh dq.Myh"; // आपकी कुण्डली
    double w = canvas.TextWidth(codes);
    canvas.SetCurrentX(1000);
    canvas.SetCurrentY(1000);
    canvas.Print(codes);
    // Drawn in Devanagari it is narrower than the twelve Latin letters of its codes.
    ImageSurface latin(11600, 3000, 96);
    latin.SetFontName("Arial");
    latin.SetFontSize(14);
    EXPECT_LT(w, latin.TextWidth(codes));
    EXPECT_GT(InkIn(canvas.Image(), 96, 1000, 1000, w, canvas.TextHeight(codes)), 30);
    EXPECT_EQ(InkIn(canvas.Image(), 96, 1000 + w + 100, 900, 3000, 600), 0);
}

// The ink a text is measured to leave is the ink the page shows: the
// Devanagari vowel signs above and below the line included, in a PDF as a
// reader renders it and on a canvas.
TEST(PainterSurfaceTest, TheInkOfATextIsWhereThePageShowsIt) {
    // The Hindi fonts' texts are stored in their codes.
    const struct {
        const char* font;
        double points;
        bool bold;
        const char* shows;
    } cases[] = {
        {"Sulekh", 12, false, "केतु"}, // े above, ु below
        {"Sulekh", 12, true, " गुरु शनि"},
        {"Sulekh", 11, false, " चंद्र केतु"},
        {"Arial", 12, true, "राम कुमार"}, // typed, in a Latin font
        {"Arial", 10, false, "Page -2 Ag"},
        // Both scripts, a sign the Devanagari family lacks, a half form.
        {"Arial", 12, false, "Ram राम ©"},
        {"Arial", 11, true, "क्\u200dष 12, Ram"},
    };
    const auto print = [&](Surface& surface, std::vector<QRectF>& measured) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const auto& c = cases[i];
            const std::string text = IsHindiCodeFont(c.font) ? UnicodeToCodes(c.shows) : c.shows;
            surface.SetFontName(c.font);
            surface.SetFontSize(c.points);
            surface.SetFontBold(c.bold);
            const double x = 1000, y = 1000 + 800 * static_cast<double>(i);
            const Surface::Ink ink = surface.TextInk(text);
            measured.emplace_back(x + ink.left, y + ink.top, ink.width, ink.height);
            surface.SetCurrentX(x);
            surface.SetCurrentY(y);
            surface.Print(text);
        }
    };

    // The PDF, rendered at 2,400 dpi: the measure is the glyphs' own box, to
    // a pixel of the rendering and a twip of the printer's layout.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("ink.pdf");
    std::vector<QRectF> measured;
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QSizeF(11600 / 1440.0, 16500 / 1440.0), QPageSize::Inch));
        PrinterSurface surface(printer);
        print(surface, measured);
        ASSERT_TRUE(surface.EndDoc());
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const QRectF m = measured[i];
        const PdfPicture shown(pdf, 1, 2400, m.adjusted(-400, -400, 400, 400));
        ASSERT_FALSE(shown.image.isNull());
        const QRectF ink = shown.Twips(InkBounds(shown.image));
        SCOPED_TRACE(cases[i].shows);
        EXPECT_NEAR(ink.left(), m.left(), 1.5);
        EXPECT_NEAR(ink.top(), m.top(), 1.5);
        EXPECT_NEAR(ink.right(), m.right(), 1.5);
        EXPECT_NEAR(ink.bottom(), m.bottom(), 1.5);
    }

    // A canvas of the screen: every inked pixel within the measure, give
    // or take the pixel that hinting moves an edge by and the one it blurs into.
    ImageSurface canvas(11600, 7500, 96);
    std::vector<QRectF> onCanvas;
    print(canvas, onCanvas);
    const double pixel = 1440.0 / 96;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const QRectF m = onCanvas[i];
        const QRect around(
            static_cast<int>((m.left() - 400) / pixel), static_cast<int>((m.top() - 400) / pixel),
            static_cast<int>((m.width() + 800) / pixel), static_cast<int>((m.height() + 800) / pixel));
        const QRect shown = InkBounds(canvas.Image().copy(around)).translated(around.topLeft());
        const QRectF ink(shown.left() * pixel, shown.top() * pixel, shown.width() * pixel,
                         shown.height() * pixel);
        SCOPED_TRACE(cases[i].shows);
        EXPECT_TRUE(m.adjusted(-2 * pixel, -2 * pixel, 2 * pixel, 2 * pixel).contains(ink))
            << "ink " << ink.left() << "," << ink.top() << " to " << ink.right() << "," << ink.bottom()
            << " measured " << m.left() << "," << m.top() << " to " << m.right() << "," << m.bottom();
    }
}

// A text's width is how far its printing moves on: words printed one after
// another, each where the last one's width ends, land where the whole line
// puts them, in both scripts and across them.
TEST(PainterSurfaceTest, WordsPrintedOneAfterAnotherLandWhereTheWholeLinePutsThem) {
    const struct {
        const char* font;
        std::vector<std::string> words;
    } cases[] = {
        {"Arial", {"Ram ", "राम ", "क्\u200dष 12, ", "Ram ", "कुमार © ", "Ram"}},
        {"Arial Narrow", {"राम", "Ram ", "सत्\u200cय। ", "Kumar"}},
    };
    const double dpi = 600, pixel = 1440 / dpi;
    for (const auto& c : cases)
        for (bool bold : {false, true}) {
            std::string line;
            for (const std::string& word : c.words)
                line += word;
            SCOPED_TRACE(std::string(c.font) + (bold ? " bold " : " ") + line);
            ImageSurface canvas(8000, 1400, dpi);
            canvas.SetFontName(c.font);
            canvas.SetFontSize(12);
            canvas.SetFontBold(bold);
            canvas.SetCurrentX(200);
            canvas.SetCurrentY(100);
            canvas.Print(line);
            canvas.SetCurrentX(200);
            canvas.SetCurrentY(800);
            for (const std::string& word : c.words)
                canvas.Print(word, false);
            EXPECT_NEAR(canvas.CurrentX(), 200 + canvas.TextWidth(line), 0.5);
            const QImage& image = canvas.Image();
            const int half = static_cast<int>(700 / pixel);
            const QRect whole = InkBounds(image.copy(0, 0, image.width(), half));
            const QRect words = InkBounds(image.copy(0, half, image.width(), image.height() - half));
            EXPECT_NEAR(words.left(), whole.left(), 1);
            EXPECT_NEAR(words.right(), whole.right(), 1);
        }
}

TEST(PainterSurfaceTest, MeasurementsDoNotDependOnTheResolution) {
    ImageSurface low(11600, 16500, 96), high(11600, 16500, 300);
    for (auto* c : {&low, &high}) {
        c->SetFontName("Arial");
        c->SetFontSize(14);
    }
    EXPECT_NEAR(low.TextWidth("Lagna Kundli"), high.TextWidth("Lagna Kundli"), 60);
}

// A text measured again, after other fonts, measures as in a surface that
// never measured anything: in its own font, size and weight.
TEST(PainterSurfaceTest, ATextMeasuredAgainMeasuresInTheFontInForce) {
    const struct {
        const char* font;
        double points;
        bool bold;
        const char* text;
    } cases[] = {
        {"Arial", 10, false, "vkidh dq.Myh"}, {"Arial", 12, false, "vkidh dq.Myh"},
        {"Arial", 10, true, "vkidh dq.Myh"},  {"Sulekh", 10, false, "vkidh dq.Myh"},
        {"Sulekh", 12, true, "vkidh dq.Myh"}, {"Arial Narrow", 10, false, "vkidh dq.Myh"},
        {"Arial", 10, false, "Lagna"},
    };
    const auto measure = [](Surface& surface, const auto& c) {
        surface.SetFontName(c.font);
        surface.SetFontSize(c.points);
        surface.SetFontBold(c.bold);
        const Surface::Ink ink = surface.TextInk(c.text);
        return std::vector<double>{
            surface.TextWidth(c.text), surface.TextHeight(c.text), ink.left, ink.top, ink.width, ink.height};
    };
    ImageSurface shared(11600, 3000, 96);
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases) {
            ImageSurface fresh(11600, 3000, 96);
            SCOPED_TRACE(std::string(c.font) + " " + std::to_string(c.points) + (c.bold ? " bold " : " ") +
                         c.text + " round " + std::to_string(round));
            EXPECT_EQ(measure(shared, c), measure(fresh, c));
        }
}

TEST(PainterSurfaceTest, ClsClearsTheCanvasAndHomesThePosition) {
    ImageSurface canvas(2000, 2000, 96);
    canvas.SetDrawWidth(3);
    canvas.Line(0, 1000, 2000, 1000);
    EXPECT_GT(InkIn(canvas.Image(), 96, 0, 900, 2000, 200), 0);
    canvas.SetCurrentY(500);
    canvas.Cls();
    EXPECT_EQ(InkIn(canvas.Image(), 96, 0, 0, 2000, 2000), 0);
    EXPECT_EQ(canvas.CurrentY(), 0);
}

TEST(PainterSurfaceTest, APdfPrinterGetsOnePagePerNewPage) {
    QTemporaryDir dir;
    QString path = dir.filePath("out.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    {
        PrinterSurface surface(printer);
        surface.SetCurrentX(1100);
        surface.SetCurrentY(1100);
        surface.Print("one");
        EXPECT_EQ(surface.Page(), 1);
        surface.NewPage();
        EXPECT_EQ(surface.Page(), 2);
        surface.Print("two");
        EXPECT_TRUE(surface.EndDoc());
        EXPECT_THROW(surface.Print("late"), Error);
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray pdf = f.readAll();
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
}

// The PDF writer does not notice a full disk; the chosen file must still
// either be whole or keep what it held, and the printer keep its file name.
TEST(PainterSurfaceTest, APdfOnAFullDiskKeepsTheOlderFileAndSaysWhy) {
    QTemporaryDir dir;
    tormuna::testing::FullDisk disk(dir.filePath("disk").toStdString());
    if (!disk.Mounted()) GTEST_SKIP() << "no small file system could be mounted (needs the superuser)";
    const QString path = dir.filePath("disk/out.pdf");
    ASSERT_TRUE(WriteBytes(path, "an older report"));
    ASSERT_TRUE(disk.Fill());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    {
        PrinterSurface surface(printer);
        surface.Print("one");
        try {
            surface.EndDoc();
            ADD_FAILURE() << "the PDF was taken for written";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Cannot write " + path.toStdString() + ": No space left on device");
        }
    }
    EXPECT_EQ(printer.outputFileName(), path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "an older report");
}

// With the temporary folder full, the message names what could not be
// written there and the disk's answer: the job's own folder where the disk
// is full from the start, the scratch file of the pages where it fills up
// while they are written. The chosen file keeps what it held, and nothing
// is left in the temporary folder.
TEST(PainterSurfaceTest, AFullTemporaryFolderIsNamedWithItsCause) {
    const QString pages = "^The [a-z ]+: cannot write %1[0-9]+-[^/]+/pages\\.pdf: No space left on device$";
    for (const long room : {0L, ::sysconf(_SC_PAGESIZE)}) {
        SCOPED_TRACE(room);
        QTemporaryDir dir;
        tormuna::testing::FullDisk disk(dir.filePath("tmp").toStdString());
        if (!disk.Mounted()) GTEST_SKIP() << "no small file system could be mounted (needs the superuser)";
        ASSERT_TRUE(disk.Fill());
        // Room for the job's folder and its record, not for its pages.
        const std::filesystem::path filler = disk.Path() / "filler";
        std::filesystem::resize_file(filler,
                                     std::filesystem::file_size(filler) - static_cast<std::uintmax_t>(room));
        EnvironmentVariable temp("TMPDIR", dir.filePath("tmp").toStdString());
        const QString path = dir.filePath("out.pdf");
        ASSERT_TRUE(WriteBytes(path, "an older report"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        const std::string message = PrintPages(printer, 15);
        const QRegularExpression expected(
            room == 0 ? "^" +
                            QRegularExpression::escape("No temporary folder for the pages: cannot write in " +
                                                       dir.filePath("tmp") + ": No space left on device") +
                            "$"
                      : pages.arg(QRegularExpression::escape(dir.filePath("tmp/tormuna-pages-"))));
        EXPECT_TRUE(expected.match(QString::fromStdString(message)).hasMatch()) << message;
        EXPECT_EQ(Contents(path), "an older report");
        EXPECT_EQ(printer.outputFileName(), path);
        EXPECT_EQ(QDir(dir.filePath("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{"filler"});
    }
}

// A PDF file marked read-only is refused before any page is drawn, even to
// the superuser, and keeps its bytes.
TEST(PainterSurfaceTest, AReadOnlyPdfIsRefusedAndKept) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.pdf");
    ASSERT_TRUE(WriteBytes(path, "an older report"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    EXPECT_EQ(PrintPages(printer, 2), "Cannot write " + path.toStdString() + ": Permission denied");
    EXPECT_EQ(Contents(path), "an older report");
}

// The scratch folder of a print job that was killed is cleared by the next
// job; that of a job still running is not, nor one whose lock file holds no
// record of its job, as an earlier version's.
TEST(PainterSurfaceTest, TheNextPdfClearsThePagesOfAKilledJob) {
    QTemporaryDir dir, out;
    EnvironmentVariable temp("TMPDIR", dir.path().toStdString());
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const QString gone = "tormuna-pages-" + QString::number(child) + "-AbCdEf";
    const QString running = "tormuna-pages-" + QString::number(::getpid()) + "-XyZuVw";
    const QString earlier = "tormuna-pages-" + QString::number(child) + "-GhIjKl";
    const ProcessPlace here = ThisProcessPlace();
    for (const auto& [name, record] :
         {std::pair{gone, PagesJobRecord(child, here, true)},
          std::pair{running, PagesJobRecord(::getpid(), here, false)}, std::pair{earlier, std::string()}}) {
        ASSERT_TRUE(QDir(dir.path()).mkpath(name));
        ASSERT_TRUE(WriteBytes(dir.filePath(name + "/pages.pdf"), "%PDF-1.4 cut short"));
        ASSERT_TRUE(WriteBytes(dir.filePath(name + "/lock"), record.c_str()));
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out.filePath("out.pdf"));
    EXPECT_EQ(PrintPages(printer, 1), "");
    QStringList kept{earlier, running};
    kept.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(", ").toStdString(),
              kept.join(", ").toStdString());
}

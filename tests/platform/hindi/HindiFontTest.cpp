#include "platform/hindi/HindiFont.h"
#include "platform/hindi/HindiWidgets.h"

#include "Vectors.h"
#include "common/Error.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

namespace tormuna {
namespace {

class HindiFontTest : public ::testing::Test {};

std::string Codes(const char* cp1252View) {
    return Utf8ToWindows1252(cp1252View);
}

TEST_F(HindiFontTest, HindiCodeFontsBecomeDevanagariUnlessInstalled) {
    ASSERT_FALSE(DevanagariFamily().isEmpty()) << "scripts/setup installs Noto Sans and Lohit Devanagari";

    const ResolvedFont sulekh = ResolveFont({"Sulekh", 14});
    EXPECT_TRUE(sulekh.convertCodes);
    EXPECT_EQ(sulekh.font.family(), DevanagariFamily());
    EXPECT_DOUBLE_EQ(sulekh.font.pointSizeF(), 14 * kDevanagariSizeRatio);

    const ResolvedFont heading = ResolveFont({"FS Hindi", 15, true, false, true});
    EXPECT_TRUE(heading.convertCodes);
    EXPECT_TRUE(heading.font.bold());
    EXPECT_TRUE(heading.font.underline());

    const ResolvedFont arial = ResolveFont({"Arial", 12, true});
    EXPECT_FALSE(arial.convertCodes);
    EXPECT_EQ(arial.font.family(), "Arial");
    EXPECT_DOUBLE_EQ(arial.font.pointSizeF(), 12);

    // Sulekh itself, when installed, draws its own codes, at their size.
    const ResolvedFont installed =
        ResolveFont({"Sulekh", 14}, [](const QString& f) { return f == "Sulekh"; });
    EXPECT_FALSE(installed.convertCodes);
    EXPECT_EQ(installed.font.family(), "Sulekh");
    EXPECT_DOUBLE_EQ(installed.font.pointSizeF(), 14);
}

TEST_F(HindiFontTest, TextToDrawReadsCodesOnlyInHindiFonts) {
    const auto installed = [](const QString&) { return true; };
    const struct {
        ResolvedFont font;
        std::string text;
        const char* drawn;
    } cases[] = {
        // Emulated: the codes read as Devanagari.
        {ResolveFont({"Sulekh", 14}), Codes("t+¨jokÉ ¼1½"), "ज़ोरवाथ (1)"},
        // Installed: the font draws its codes where Windows-1252 puts them.
        {ResolveFont({"Sulekh", 14}, installed), Codes("t+¨jokÉ ¼1½"), "t+¨jokÉ ¼1½"},
        // Any other font: what the user typed, in any script.
        {ResolveFont({"Arial", 12}), "José Müller-Größe", "José Müller-Größe"},
        {ResolveFont({"Arial", 12}), "रवि कुमार शर्मा", "रवि कुमार शर्मा"},
        {ResolveFont({"Arial", 12}, installed), "म शर्मा Jyotish Kendra", "म शर्मा Jyotish Kendra"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToDraw(c.font, c.text), QString::fromUtf8(c.drawn)) << c.drawn;
}

// A bold text is drawn in faces that are bold of themselves, whatever its
// script: Devanagari typed into a Latin font as well as the Hindi codes; a
// regular one in regular faces. Devanagari is drawn in the family of the
// program's own Hindi, never in the system's fallback for the Latin font, and
// Latin letters in the face the font asked for stands for.
TEST_F(HindiFontTest, EachScriptIsDrawnInItsFamilyAtTheWeightAskedFor) {
    const struct {
        FontRequest request;
        std::string text;
        const char* latinFamily; // of every Latin run; nullptr when there is none
    } cases[] = {
        {{"Liberation Sans", 12, true}, "राम कुमार Ram", "Liberation Sans"},
        {{"Liberation Sans", 12, false}, "राम कुमार Ram", "Liberation Sans"},
        // Aliases the windows name, as the system maps them.
        {{"Arial", 14, true}, "Ram 12 राम 34 कुमार x", "Liberation Sans"},
        {{"Arial", 11, false}, "Ram 12 राम 34 कुमार x", "Liberation Sans"},
        {{"Arial Narrow", 10, false}, "Ram राम", "Liberation Sans Narrow"},
        {{"Sulekh", 14, true}, Codes("jke dqekj"), nullptr},
    };
    QImage page(100, 100, QImage::Format_RGB32);
    for (const auto& c : cases) {
        const ResolvedFont font = ResolveFont(c.request);
        const QString text = TextToDraw(font, c.text);
        SCOPED_TRACE(text.toStdString() + (c.request.bold ? " bold" : " regular"));
        QTextLayout layout(text, font.font, &page);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int devanagari = 0;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QRawFont face = run.rawFont();
            // Qt reports the weight asked for; the face's own style says what it is.
            EXPECT_EQ(face.styleName().contains("Bold"), c.request.bold) << face.familyName().toStdString();
            if (face.familyName().contains("Devanagari")) {
                ++devanagari;
                EXPECT_EQ(face.familyName().toStdString(), DevanagariFamily().toStdString());
            } else if (c.latinFamily) {
                EXPECT_EQ(face.familyName().toStdString(), c.latinFamily);
            }
            for (quint32 glyph : run.glyphIndexes())
                EXPECT_NE(glyph, 0u);
        }
        EXPECT_EQ(devanagari, 1);
    }
}

// The faces, glyphs and advances from the first glyph of part, where it first
// stands in text, laid out as one line in font.
struct Shaped {
    std::set<std::string> faces;
    std::vector<quint32> glyphs;
    std::vector<double> at;
};
Shaped Shape(const QFont& font, const QString& text, const QString& part) {
    static QImage page(10, 10, QImage::Format_RGB32);
    QTextLayout layout(text, font, &page);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    Shaped shaped;
    const auto from = static_cast<int>(text.indexOf(part));
    if (from < 0) return shaped;
    for (const QGlyphRun& run : layout.glyphRuns(from, static_cast<int>(part.size()))) {
        shaped.faces.insert(run.rawFont().familyName().toStdString());
        for (quint32 glyph : run.glyphIndexes())
            shaped.glyphs.push_back(glyph);
        for (const QPointF& at : run.positions())
            shaped.at.push_back(at.x());
    }
    const double first = shaped.at.empty() ? 0 : *std::min_element(shaped.at.begin(), shaped.at.end());
    for (double& x : shaped.at)
        x = std::round((x - first) * 100) / 100;
    return shaped;
}

// Devanagari typed into a Latin font, with the blanks, digits, signs and
// joiners inside it, is shaped as the program's own Hindi family shapes it
// alone: a joiner left to a Latin face that has a glyph for it (DejaVu has
// one) would cut the cluster in two and lose its half form. The Latin around
// it keeps the face the font stands for, right after the Devanagari too.
TEST_F(HindiFontTest, TypedDevanagariIsShapedByTheHindiFamilyAndLatinByTheFontsFace) {
    const struct {
        FontRequest request;
        const char* text;
        const char* hindi;
        const char* latin;
        const char* latinFace;
    } cases[] = {
        {{"Arial", 12}, "राम कुमार 12, Ram", "राम कुमार 12,", "Ram", "Liberation Sans"},
        {{"Arial", 12, true}, "क्\u200dष Ram", "क्\u200dष", "Ram", "Liberation Sans"},
        {{"Arial Narrow", 11}, "Ram सत्\u200cय।Ram", "सत्\u200cय।", "Ram", "Liberation Sans Narrow"},
        {{"DejaVu Sans", 12}, "Ram क्\u200dष", "क्\u200dष", "Ram", "DejaVu Sans"},
        {{"DejaVu Sans", 10, true}, "सत्\u200dय Ram", "सत्\u200dय", "Ram", "DejaVu Sans"},
    };
    for (const auto& c : cases) {
        const QFont font = ResolveFont(c.request).font;
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(text.toStdString() + (c.request.bold ? " bold" : " regular"));
        const auto alone = [&](const QString& family) {
            QFont face(family);
            face.setPointSizeF(c.request.pointSize);
            face.setBold(c.request.bold);
            return face;
        };
        const struct {
            QString part;
            QString family;
        } parts[] = {{QString::fromUtf8(c.hindi), DevanagariFamily()},
                     {QString::fromUtf8(c.latin), c.latinFace}};
        for (const auto& p : parts) {
            SCOPED_TRACE(p.part.toStdString());
            const Shaped shaped = Shape(font, text, p.part);
            const Shaped expected = Shape(alone(p.family), p.part, p.part);
            EXPECT_EQ(shaped.faces, std::set<std::string>{p.family.toStdString()});
            EXPECT_EQ(shaped.glyphs, expected.glyphs);
            EXPECT_EQ(shaped.at, expected.at);
        }
    }
}

// Qt's note that a Latin face has no Devanagari tables is left out of the log
// only for faces that have our Devanagari family after them; other notes and
// other scripts stay.
TEST_F(HindiFontTest, OnlyTheNotesOfOurOwnDevanagariFallbackAreLeftOut) {
    ResolveFont({"Arial", 11});
    const QString desktop = QFontInfo(QFont(QGuiApplication::font().family())).family();
    const struct {
        QString message;
        bool leftOut;
    } cases[] = {
        {R"(  OpenType support missing for "Liberation Sans", script 11)", true},
        {R"(  OpenType support missing for "liberation sans", script 11)", true},
        // The desktop's own face, as the test programs set it up at start.
        {QString(R"(  OpenType support missing for "%1", script 11)").arg(desktop.toLower()), true},
        {R"(  OpenType support missing for "DejaVu Serif", script 11)", false},
        {R"(  OpenType support missing for "Liberation Sans", script 12)", false},
        {R"(  OpenType support missing for "Liberation Sans", script 110)", false},
        {"QPainter::begin: Paint device returned engine == 0, type: 1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDevanagariFallbackNote(c.message), c.leftOut) << c.message.toStdString();
}

// Once left out, those notes never reach the handler there was; every other
// message does, a warning of another face or script too.
TEST_F(HindiFontTest, TheNotesLeftOutAreOnlyThoseOfOurFallback) {
    ResolveFont({"Arial", 11});
    static QStringList heard;
    const QtMessageHandler was = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { heard << message; });
    LeaveOutDevanagariFallbackNotes();
    qWarning("OpenType support missing for \"Liberation Sans\", script 11");
    qWarning("OpenType support missing for \"DejaVu Serif\", script 11");
    qWarning("QPainter::begin: Paint device returned engine == 0, type: 1");
    qInfo("OpenType support missing for \"Liberation Sans\", script 11");
    qInstallMessageHandler(was);
    EXPECT_EQ(heard, (QStringList{"OpenType support missing for \"DejaVu Serif\", script 11",
                                  "QPainter::begin: Paint device returned engine == 0, type: 1",
                                  "OpenType support missing for \"Liberation Sans\", script 11"}));
}

// A page of every stored text drawn in the emulated font: every character has
// a glyph (no empty boxes), and every line leaves ink on the page.
TEST_F(HindiFontTest, DrawnPageHasAGlyphForEveryCharacter) {
    const ResolvedFont font = ResolveFont({"Sulekh", 14});
    QImage page(1600, 2400, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setFont(font.font);
    const double lineStep = 310.0 * page.logicalDpiY() / 1440.0; // the pages' line gap in twips

    int y = 0;
    for (const HindiVector& v : LoadHindiVectors()) {
        SCOPED_TRACE("vector on line " + std::to_string(v.line));
        const QString text = TextToDraw(font, v.codes).left(60);
        if (text.trimmed().isEmpty()) continue;

        QTextLayout layout(text, font.font, &page);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        ASSERT_FALSE(runs.isEmpty());
        for (const QGlyphRun& run : runs) {
            EXPECT_EQ(run.rawFont().familyName(), DevanagariFamily());
            for (quint32 glyph : run.glyphIndexes())
                EXPECT_NE(glyph, 0u) << text.toStdString();
        }
        const QRawFont raw = QRawFont::fromFont(font.font);
        for (char32_t c : text.toUcs4()) {
            if (c > 0x7F) {
                EXPECT_TRUE(raw.supportsCharacter(c)) << std::hex << static_cast<unsigned>(c);
            }
        }

        const int top = y;
        y += static_cast<int>(lineStep);
        painter.drawText(QPointF(4, top + QFontMetricsF(font.font, &page).ascent()), text);
        int inked = 0;
        for (int py = top; py < y && py < page.height(); ++py)
            for (int px = 0; px < page.width(); ++px)
                inked += page.pixel(px, py) != qRgb(255, 255, 255);
        EXPECT_GT(inked, 10) << text.toStdString();
    }
    painter.end();
    EXPECT_LT(y, page.height());
    if (const char* out = std::getenv("TORMUNA_HINDI_PAGE")) page.save(QString::fromLocal8Bit(out));
}

// TextWidth and TextHeight measure what is drawn, not the stored bytes.
TEST_F(HindiFontTest, MeasuresTheDrawnText) {
    const ResolvedFont font = ResolveFont({"Sulekh", 14});
    const QString drawn = TextToDraw(font, Codes("vkidh dq.Myh esa dkyliZ ;¨x gSA"));
    QImage image(1200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font.font);
    painter.drawText(QPointF(0, 100), drawn);
    painter.end();
    int right = 0;
    for (int py = 0; py < image.height(); ++py)
        for (int px = 0; px < image.width(); ++px)
            if (image.pixel(px, py) != qRgb(255, 255, 255)) right = std::max(right, px);

    const QSizeF size = MeasureTwips(font, drawn, image);
    const double widthPx = size.width() * image.logicalDpiX() / 1440.0;
    EXPECT_NEAR(widthPx, right + 1, 6.0);
    // The raw bytes in the same font measure something else entirely.
    EXPECT_GT(
        std::abs(MeasureTwips(font, QString::fromLatin1("vkidh dq.Myh esa dkyliZ ;xx gSA"), image).width() -
                 size.width()),
        50.0);

    const QSizeF two = MeasureTwips(font, drawn + "\r\n" + drawn.left(5), image);
    EXPECT_DOUBLE_EQ(two.width(), size.width());
    EXPECT_DOUBLE_EQ(two.height(), 2 * size.height());
}

TEST_F(HindiFontTest, WidgetsShowStoredTextsByTheirFont) {
    const std::string stored = Codes("vkidh dq.Myh esa eaxy cn gSA");
    const QString hindi = QString::fromUtf8("आपकी कुण्डली में मंगल बद है।");

    QLineEdit edit;
    QTextEdit body;
    QLabel heading;
    SetStoredFont(&edit, {"FS Hindi", 13});
    SetStoredFont(&body, {"Sulekh", 15});
    SetStoredFont(&heading, {"Sulekh", 18, true});
    SetStoredText(&edit, stored);
    SetStoredText(&body, Codes("\r\n\r\n") + stored);
    SetStoredText(&heading, Codes("<b>"));
    EXPECT_EQ(edit.text(), hindi);
    EXPECT_EQ(edit.font().family(), DevanagariFamily());
    EXPECT_EQ(body.toPlainText(), "\n\n" + hindi);
    EXPECT_TRUE(heading.font().bold());
    EXPECT_EQ(heading.text(), QString::fromUtf8("ढइझ")); // codes, not markup

    QComboBox grammar;
    QListWidget list;
    SetStoredFont(&grammar, {"FS Hindi", 11});
    SetStoredFont(&list, {"FS Hindi", 11});
    AddStoredItem(&grammar, Codes("fu“d“kZ % "));
    AddStoredItem(&list, stored);
    EXPECT_EQ(grammar.itemText(0), QString::fromUtf8("निष्कर्ष : "));
    EXPECT_EQ(list.item(0)->text(), hindi);

    // Back to an English font: texts are shown as written.
    SetStoredFont(&edit, {"Arial", 12});
    EXPECT_FALSE(ShowsHindiCodes(&edit));
    SetStoredText(&edit, "GURU7 ¼ Größe");
    EXPECT_EQ(edit.text(), QString::fromUtf8("GURU7 ¼ Größe"));

    QPushButton button;
    EXPECT_THROW(SetStoredText(&button, stored), Error);
}

} // namespace
} // namespace tormuna

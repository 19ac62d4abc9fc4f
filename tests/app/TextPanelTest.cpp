/*
 * Tests for the main window's text panel and heading: which text each shows, which fonts they use,
 * and where the text sits on screen. Each test picks an entry with `setCurrentIndex` and then
 * calls the matching `_Click` handler itself, so the handler sees the new index. The shared flag
 * `f.s.Style.HindiOutput` is set by those handlers, and `DictText` reads it when it looks up a
 * key.
 */
#include "MainWindowFixture.h"
#include "output/Dictionary.h"
#include "platform/hindi/HindiFont.h"
#include "platform/hindi/HindiWidgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace tormuna;

TEST(TextPanelTest, WithoutALanguageTheIntroductionIsEnglishAndTopicsOnlyChangeFonts) {
    StartUp f;
    MainWindow& m = *f.main;
    // Index -1 leaves no language chosen, and the handler then turns Hindi output off.
    m.cmbLanguage->setCurrentIndex(-1);
    m.cmbLanguage_Click();
    EXPECT_FALSE(f.s.Style.HindiOutput);
    const QString intro = m.txtPanel->toPlainText();
    // The introduction is three line breaks followed by the `dec_e` field, with its CR-LF pairs
    // turned into single line breaks.
    EXPECT_EQ(
        intro,
        "\n\n\n" +
            QString::fromStdString(f.s.Files->DecRecordset->Field("dec_e").Text()).replace("\r\n", "\n"));
    const QString heading = m.txtHeading->text();
    EXPECT_EQ(heading, QString::fromStdString(DictText(f.s, "DIS")));
    // Turning the flag on makes the same key give a different text, so the heading really came
    // from the English lookup.
    f.s.Style.HindiOutput = true;
    EXPECT_NE(DictText(f.s, "DIS"), heading.toStdString());

    // With no language chosen, picking a topic restores the flag to false and keeps both texts;
    // only the fonts are checked afterwards.
    m.cmbGrammar->setCurrentIndex(4);
    m.cmbGrammar_Click();
    EXPECT_FALSE(f.s.Style.HindiOutput);
    EXPECT_EQ(m.txtPanel->toPlainText(), intro);
    EXPECT_EQ(m.txtHeading->text(), heading);
    EXPECT_EQ(m.txtPanel->font().pointSize(), 10);
    EXPECT_EQ(m.txtHeading->font().pointSize(), 14);
    EXPECT_TRUE(m.txtHeading->font().bold());
}

TEST(TextPanelTest, TheLastItemHeadsTheObservations) {
    StartUp f;
    MainWindow& m = *f.main;
    m.cmbGrammar->setCurrentIndex(24);
    m.cmbGrammar_Click();
    EXPECT_TRUE(f.s.Style.HindiOutput);
    // The expected heading is passed through `DisplayText` for the heading widget, so it matches
    // however that widget's font renders these bytes.
    EXPECT_EQ(m.txtHeading->text(), DisplayText(m.txtHeading, "\x66\x75\x93\x64\x93\x6B\x5A"));
    EXPECT_TRUE(m.txtPanel->toPlainText().startsWith("\n\n"));
}

TEST(TextPanelTest, TheTextScrollsBelowTheHeadingAndStartsRightUnderIt) {
    StartUp f;
    MainWindow& m = *f.main;
    m.show();
    struct Case {
        int language; // 0 Hindi, -1 none: English
        int topic;    // -1: the introduction
    } const cases[] = {{0, -1}, {-1, -1}, {0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + " " + std::to_string(c.topic));
        m.cmbLanguage->setCurrentIndex(c.language);
        m.cmbLanguage_Click();
        if (c.topic >= 0) {
            m.cmbGrammar->setCurrentIndex(c.topic);
            m.cmbGrammar_Click();
        }
        // The text keeps its leading line breaks.
        ASSERT_TRUE(m.txtPanel->toPlainText().startsWith("\n\n"));
        QScrollBar* bar = m.txtPanel->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << "a text long enough to scroll";
        const int headingBottom = m.txtHeading->geometry().bottom();
        QTextCursor first(m.txtPanel->document());
        first.movePosition(QTextCursor::NextWord); // the first word of the text
        // Top, one step down, the middle and the bottom are each set in turn, so the viewport is
        // checked at both ends of the scroll range and in between.
        for (int value : {0, 1, bar->maximum() / 2, bar->maximum()}) {
            bar->setValue(value);
            // Nothing is drawn above the top of the viewport, which lies below the heading.
            EXPECT_GT(m.txtPanel->viewport()->mapTo(m.Client, QPoint(0, 0)).y(), headingBottom) << value;
        }
        // Unscrolled, the first line of text stands at the top, with no blank lines over it.
        bar->setValue(0);
        // The first word's top must lie within one font line of the viewport top, so the leading
        // breaks must not be drawn as blank lines.
        EXPECT_LT(m.txtPanel->cursorRect(first).top(), m.txtPanel->fontMetrics().height())
            << first.position();
    }
}

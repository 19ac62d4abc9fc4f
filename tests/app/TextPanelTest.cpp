#include "MainWindowFixture.h"
#include "output/Dictionary.h"
#include "platform/hindi/HindiFont.h"
#include "platform/hindi/HindiWidgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace tormuna;

TEST(TextPanelTest, WithoutALanguageTheIntroductionIsEnglishAndTopicsOnlyChangeFonts) {
    StartUp f;
    frmZorvath& m = *f.main;
    m.cmbLanguage->setCurrentIndex(-1);
    m.cmbLanguage_Click();
    EXPECT_FALSE(f.s.Style.HindiOutput);
    const QString intro = m.txtPanel->toPlainText();
    EXPECT_EQ(
        intro,
        "\n\n\n" +
            QString::fromStdString(f.s.Files->DecRecordset->Field("dec_e").Text()).replace("\r\n", "\n"));
    const QString heading = m.txtHeading->text();
    EXPECT_EQ(heading, QString::fromStdString(DictText(f.s, "DIS")));
    f.s.Style.HindiOutput = true;
    EXPECT_NE(DictText(f.s, "DIS"), heading.toStdString());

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
    frmZorvath& m = *f.main;
    m.cmbGrammar->setCurrentIndex(24);
    m.cmbGrammar_Click();
    EXPECT_TRUE(f.s.Style.HindiOutput);
    EXPECT_EQ(m.txtHeading->text(), DisplayText(m.txtHeading, "\x66\x75\x93\x64\x93\x6B\x5A"));
    EXPECT_TRUE(m.txtPanel->toPlainText().startsWith("\n\n"));
}

/*
 * Tests frmSettings, a settings window that is given the fixture's QSettings store directly. The
 * tests follow the same pattern as the MasterSettings ones: defaults are loaded from an empty ini
 * file, the boxes are set, the slots are called, and the session and store are checked. Its leave
 * checks put some values back without any message being checked, and they keep a non-number as
 * typed.
 */
#include "ReportFixture.h"

#include "output/SettingsStore.h"
#include "output/windows/frmSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>

#include <gtest/gtest.h>

using namespace tormuna;

namespace {

// dir is declared before store, which names a file in it, and window is declared last, so it is
// destroyed before the store, session and prompter it was given.
struct SettingsFixture {
    QTemporaryDir dir;
    QSettings store{dir.filePath("Zorvath.ini"), QSettings::IniFormat};
    Session s;
    RecordingPrompter prompt;
    std::unique_ptr<frmSettings> window;

    SettingsFixture() {
        s.Prompt = &prompt;
        QSettings empty(dir.filePath("empty.ini"), QSettings::IniFormat);
        ReadPrintSettings(s, empty, "/opt/tormuna");
        // The window gets the fixture's own store, so what OK writes can be read back here without
        // a sync.
        window = std::make_unique<frmSettings>(s, s.Main, store);
    }
};

} // namespace

TEST(SettingsWindowTest, LoadShowsTheSettingsInForce) {
    SettingsFixture f;
    auto& w = *f.window;
    EXPECT_EQ(w.txtLMargin->text(), "1");
    EXPECT_EQ(w.txtTMargin->text(), "0.7");
    EXPECT_EQ(w.txtFooterTop->text(), "10.5");
    EXPECT_EQ(w.cmbRahuKetu->currentText(), "True");
    EXPECT_EQ(w.cmbRahuKetu->count(), 2);
    EXPECT_TRUE(w.chkPrint->isChecked());
    EXPECT_EQ(w.txtPicture->text(), "/opt/tormuna/Images/ZV.wmf");
    EXPECT_EQ(w.txtName->text().toStdString(), DefaultOwnerName);
}

TEST(SettingsWindowTest, BoxesOutOfRangeFallBackWhenLeft) {
    SettingsFixture f;
    auto& w = *f.window;
    // The box, its leave handler, the text typed, and the text expected after leaving.
    struct {
        QLineEdit* box;
        void (frmSettings::*lostFocus)();
        const char* typed;
        const char* after;
    } cases[] = {
        {w.txtLMargin, &frmSettings::txtLMargin_LostFocus, "3", "1"},
        {w.txtLMargin, &frmSettings::txtLMargin_LostFocus, "2.01", "1"},
        {w.txtLMargin, &frmSettings::txtLMargin_LostFocus, "-0.5", "1"},
        {w.txtLMargin, &frmSettings::txtLMargin_LostFocus, "2", "2"},
        {w.txtLMargin, &frmSettings::txtLMargin_LostFocus, "0", "0"},
        {w.txtLMargin, &frmSettings::txtLMargin_LostFocus, "abc", "abc"},
        {w.txtTMargin, &frmSettings::txtTMargin_LostFocus, "2.5", "0.7"},
        {w.txtFooterTop, &frmSettings::txtFooterTop_LostFocus, "9.99", "10.21"},
        {w.txtFooterTop, &frmSettings::txtFooterTop_LostFocus, "11.51", "10.21"},
        {w.txtFooterTop, &frmSettings::txtFooterTop_LostFocus, "", "10.21"},
        {w.txtFooterTop, &frmSettings::txtFooterTop_LostFocus, "11.5", "11.5"},
        {w.txtFooterTop, &frmSettings::txtFooterTop_LostFocus, "10", "10"},
    };
    // The left margin keeps 2 and 0 and puts 2.01, 3 and -0.5 back to 1; the footer top keeps 10
    // and 11.5 and puts 9.99, 11.51 and an empty box back to 10.21, not to the 10.5 it opened
    // with.
    for (const auto& c : cases) {
        c.box->setText(c.typed);
        (w.*c.lostFocus)();
        EXPECT_EQ(c.box->text(), c.after) << c.typed;
    }
}

TEST(SettingsWindowTest, OkAppliesAndStoresEverything) {
    SettingsFixture f;
    auto& w = *f.window;
    w.txtTMargin->setText("0.75");
    w.txtLMargin->setText("5"); // changed without leaving the box
    w.chkPrint->setChecked(false);
    w.cmbRahuKetu->setCurrentText("Mean");
    w.txtName->setText("Asha");
    w.txtFooterTop->setText("11");
    // The left margin of 5, typed without leaving the box, is not taken: OK stores 1440 twips,
    // which is 1 inch at 1440 to the inch, and 0.75 inches gives 1080.
    w.cmdOK_Click();

    EXPECT_EQ(f.s.Settings.TopMargin, 1080);
    EXPECT_EQ(f.s.Settings.LeftMargin, 1440);
    EXPECT_FALSE(f.s.Settings.BorderOn);
    EXPECT_FALSE(f.s.TrueRahu);
    EXPECT_EQ(f.s.Settings.FooterLines(1), "Asha");
    EXPECT_EQ(f.s.Settings.FooterTop, 11);
    EXPECT_EQ(f.s.Main.RahuKetu, "Mean");

    // The next start reads what OK stored.
    Session next;
    // Reads straight from the handle the window wrote through.
    ReadPrintSettings(next, f.store, "/opt/tormuna");
    EXPECT_EQ(f.store.value("Settings/Top Margin").toString(), "0.75");
    EXPECT_EQ(next.Settings.TopMargin, 1080);
    EXPECT_FALSE(next.Settings.BorderOn);
    EXPECT_FALSE(next.TrueRahu);
    EXPECT_EQ(next.Settings.FooterLines(1), "Asha");
}

TEST(SettingsWindowTest, CancelKeepsEverythingButPassesTheRahuKetuText) {
    SettingsFixture f;
    auto& w = *f.window;
    // Replaces the file dialog with a fixed answer, so no real dialog opens.
    w.OpenFileDialog = [](QWidget*, const QString&) {
        return std::optional<std::string>(TORMUNA_PROGRAM_DIR "/Images/ZV.wmf");
    };
    w.cmdChangeBorder_Click();
    EXPECT_EQ(w.txtPicture->text(), TORMUNA_PROGRAM_DIR "/Images/ZV.wmf");
    EXPECT_FALSE(w.picBorder->pixmap().isNull());
    w.cmbRahuKetu->setCurrentText("Mean");
    // Cancel writes nothing and keeps TrueRahu and the border file, yet the chosen Rahu/Ketu text
    // reaches the main record.
    w.cmdCancel_Click();
    EXPECT_TRUE(f.s.TrueRahu);
    EXPECT_EQ(f.s.Settings.BorderFile, "/opt/tormuna/Images/ZV.wmf");
    EXPECT_EQ(f.s.Main.RahuKetu, "Mean");
    EXPECT_TRUE(f.store.allKeys().isEmpty());
}

TEST(SettingsWindowTest, ChangeIgnoresACancelAndReportsAnUnreadablePicture) {
    SettingsFixture f;
    auto& w = *f.window;
    QString filter;
    // Returns no file, as a cancelled dialog does, and keeps the filter the window passed.
    w.OpenFileDialog = [&](QWidget*, const QString& given) {
        filter = given;
        return std::optional<std::string>();
    };
    w.cmdChangeBorder_Click();
    EXPECT_TRUE(filter.startsWith("Windows Meta Files (*.wmf)|*.wmf|"));
    EXPECT_TRUE(f.prompt.Messages.empty());

    const QString bad = f.dir.filePath("bad.wmf");
    QFile file(bad);
    // Plain text under a picture's extension, so loading it must fail.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    w.OpenFileDialog = [&](QWidget*, const QString&) {
        return std::optional<std::string>(bad.toStdString());
    };
    // One message under the program's title, and the picture path unchanged.
    w.cmdChangeBorder_Click();
    EXPECT_EQ(f.prompt.Messages.size(), 1u);
    EXPECT_EQ(f.prompt.Titles.at(0), "Zorvath");
    EXPECT_EQ(w.txtPicture->text(), "/opt/tormuna/Images/ZV.wmf");
}

TEST(SettingsWindowTest, EveryFrameLiesInsideTheWindow) {
    SettingsFixture f;
    auto& w = *f.window;
    const QRect client = w.rect();
    // Each frame and the margins note must fit the window's rectangle.
    for (QWidget* part : std::initializer_list<QWidget*>{w.fraFooter, w.fraBorder, w.fraRahuKetu,
                                                         w.fraSample1, w.lblMarginsNote})
        EXPECT_TRUE(client.contains(part->geometry())) << part->metaObject()->className();
    for (QLineEdit* box : {w.txtLMargin, w.txtTMargin, w.txtFooterTop})
        EXPECT_EQ(box->maxLength(), 10);
}

TEST(SettingsWindowTest, EveryCaptionReadsWhole) {
    SettingsFixture f;
    auto& w = *f.window;
    // Shown, so each label has its laid-out size; each label's text, and each single word of it,
    // must fit.
    w.show();
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (l->text().isEmpty()) continue;
        if (l->wordWrap())
            EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->text().toStdString();
        else
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
        // A word wider than its label is cut even when wrapping.
        for (const QString& word : l->text().split(' ', Qt::SkipEmptyParts))
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(word)) << word.toStdString();
    }
    EXPECT_GE(w.chkPrint->width(), w.chkPrint->sizeHint().width());
}

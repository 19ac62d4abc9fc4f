/*
 * Tests the MasterSettings window against a session, a recording prompter and an ini file in a
 * temporary folder. Each test loads defaults from an empty ini file and opens the window on a
 * separate settings file. It then works the boxes and buttons, by calling slots or clicking, and
 * checks the session's print settings, the messages shown and what the file holds. The margins and
 * the footer top are range-checked when a box is left and again on OK. The footer range depends on
 * the printer's page size, and a failed save must leave the session as it was.
 */
#include "FullDisk.h"
#include "QtFiles.h"
#include "RecordingPrompter.h"
#include "ReportFixture.h"

#include "output/SettingsStore.h"
#include "output/windows/MasterSettings.h"
#include "report/ReportPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

using namespace tormuna;
using tormuna::testing::WriteBytes;

namespace {

// Members are built in the order declared, so dir exists before store names a file in it; window
// is declared last, so it is destroyed first, before the session and prompter it was given.
struct SettingsFixture {
    QTemporaryDir dir;
    // Opens the same file the window is given, so a test can read what OK stored; sync() is needed
    // first, because the window writes through its own handle.
    QSettings store{dir.filePath("Zorvath.ini"), QSettings::IniFormat};
    Session s;
    RecordingPrompter prompt;
    std::unique_ptr<MasterSettings> window;

    SettingsFixture() {
        s.Prompt = &prompt;
        // The footer-top range depends on the page size, so a printer with a known page size is
        // set before the window opens.
        s.Printer = std::make_shared<QPrinter>();
        s.Printer->setPageSize(QPageSize(QPageSize::A4));
        // An empty ini file leaves ReadPrintSettings with only its defaults; the program folder
        // given becomes the start of the border picture's path.
        QSettings empty(dir.filePath("empty.ini"), QSettings::IniFormat);
        ReadPrintSettings(s, empty, "/opt/tormuna");
        window = std::make_unique<MasterSettings>(s, s.Main, dir.filePath("Zorvath.ini").toStdString());
    }
};

} // namespace

// The window opens on the defaults read from the empty file: margins of 1 and 0.7 inches, footer
// top 10.5, border on, True Rahu/Ketu of two choices, and the default owner name.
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

// Past their limits the margins and the footer top would break the pages: a
// value outside is put back, and the message names the range.
TEST(SettingsWindowTest, BoxesOutOfRangeFallBackWhenLeftAndSayTheRange) {
    SettingsFixture f;
    auto& w = *f.window;
    const std::string left = "The left margin can be 0.99 to 1.02 inches.";
    const std::string top = "The top margin can be 0.68 to 0.72 inches.";
    const std::string footer = "The footer top can be 10.45 to 10.7 inches on A4 paper.";
    // One row per typed value: the box, its leave handler, the text typed, the text expected
    // afterwards, and the single message expected.
    struct {
        QLineEdit* box;
        void (MasterSettings::*lostFocus)();
        const char* typed;
        const char* after;
        std::string message; // empty: none
    } cases[] = {
        {w.txtLMargin, &MasterSettings::txtLMargin_LostFocus, "1.5", "1", left},
        {w.txtLMargin, &MasterSettings::txtLMargin_LostFocus, "2", "1", left},
        {w.txtLMargin, &MasterSettings::txtLMargin_LostFocus, "-0.5", "1", left},
        {w.txtLMargin, &MasterSettings::txtLMargin_LostFocus, "0", "1", left},
        {w.txtLMargin, &MasterSettings::txtLMargin_LostFocus, "abc", "1", left},
        {w.txtLMargin, &MasterSettings::txtLMargin_LostFocus, "1.3", "1", left},
        {w.txtLMargin, &MasterSettings::txtLMargin_LostFocus, "0.5", "1", left},
        {w.txtLMargin, &MasterSettings::txtLMargin_LostFocus, "1.02", "1.02", ""},
        {w.txtLMargin, &MasterSettings::txtLMargin_LostFocus, "0.99", "0.99", ""},
        {w.txtTMargin, &MasterSettings::txtTMargin_LostFocus, "2", "0.7", top},
        {w.txtTMargin, &MasterSettings::txtTMargin_LostFocus, "1", "0.7", top},
        {w.txtTMargin, &MasterSettings::txtTMargin_LostFocus, "0.5", "0.7", top},
        {w.txtTMargin, &MasterSettings::txtTMargin_LostFocus, "0.72", "0.72", ""},
        {w.txtTMargin, &MasterSettings::txtTMargin_LostFocus, "0.68", "0.68", ""},
        {w.txtFooterTop, &MasterSettings::txtFooterTop_LostFocus, "11.5", "10.5", footer},
        {w.txtFooterTop, &MasterSettings::txtFooterTop_LostFocus, "10.71", "10.5", footer},
        {w.txtFooterTop, &MasterSettings::txtFooterTop_LostFocus, "10.44", "10.5", footer},
        {w.txtFooterTop, &MasterSettings::txtFooterTop_LostFocus, "", "10.5", footer},
        {w.txtFooterTop, &MasterSettings::txtFooterTop_LostFocus, "10.7", "10.7", ""},
        {w.txtFooterTop, &MasterSettings::txtFooterTop_LostFocus, "10.45", "10.45", ""},
    };
    // Messages are cleared for each row, so a row sees only its own message; the ends of each
    // range, such as 0.99 and 1.02, are kept, and anything past them, or a non-number, goes back
    // to the value in force.
    for (const auto& c : cases) {
        f.prompt.Messages.clear();
        c.box->setText(c.typed);
        (w.*c.lostFocus)();
        EXPECT_EQ(c.box->text(), c.after) << c.typed;
        EXPECT_EQ(f.prompt.Messages,
                  c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
            << c.typed;
    }

    // Letter paper is shorter: the footer has one place left on it.
    f.s.Printer->setPageSize(QPageSize(QPageSize::Letter));
    // On Letter paper 10.5, which A4 keeps, is now outside the range, and the box is set to 10.45
    // rather than back to 10.5.
    f.prompt.Messages.clear();
    w.txtFooterTop->setText("10.5");
    w.txtFooterTop_LostFocus();
    EXPECT_EQ(w.txtFooterTop->text(), "10.45");
    EXPECT_EQ(f.prompt.Messages,
              std::vector<std::string>{"The footer top must be 10.45 inches on Letter / ANSI A paper."});
}

TEST(SettingsWindowTest, OkAppliesAndStoresEverything) {
    SettingsFixture f;
    auto& w = *f.window;
    // 0.72 inches is 1036.8 twips at 1440 to the inch and is stored as 1037; 1.02 inches gives
    // 1468.8, stored as 1469.
    w.txtTMargin->setText("0.72");
    w.txtLMargin->setText("1.02"); // changed without leaving the box
    w.chkPrint->setChecked(false);
    w.cmbRahuKetu->setCurrentText("Mean");
    w.txtName->setText("म शर्मा Jyotish Kendra");
    w.txtFooterTop->setText("10.6");
    // OK checks and applies the left margin even though its leave handler never ran, and with
    // every value in range it shows no message.
    w.cmdOK_Click();

    EXPECT_TRUE(f.prompt.Messages.empty());
    EXPECT_EQ(f.s.Settings.TopMargin, 1037);
    EXPECT_EQ(f.s.Settings.LeftMargin, 1469);
    EXPECT_FALSE(f.s.Settings.BorderOn);
    EXPECT_FALSE(f.s.TrueRahu);
    EXPECT_EQ(f.s.Settings.FooterLines(1), "म शर्मा Jyotish Kendra");
    EXPECT_EQ(f.s.Settings.FooterTop, 10.6);
    EXPECT_EQ(f.s.Main.RahuKetu, "Mean");

    // The next start reads what OK stored.
    Session next;
    // sync() rereads the file the window wrote through its own QSettings, so this handle sees the
    // saved keys.
    f.store.sync();
    ReadPrintSettings(next, f.store, "/opt/tormuna");
    // The file keeps the margin as the inches typed, not as twips.
    EXPECT_EQ(f.store.value("Settings/Top Margin").toString(), "0.72");
    EXPECT_EQ(next.Settings.TopMargin, 1037);
    EXPECT_EQ(next.Settings.LeftMargin, 1469);
    EXPECT_FALSE(next.Settings.BorderOn);
    EXPECT_FALSE(next.TrueRahu);
    EXPECT_EQ(next.Settings.FooterLines(1), "म शर्मा Jyotish Kendra");
    EXPECT_EQ(next.Settings.FooterTop, 10.6);
}

// A value out of range when OK is pressed is put back and shown with the
// range; nothing is saved until OK is pressed again.
TEST(SettingsWindowTest, OkWithAValueOutOfRangeSavesNothing) {
    SettingsFixture f;
    auto& w = *f.window;
    w.txtLMargin->setText("5"); // changed without leaving the box
    w.txtName->setText("Asha");
    // OK checks the margin as leaving the box would: the box goes back to 1, the range is shown,
    // and neither the file nor the owner name changes.
    w.cmdOK_Click();
    EXPECT_EQ(w.txtLMargin->text(), "1");
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"The left margin can be 0.99 to 1.02 inches."});
    EXPECT_TRUE(f.store.allKeys().isEmpty());
    EXPECT_EQ(f.s.Settings.FooterLines(1), DefaultOwnerName);

    // The second OK finds every value in range and saves, with the name Asha and the restored left
    // margin of 1.
    w.cmdOK_Click();
    EXPECT_EQ(f.s.Settings.FooterLines(1), "Asha");
    f.store.sync();
    EXPECT_EQ(f.store.value("Settings/Left Margin").toString(), "1");
}

TEST(SettingsWindowTest, CancelKeepsEverythingButPassesTheRahuKetuText) {
    SettingsFixture f;
    auto& w = *f.window;
    // The file dialog is replaced by a function with a fixed answer, so no real dialog opens.
    w.OpenFileDialog = [](QWidget*, const QString&) {
        return std::optional<std::string>(TORMUNA_PROGRAM_DIR "/Images/ZV.wmf");
    };
    w.cmdChangeBorder_Click();
    EXPECT_EQ(w.txtPicture->text(), TORMUNA_PROGRAM_DIR "/Images/ZV.wmf");
    // A chosen picture is loaded into the preview at once.
    EXPECT_FALSE(w.picBorder->pixmap().isNull());
    w.cmbRahuKetu->setCurrentText("Mean");
    // Cancel keeps TrueRahu and the border file as they were and writes nothing, but the chosen
    // Rahu/Ketu text still reaches the main record.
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
    // Records the filter the window passes and returns no file, as a dialog closed with Cancel
    // does.
    w.OpenFileDialog = [&](QWidget*, const QString& given) {
        filter = given;
        return std::optional<std::string>();
    };
    w.cmdChangeBorder_Click();
    // The filter uses the description|pattern| form.
    EXPECT_TRUE(filter.startsWith("Windows Meta Files (*.wmf)|*.wmf|"));
    EXPECT_TRUE(f.prompt.Messages.empty());

    const QString bad = f.dir.filePath("bad.wmf");
    // Plain text under a picture's extension cannot be loaded as a picture.
    ASSERT_TRUE(WriteBytes(bad, "not a picture"));
    w.OpenFileDialog = [&](QWidget*, const QString&) {
        return std::optional<std::string>(bad.toStdString());
    };
    // The unreadable file is reported once under the program's title, and the picture path shown
    // stays as before.
    w.cmdChangeBorder_Click();
    EXPECT_EQ(f.prompt.Messages.size(), 1u);
    EXPECT_EQ(f.prompt.Titles.at(0), "Zorvath");
    EXPECT_EQ(w.txtPicture->text(), "/opt/tormuna/Images/ZV.wmf");
}

TEST(SettingsWindowTest, EveryFrameLiesInsideTheWindow) {
    SettingsFixture f;
    auto& w = *f.window;
    const QRect client = w.rect();
    for (QWidget* part : std::initializer_list<QWidget*>{w.fraFooter, w.fraBorder, w.fraRahuKetu,
                                                         w.fraSample1, w.lblMarginsNote})
        EXPECT_TRUE(client.contains(part->geometry())) << part->metaObject()->className();
    for (QLineEdit* box : {w.txtLMargin, w.txtTMargin, w.txtFooterTop})
        EXPECT_EQ(box->maxLength(), 10);
}

TEST(SettingsWindowTest, EveryCaptionReadsWhole) {
    SettingsFixture f;
    auto& w = *f.window;
    // Shown, so the labels take their laid-out sizes.
    w.show();
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (l->text().isEmpty()) continue;
        // A wrapping label must be tall enough for its text at its width; a single-line label must
        // be at least as wide as its size hint.
        if (l->wordWrap())
            EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->text().toStdString();
        else
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
        // A word wider than its label is cut even when wrapping.
        for (const QString& word : l->text().split(' ', Qt::SkipEmptyParts))
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(word)) << word.toStdString();
    }
    // The border check box's caption must fit as well.
    EXPECT_GE(w.chkPrint->width(), w.chkPrint->sizeHint().width());
}

// The values take effect only once the file holds them: after a failed save
// and Cancel the settings of before stay in force, the window shows them when
// it opens again, and the next printed page carries the old owner.
TEST(SettingsWindowTest, AFailedSaveThenCancelChangesNothing) {
    // Each pass makes the save fail a different way: a folder at the file's path, a disk with no
    // space left, or a file whose subsection hides the print settings.
    enum class Refusal { Folder, FullDisk, HidingSection };
    for (const Refusal refusal : {Refusal::Folder, Refusal::FullDisk, Refusal::HidingSection}) {
        const bool fullDisk = refusal == Refusal::FullDisk;
        tormuna::testing::ReportFixture f;
        QTemporaryDir dir;
        tormuna::testing::FullDisk disk(dir.filePath("disk").toStdString());
        std::filesystem::path file = dir.filePath("Zorvath.ini").toStdString();
        std::string cause;
        if (fullDisk) {
            // Without a mounted disk the full-disk case is skipped.
            if (!disk.Mounted()) continue; // mounting needs the superuser
            file = disk.Path() / "Zorvath.ini";
            // A valid file is saved first, so that the full disk, not a missing file, makes the
            // later save fail.
            SavePrintSettings(file, {"1", "0.7", true, true, "/a.wmf", "Owner", "Addr", "555", "10.5"});
            ASSERT_TRUE(disk.Fill());
            cause = "Cannot write " + file.string() + ": No space left on device";
        } else if (refusal == Refusal::Folder) {
            // A folder where the file should be refuses every save.
            std::filesystem::create_directory(file);
            cause = file.string() + " is a folder, not a file of settings";
        } else {
            ASSERT_TRUE(WriteBytes(QString::fromStdString(file.string()),
                                   "[Settings]\nOwner%20Name=Mira\n[Settings\\Archive]\nx=1\n"));
            cause = "Line 3 of " + file.string() +
                    " (\"[Settings\\Archive]\") starts a section inside [Settings], which hides the print "
                    "settings from the program; correct or remove that line and save again";
        }
        f.s.Printer = std::make_shared<QPrinter>();
        f.s.Printer->setPageSize(QPageSize(QPageSize::A4));
        // The settings and the Rahu/Ketu choice from before the window opens, kept for comparison.
        const PrintSettings before = f.s.Settings;
        const bool trueRahu = f.s.TrueRahu;

        auto w = std::make_unique<MasterSettings>(f.s, f.s.Main, file);
        // Every value is changed, and the border and Rahu/Ketu choices are flipped, so any value
        // leaking into the session would show.
        w->txtName->setText("Unsaved Owner");
        w->txtLMargin->setText("1.02");
        w->txtFooterTop->setText("10.6");
        w->chkPrint->setChecked(!before.BorderOn);
        w->cmbRahuKetu->setCurrentText(trueRahu ? "Mean" : "True");
        // The buttons are clicked rather than their slots called, so the connected path is the one
        // tested.
        w->cmdOK->click();
        // Exactly one message, which ends with the cause of the failure.
        EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"The settings could not be saved: " + cause});
        EXPECT_TRUE(w->txtName->text() == "Unsaved Owner"); // the window stays open with what was typed
        w->cmdCancel->click();
        w.reset();

        EXPECT_EQ(f.s.Settings.FooterLines(1), before.FooterLines(1));
        EXPECT_EQ(f.s.Settings.LeftMargin, before.LeftMargin);
        EXPECT_EQ(f.s.Settings.TopMargin, before.TopMargin);
        EXPECT_EQ(f.s.Settings.FooterTop, before.FooterTop);
        EXPECT_EQ(f.s.Settings.BorderOn, before.BorderOn);
        EXPECT_EQ(f.s.TrueRahu, trueRahu);

        // A new window opens on the settings still in force, not on what was typed before.
        MasterSettings again(f.s, f.s.Main, file);
        EXPECT_EQ(again.txtName->text().toStdString(), before.FooterLines(1));
        EXPECT_EQ(again.txtLMargin->text(), "1");
        EXPECT_EQ(again.txtFooterTop->text(), "10.5");

        // A page drawn afterwards must still carry the old owner; the streamed flag marks which
        // kind of failure broke the check.
        RecordingSurface page(true);
        DrawReportPage(f.s, page, "Basic", true, f.birthDate);
        EXPECT_TRUE(page.HasText(before.FooterLines(1))) << fullDisk;
        EXPECT_FALSE(page.HasText("Unsaved Owner")) << fullDisk;
    }
}

#include "app/BirthDataFileMenu.h"
#include "EnvironmentVariable.h"
#include "FullDisk.h"
#include "MainWindowFixture.h"
#include "ModalWatch.h"
#include "PlacesInUse.h"
#include "QtFiles.h"
#include "horoscope/HoroscopeForm.h"
#include "output/windows/ChartWindow.h"
#include "platform/files/SaveFile.h"
#include "platform/hindi/HindiWidgets.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tormuna;
using tormuna::testing::WriteBytes;

namespace {

// A home folder of the test's own, with a documents folder and no user-dirs
// settings, so that the documents folder is home/Documents.
struct UserHome {
    QTemporaryDir home;
    tormuna::testing::EnvironmentVariable homeVariable{"HOME", home.path().toStdString()};
    tormuna::testing::EnvironmentVariable config{"XDG_CONFIG_HOME", (home.path() + "/.config").toStdString()};
    QString Documents() const { return home.filePath("Documents"); }
    UserHome() { QDir(home.path()).mkpath("Documents"); }
};

// The main window with file dialogs that answer from a queue and record what they were asked.
struct FileMenu : UserHome, StartUp {
    QTemporaryDir dir;
    std::vector<QString> answers;
    std::vector<BirthDataFileMenu::DialogRequest> asked;

    FileMenu() {
        auto dialog = [this](QWidget*, const BirthDataFileMenu::DialogRequest& r) {
            asked.push_back(r);
            if (answers.empty()) return QString();
            QString a = answers.front();
            answers.erase(answers.begin());
            return a;
        };
        Menu().SaveDialog = dialog;
        Menu().OpenDialog = dialog;
    }
    BirthDataFileMenu& Menu() { return main->FileMenu(); }
    QString Path(const char* name) const { return dir.filePath(name); }
    std::string Bytes(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
    // The zone and its place other than the start's India and Delhi.
    void ChooseNepal() {
        main->Panel(0)->cmbZones->SetText("Nepal [86E15]");
        main->Panel(0)->cmbPlaces_Click();
        ASSERT_FALSE(main->Panel(0)->PlaceId().IsEmpty());
    }
};

} // namespace

TEST(BirthDataFileMenuTest, SaveProposesTheNameThenWritesTheSameFileWithoutAsking) {
    FileMenu f;
    MainWindow& m = *f.main;
    m.txtName(0)->setText("Ravi");
    f.answers = {f.Path("Ravi")};
    m.mnuFile_Save_Click();
    ASSERT_EQ(f.asked.size(), 1u);
    EXPECT_EQ(f.asked[0].Title, "Save");
    EXPECT_EQ(f.asked[0].FileName, f.Documents() + "/Ravi");
    EXPECT_EQ(m.windowTitle(), f.Path("Ravi"));
    const std::string first = f.Bytes(f.Path("Ravi"));
    EXPECT_EQ(first.substr(0, 12), "Horo\r\nRavi\r\n");
    EXPECT_NE(first.find("\r\n 0 \r\n119\r\n11810\r\n"), std::string::npos) << first;

    m.txtName(0)->setText("Ravi Kumar");
    m.mnuFile_Save_Click();
    EXPECT_EQ(f.asked.size(), 1u);
    EXPECT_EQ(f.Bytes(f.Path("Ravi")).substr(0, 18), "Horo\r\nRavi Kumar\r\n");
    EXPECT_TRUE(f.prompt.Messages.empty());
}

TEST(BirthDataFileMenuTest, ANameTooLongForAFileIsOfferedCutToWholeLettersThatFit) {
    const QString ka = QString::fromUtf8("क"), ki = QString::fromUtf8("कि");
    struct Case {
        const char* what;
        QString name;
        QString offered;
    };
    const Case cases[] = {
        {"latin, 3000 letters", QString(3000, 'a'), QString(255, 'a')},
        {"latin, just fits", QString(255, 'b'), QString(255, 'b')},
        {"Hindi, three bytes a letter", ka.repeated(1000), ka.repeated(85)},
        {"a vowel sign is never cut from its letter", ki.repeated(100), ki.repeated(42)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileMenu f;
        MainWindow& m = *f.main;
        m.txtName(0)->setText(c.name);
        m.mnuFile_Save_Click(); // cancelled
        ASSERT_EQ(f.asked.size(), 1u);
        EXPECT_EQ(f.asked[0].FileName, f.Documents() + "/" + c.offered);
        // The name offered is one the system takes.
        const QString path = f.dir.filePath(c.offered);
        f.answers = {path};
        m.mnuFile_Save_Click();
        EXPECT_TRUE(f.prompt.Messages.empty());
        EXPECT_EQ(m.windowTitle(), path);
        EXPECT_TRUE(QFile::exists(path));
    }
}

TEST(BirthDataFileMenuTest, SaveAsAlwaysAsksAndACancelKeepsTheCurrentFile) {
    FileMenu f;
    MainWindow& m = *f.main;
    m.txtName(0)->setText("Asha");
    f.answers = {f.Path("first")};
    m.mnuFile_Save_Click();
    m.mnuFile_SaveAs_Click(); // cancelled
    ASSERT_EQ(f.asked.size(), 2u);
    EXPECT_EQ(f.asked[1].FileName, f.Path("Asha")); // in the folder last used
    EXPECT_EQ(f.Menu().CurrentFileName, f.Path("first"));
    m.txtName(0)->setText("Asha Rani");
    m.mnuFile_Save_Click();
    EXPECT_EQ(f.asked.size(), 2u);
    EXPECT_NE(f.Bytes(f.Path("first")).find("Asha Rani"), std::string::npos);

    f.answers = {f.Path("second")};
    m.mnuFile_SaveAs_Click();
    EXPECT_EQ(f.Menu().CurrentFileName, f.Path("second"));
    EXPECT_EQ(m.windowTitle(), f.Path("second"));
}

TEST(BirthDataFileMenuTest, AFailedSaveSaysSoAndKeepsTheOldFileAndName) {
    FileMenu f;
    MainWindow& m = *f.main;
    m.txtName(0)->setText("Old");
    f.answers = {f.Path("kept")};
    m.mnuFile_Save_Click();
    const std::string before = f.Bytes(f.Path("kept"));

    m.txtName(0)->setText("New");
    f.answers = {f.Path("no-such-folder/x")};
    m.mnuFile_SaveAs_Click();
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Error Saving File\r\nCannot write " +
                                                          f.Path("no-such-folder/x").toStdString() +
                                                          ": No such file or directory"});
    EXPECT_EQ(f.Menu().CurrentFileName, f.Path("kept"));
    EXPECT_EQ(m.windowTitle(), f.Path("kept"));
    EXPECT_EQ(f.Bytes(f.Path("kept")), before);
    // The next save works normally.
    m.mnuFile_Save_Click();
    EXPECT_NE(f.Bytes(f.Path("kept")).find("New"), std::string::npos);
}

// A disk that fills up shows it only when the last bytes are written; the
// save must still fail whole, keep the file the user had and say why.
TEST(BirthDataFileMenuTest, ASaveOnAFullDiskKeepsTheOldFileAndSaysWhy) {
    FileMenu f;
    MainWindow& m = *f.main;
    tormuna::testing::FullDisk disk(f.Path("disk").toStdString());
    if (!disk.Mounted()) GTEST_SKIP() << "no small file system could be mounted (needs the superuser)";
    const QString file = f.Path("disk/Ravi");
    m.txtName(0)->setText("Ravi");
    f.answers = {file};
    m.mnuFile_Save_Click();
    const std::string saved = f.Bytes(file);
    ASSERT_EQ(saved.substr(0, 12), "Horo\r\nRavi\r\n");
    ASSERT_TRUE(disk.Fill());

    m.txtName(0)->setText("Ravi Kumar");
    m.mnuFile_Save_Click();
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Error Saving File\r\nCannot write " +
                                                          file.toStdString() + ": No space left on device"});
    EXPECT_EQ(f.Bytes(file), saved);
    EXPECT_EQ(m.windowTitle(), file);
    EXPECT_EQ(QDir(f.Path("disk")).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "Ravi"}));

    // A new file there is not left behind empty.
    f.answers = {f.Path("disk/Asha")};
    m.mnuFile_SaveAs_Click();
    EXPECT_EQ(f.prompt.Messages.size(), 2u);
    EXPECT_FALSE(QFile::exists(f.Path("disk/Asha")));
    EXPECT_EQ(f.Menu().CurrentFileName, file);
}

// A file marked read-only keeps its bytes and the save says why; a save
// whose folder sync failed is a save, with the doubt said.
TEST(BirthDataFileMenuTest, AReadOnlyFileIsRefusedAndAnUnconfirmedSaveSaysSo) {
    FileMenu f;
    MainWindow& m = *f.main;
    m.txtName(0)->setText("Ravi");
    f.answers = {f.Path("Ravi")};
    m.mnuFile_Save_Click();
    const std::string saved = f.Bytes(f.Path("Ravi"));
    QFile::setPermissions(f.Path("Ravi"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    m.txtName(0)->setText("Ravi Kumar");
    m.mnuFile_Save_Click();
    EXPECT_EQ(f.prompt.Messages,
              std::vector<std::string>{"Error Saving File\r\nCannot write " + f.Path("Ravi").toStdString() +
                                       ": Permission denied"});
    EXPECT_EQ(f.Bytes(f.Path("Ravi")), saved);
    EXPECT_EQ(std::filesystem::status(f.Path("Ravi").toStdString()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                  std::filesystem::perms::others_read);

    f.prompt.Messages.clear();
    const auto sync = detail::SyncFolder;
    detail::SyncFolder = [](int) { return EIO; };
    f.answers = {f.Path("Asha")};
    m.mnuFile_SaveAs_Click();
    detail::SyncFolder = sync;
    EXPECT_EQ(f.prompt.Messages,
              std::vector<std::string>{
                  f.Path("Asha").toStdString() +
                  " was saved, but the system could not confirm that it is safely on the disk: "
                  "Input/output error"});
    EXPECT_NE(f.Bytes(f.Path("Asha")).find("Ravi Kumar"), std::string::npos);
    EXPECT_EQ(f.Menu().CurrentFileName, f.Path("Asha"));
    EXPECT_EQ(m.windowTitle(), f.Path("Asha"));
}

TEST(BirthDataFileMenuTest, OpenRestoresEveryBoxAndTheChosenPlace) {
    FileMenu f;
    MainWindow& m = *f.main;
    m.txtName(0)->setText("Sharma, Ravi");
    m.txtDOB(0)->setEditText("15-Jul-2006");
    m.txtTOB(0)->setText("10:30:00 AM");
    m.cmbSex(0)->setCurrentIndex(1);
    f.ChooseNepal();
    const QString place = m.Panel(0)->cmbPlaces->Text();
    const QString latLong = m.Panel(0)->txtLatLong->text();
    m.cmbWTC(0)->setCurrentIndex(1);
    m.cmbWTC(1)->setCurrentIndex(1);
    m.cmbWTC(2)->setCurrentIndex(30);
    m.cmbAyanamsa->setCurrentIndex(2);
    m.cmbLanguage->setCurrentIndex(-1);
    m.txtVFrom->setText("1999");
    m.txtVYears->setText("5");
    const BirthDataFields saved = f.Menu().Fields();
    f.answers = {f.Path("Ravi")};
    m.mnuFile_Save_Click();

    // Start over on other values, then open the file.
    m.mnuFile_New_Click();
    EXPECT_EQ(m.windowTitle(), "...New");
    EXPECT_EQ(m.txtName(0)->text(), "Sharma, Ravi");
    m.txtName(0)->setText("Someone");
    m.Panel(0)->cmbZones->SetText("India [82E30]");
    m.Panel(0)->cmbPlaces->SetText("Delhi");
    m.cmbLanguage->setCurrentIndex(0);
    m.cmbLanguage_Click();
    m.cmbAyanamsa->setCurrentIndex(0);

    f.answers = {f.Path("Ravi")};
    m.mnuFile_Open_Click();
    EXPECT_EQ(f.asked.back().Title, "Open");
    EXPECT_EQ(f.asked.back().FileName, f.Path("Ravi"));
    EXPECT_EQ(f.Menu().Fields(), saved);
    EXPECT_EQ(m.Panel(0)->cmbZones->Text(), "Nepal [86E15]");
    EXPECT_EQ(m.Panel(0)->cmbPlaces->Text(), place);
    EXPECT_EQ(m.Panel(0)->txtLatLong->text(), latLong);
    EXPECT_EQ(m.windowTitle(), f.Path("Ravi"));
    EXPECT_EQ(f.s.Main.Name, "Sharma, Ravi");
    // No language: the English introduction, and English output.
    EXPECT_FALSE(f.s.Style.HindiOutput);
    EXPECT_TRUE(m.txtPanel->toPlainText().startsWith("\n\n\n"));
    EXPECT_TRUE(f.prompt.Messages.empty()) << f.prompt.Messages.front();
}

TEST(BirthDataFileMenuTest, TheDialogsStartInTheDocumentsFolderThenInTheFolderLastUsed) {
    for (const bool documents : {true, false}) {
        SCOPED_TRACE(documents ? "with a documents folder" : "without one");
        FileMenu f;
        MainWindow& m = *f.main;
        if (!documents) {
            ASSERT_TRUE(QDir(f.Documents()).removeRecursively());
        }
        // Never the program's folder (the working folder of an installed program).
        const QString start = documents ? f.Documents() : QDir::homePath();
        ASSERT_NE(start, QDir::currentPath());
        m.txtName(0)->setText("Ravi");

        m.mnuFile_Open_Click(); // cancelled
        f.answers = {f.Path("Ravi")};
        m.mnuFile_Save_Click();
        m.mnuFile_SaveAs_Click(); // cancelled
        m.mnuFile_Open_Click();   // cancelled
        ASSERT_EQ(f.asked.size(), 4u);
        EXPECT_EQ(f.asked[0].FileName, start);
        EXPECT_EQ(f.asked[1].FileName, start + "/Ravi");
        EXPECT_EQ(f.asked[2].FileName, f.Path("Ravi"));
        EXPECT_EQ(f.asked[3].FileName, f.Path("Ravi"));
    }
}

TEST(BirthDataFileMenuTest, ABadFileSaysSoAndChangesNothing) {
    FileMenu f;
    MainWindow& m = *f.main;
    m.txtName(0)->setText("Asha");
    f.answers = {f.Path("good")};
    m.mnuFile_Save_Click();
    ASSERT_TRUE(WriteBytes(
        f.Path("bad"),
        "Horo\r\nIntruder\r\n01-Jan-2000\r\n10:00:00 AM\r\n 1 \r\n\r\n\r\n 0 \r\n 0 \r\n 0 \r\n 7 \r\n"));
    const BirthDataFields before = f.Menu().Fields();

    for (const char* name : {"bad", "missing"}) {
        f.prompt.Messages.clear();
        f.answers = {f.Path(name)};
        m.mnuFile_Open_Click();
        ASSERT_EQ(f.prompt.Messages.size(), 1u);
        EXPECT_EQ(f.prompt.Messages[0].rfind("Error Opening File", 0), 0u) << f.prompt.Messages[0];
        EXPECT_EQ(f.Menu().Fields(), before);
        EXPECT_EQ(f.Menu().CurrentFileName, f.Path("good"));
        EXPECT_EQ(m.windowTitle(), f.Path("good"));
    }
    // A cancelled dialog does nothing at all.
    f.prompt.Messages.clear();
    m.mnuFile_Open_Click();
    EXPECT_TRUE(f.prompt.Messages.empty());
    EXPECT_EQ(f.Menu().CurrentFileName, f.Path("good"));
}

// Ids the places file does not hold leave the boxes unchosen, are named at
// open, and are saved again as they were until the user chooses others.
// Ids that the places file no longer holds are named and kept for the next
// save; a place that is there, but in another zone than the file's, is named
// so and never saved with that zone.
TEST(BirthDataFileMenuTest, IdsNoLongerInTheDatabaseAreNamedAndKept) {
    FileMenu f;
    MainWindow& m = *f.main;
    BirthDataFields fields = f.Menu().Fields();
    const QString file = f.Path("ids");
    const std::string places = f.s.Files->PlacesPath().string();
    const std::string tail = " of " + file.toStdString() + " cannot be found in the places file " + places +
                             ". Saving keeps the file's ids until you choose ";
    QueryResult nepal = f.s.Files->PlacesDatabase->OpenQuery(
        "SELECT \"Place ID\" FROM Places WHERE \"Country ID\" = 178 ORDER BY 1 LIMIT 1");
    const std::string nepalPlace = nepal.Field(0).Text();
    struct Case {
        std::string zone, place;
        QString zoneShown;
        std::string message;
        bool keptAsRead = true;
    };
    const Case cases[] = {
        {"99999", "11810", "", "The time zone (id 99999)" + tail + "a time zone and place."},
        {"", "", "", ""},
        {"119", "99999", "India [82E30]", "The place (id 99999)" + tail + "a place."},
        {"abc", "x y", "", "The time zone (id abc) and the place (id x y)" + tail + "a time zone and place."},
        {"119", nepalPlace, "India [82E30]",
         "The place (id " + nepalPlace + ") of " + file.toStdString() +
             " is not a place of the time zone India [82E30]; choose the birth place.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone + " " + c.place);
        m.Panel(0)->cmbZones->SetText("India [82E30]");
        m.Panel(0)->cmbPlaces->SetText("Delhi");
        m.Panel(0)->cmbPlaces_Click();
        f.prompt.Messages.clear();
        fields.ZoneId = c.zone;
        fields.PlaceId = c.place;
        WriteBirthDataFile(file.toStdString(), fields);
        const std::string stored = f.Bytes(file);
        f.answers = {file};
        m.mnuFile_Open_Click();
        EXPECT_EQ(m.Panel(0)->cmbZones->Text(), c.zoneShown);
        EXPECT_EQ(m.Panel(0)->cmbPlaces->Text(), "");
        EXPECT_EQ(m.Panel(0)->txtLatLong->text(), "");
        EXPECT_TRUE(f.s.Main.PlaceId.IsEmpty());
        EXPECT_EQ(m.windowTitle(), file);
        EXPECT_EQ(f.prompt.Messages,
                  c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        // An unchanged save writes the same bytes, but for a place of another zone.
        m.mnuFile_Save_Click();
        if (c.keptAsRead) {
            EXPECT_EQ(f.Bytes(file), stored);
        } else {
            const BirthDataFields saved = ReadBirthDataFile(file.toStdString());
            EXPECT_EQ(saved.ZoneId, c.zone);
            EXPECT_EQ(saved.PlaceId, "");
        }
    }
    // A zone and place chosen by the user replace the kept ids.
    f.ChooseNepal();
    m.mnuFile_Save_Click();
    const BirthDataFields saved = ReadBirthDataFile(file.toStdString());
    EXPECT_EQ(saved.ZoneId, m.Panel(0)->cmbZones->BoundText().Text());
    EXPECT_EQ(saved.PlaceId, m.Panel(0)->cmbPlaces->BoundText().Text());
    EXPECT_NE(saved.ZoneId, "abc");
}

// Another program's lock met by Open, by a zone chosen in the main window or
// by the hand-over to the horoscope form stops that work before the window
// changes, or leaves no place of another zone; the same work tried again does
// all of it, and no birth file is saved with a place of another zone.
TEST(BirthDataFileMenuTest, WorkThatAnotherProgramsLockStopsIsDoneWholeWhenTriedAgain) {
    FileMenu f;
    MainWindow& m = *f.main;
    ZonePlacePanel& panel = *m.Panel(0);
    Database& db = *f.s.Files->PlacesDatabase;
    db.BusyTimeout(100); // how long is the database test's matter
    auto holder = Database::Open(db.Path());
    const std::vector<std::string> inUse = {tormuna::testing::PlacesInUse(db.Path())};
    m.txtName(0)->setText("Ravi");
    f.ChooseNepal();
    const QString nepalPlace = panel.cmbPlaces->Text(), nepalCoordinates = panel.txtLatLong->text();
    f.answers = {f.Path("nepal")};
    m.mnuFile_Save_Click();
    m.mnuFile_New_Click();
    panel.cmbZones->SetText("India [82E30]");
    panel.cmbPlaces->SetText("Delhi");
    const QString delhiCoordinates = panel.txtLatLong->text();
    ASSERT_FALSE(delhiCoordinates.isEmpty());
    m.txtName(0)->setText("Sita");
    f.prompt.Messages.clear();

    // Open: nothing changes, not even the caption, and no id is called missing.
    holder->ExecuteScript("BEGIN EXCLUSIVE");
    f.answers = {f.Path("nepal")};
    RunHandler(f.s, [&] { m.mnuFile_Open_Click(); });
    holder->ExecuteScript("ROLLBACK");
    EXPECT_EQ(f.prompt.Messages, inUse);
    EXPECT_EQ(m.windowTitle(), "...New");
    EXPECT_EQ(m.txtName(0)->text(), "Sita");
    EXPECT_EQ(panel.cmbZones->Text(), "India [82E30]");
    EXPECT_EQ(panel.cmbPlaces->Text(), "Delhi");
    EXPECT_EQ(panel.txtLatLong->text(), delhiCoordinates);
    f.prompt.Messages.clear();
    f.answers = {f.Path("nepal")};
    m.mnuFile_Open_Click();
    EXPECT_TRUE(f.prompt.Messages.empty()) << f.prompt.Messages.front();
    EXPECT_EQ(m.windowTitle(), f.Path("nepal"));
    EXPECT_EQ(m.txtName(0)->text(), "Ravi");
    EXPECT_EQ(panel.cmbZones->Text(), "Nepal [86E15]");
    EXPECT_EQ(panel.cmbPlaces->Text(), nepalPlace);
    EXPECT_EQ(panel.txtLatLong->text(), nepalCoordinates);

    // The hand-over to a loaded horoscope form: the form keeps its zone and place.
    m.CopyInputsToHoroscopeForm();
    ZonePlacePanel& form = *m.FormHost().Touch().Panel(0);
    ASSERT_EQ(form.cmbPlaces->Text(), nepalPlace);
    panel.cmbZones->SetText("India [82E30]");
    panel.cmbPlaces->SetText("Delhi");
    f.prompt.Messages.clear();
    holder->ExecuteScript("BEGIN EXCLUSIVE");
    EXPECT_THROW(m.CopyInputsToHoroscopeForm(), DatabaseError);
    holder->ExecuteScript("ROLLBACK");
    EXPECT_EQ(form.cmbZones->Text(), "Nepal [86E15]");
    EXPECT_EQ(form.cmbPlaces->Text(), nepalPlace);
    EXPECT_EQ(form.txtLatLong->text(), nepalCoordinates);
    m.CopyInputsToHoroscopeForm();
    EXPECT_EQ(form.cmbZones->Text(), "India [82E30]");
    EXPECT_EQ(form.cmbPlaces->Text(), "Delhi");
    EXPECT_EQ(form.txtLatLong->text(), delhiCoordinates);

    // A zone chosen while the file is held: Save writes that zone with no place.
    holder->ExecuteScript("BEGIN EXCLUSIVE");
    panel.cmbZones->SetText("Nepal [86E15]");
    holder->ExecuteScript("ROLLBACK");
    EXPECT_EQ(f.prompt.Messages, inUse);
    EXPECT_EQ(panel.cmbPlaces->Text(), "");
    m.mnuFile_Save_Click();
    const BirthDataFields saved = ReadBirthDataFile(f.Path("nepal").toStdString());
    EXPECT_EQ(saved.ZoneId, "178");
    EXPECT_EQ(saved.PlaceId, "");
}

TEST(BirthDataFileMenuTest, NewForgetsTheFileSoTheNextSaveAsks) {
    FileMenu f;
    MainWindow& m = *f.main;
    m.txtName(0)->setText("Asha");
    f.answers = {f.Path("a")};
    m.mnuFile_Save_Click();
    m.mnuFile_New_Click();
    EXPECT_TRUE(f.Menu().CurrentFileName.isEmpty());
    EXPECT_EQ(m.txtName(0)->text(), "Asha");
    m.mnuFile_Save_Click();
    EXPECT_EQ(f.asked.size(), 2u);
    EXPECT_EQ(m.windowTitle(), "...New");
}

// A cancelled set-up says nothing; one that fails says so, with the cause.
TEST(BirthDataFileMenuTest, PrinterSetupTellsAFailureAndIsSilentOnCancel) {
    FileMenu f;
    MainWindow& m = *f.main;
    f.Menu().PrinterSetup = [](QPrinter&, QWidget*) { return false; };
    m.mnuFile_PrintSetup_Click();
    EXPECT_TRUE(f.prompt.Messages.empty());

    f.Menu().PrinterSetup = [](QPrinter&, QWidget*) -> bool { throw std::runtime_error("no print system"); };
    m.mnuFile_PrintSetup_Click();
    ASSERT_EQ(f.prompt.Messages.size(), 1u);
    EXPECT_EQ(f.prompt.Messages[0], "Printer Setup failed\r\nno print system");
    EXPECT_EQ(f.prompt.Icons[0], Prompter::Icon::Exclamation);
}

TEST(BirthDataFileMenuTest, AFileWithoutChoicesOpensAndTheCommandsAskForThem) {
    FileMenu f;
    MainWindow& m = *f.main;
    BirthDataFields fields = f.Menu().Fields();
    fields.Sex = -1;
    fields.WTC[0] = fields.WTC[1] = fields.WTC[2] = -1;
    fields.Ayanamsa = -1;
    WriteBirthDataFile(f.Path("none").toStdString(), fields);
    f.answers = {f.Path("none")};
    m.mnuFile_Open_Click();
    EXPECT_EQ(m.windowTitle(), f.Path("none"));
    for (QComboBox* box : {m.cmbSex(0), m.cmbWTC(0), m.cmbWTC(1), m.cmbWTC(2), m.cmbAyanamsa})
        EXPECT_EQ(box->currentIndex(), -1);

    int shown = 0;
    m.ShowKundli = [&](ChartWindow&) { ++shown; };
    m.ShowHoroscopeForm = [&](HoroscopeForm&) { ++shown; };
    m.lblLagna_Click();
    m.CmdProceed_Click();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(f.prompt.Messages, (std::vector<std::string>{"Choose the war/summer time correction.",
                                                           "Choose the war/summer time correction."}));
    for (int k = 0; k <= 2; ++k)
        m.cmbWTC(k)->setCurrentIndex(0);
    f.prompt.Messages.clear();
    m.lblLagna_Click();
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Choose an ayanamsa."});
}

// A save or open that failed leaves the folder offered next as it was: a
// save refused in /proc must not bring the next dialog back there.
TEST(BirthDataFileMenuTest, OnlyAFolderWhereASaveOrOpenWorkedIsOfferedAgain) {
    FileMenu f;
    MainWindow& m = *f.main;
    m.txtName(0)->setText("Ravi");
    f.answers = {f.Path("good")};
    m.mnuFile_SaveAs_Click();
    ASSERT_EQ(f.Menu().CurrentFileName, f.Path("good"));

    QTemporaryDir other;
    ASSERT_TRUE(WriteBytes(other.filePath("bad"), "not a birth-data file"));
    for (const QString& failing : {QString("/proc/Ravi"), f.Path("no-such-folder/Ravi")}) {
        f.prompt.Messages.clear();
        f.answers = {failing};
        m.mnuFile_SaveAs_Click();
        ASSERT_EQ(f.prompt.Messages.size(), 1u) << failing.toStdString();
        f.answers = {other.filePath("bad")};
        m.mnuFile_Open_Click();   // refused: not a birth-data file
        m.mnuFile_SaveAs_Click(); // cancelled
        m.mnuFile_Open_Click();   // cancelled
        ASSERT_GE(f.asked.size(), 4u);
        EXPECT_EQ(f.asked[f.asked.size() - 2].FileName, f.Path("Ravi")) << failing.toStdString();
        EXPECT_EQ(f.asked.back().FileName, f.Path("good")) << failing.toStdString();
    }

    // A save that worked moves it.
    f.answers = {other.filePath("Ravi")};
    m.mnuFile_SaveAs_Click();
    m.mnuFile_SaveAs_Click(); // cancelled
    EXPECT_EQ(f.asked.back().FileName, other.filePath("Ravi"));
}

// The File menu's own dialogs are Qt's, with icons that never read a file.
TEST(BirthDataFileMenuTest, TheFileDialogsNeverReadAFileForItsIcon) {
    UserHome home;
    StartUp start;
    BirthDataFileMenu& menu = start.main->FileMenu();
    for (const bool save : {true, false}) {
        bool looked = false;
        tormuna::testing::ModalWatch watch(tormuna::testing::LookThenClose([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->iconProvider(), &FileKindIcons());
            EXPECT_EQ(dialog->directory().absolutePath(), home.Documents());
            looked = true;
        }));
        if (save)
            start.main->mnuFile_SaveAs_Click();
        else
            start.main->mnuFile_Open_Click();
        EXPECT_TRUE(looked) << (save ? "Save As" : "Open");
        EXPECT_TRUE(menu.CurrentFileName.isEmpty());
    }
}

// A file is saved under the name typed, with no extension: Open offers the
// program's own files first and every file beside them; Save only its own.
TEST(BirthDataFileMenuTest, OpenOffersEveryFileAfterTheBirthDataFiles) {
    UserHome home;
    StartUp start;
    const struct {
        const char* what;
        std::function<void()> command;
        QStringList filters;
    } cases[] = {
        {"Open", [&] { start.main->mnuFile_Open_Click(); }, {"Zorvath Data Files (*.ZVB)", "All Files (*)"}},
        {"Save As", [&] { start.main->mnuFile_SaveAs_Click(); }, {"Zorvath Data Files (*.ZVB)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool looked = false;
        tormuna::testing::ModalWatch watch(tormuna::testing::LookThenClose([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->nameFilters(), c.filters);
            EXPECT_EQ(dialog->selectedNameFilter(), c.filters.front());
            looked = true;
        }));
        c.command();
        EXPECT_TRUE(looked);
    }
}

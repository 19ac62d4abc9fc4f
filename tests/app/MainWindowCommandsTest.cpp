#include "ModalWatch.h"
#include "Pictures.h"
#include "QtFiles.h"
#include "SessionFixture.h"
#include "app/BirthDataFileMenu.h"
#include "app/MainWindow.h"
#include "horoscope/HoroscopeForm.h"
#include "horoscope/ZonePlacePanel.h"
#include "output/Dictionary.h"
#include "output/SettingsStore.h"
#include "output/windows/ChartWindow.h"
#include "output/windows/MasterSettings.h"
#include "places/PlaceSearch.h"
#include "platform/hindi/HindiWidgets.h"
#include "platform/surface/PainterSurface.h"
#include "platform/surface/PrinterChoice.h"
#include "platform/surface/RecordingSurface.h"
#include "platform/widgets/DBGrid.h"
#include "report/PreviewWindow.h"
#include "report/ReportPage.h"
#include "rules/Judgements.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace tormuna;
using tormuna::testing::Blank;
using tormuna::testing::WriteBytes;

namespace {

struct ShownChart {
    std::string caption;
    QImage canvas;
};

// The main window after its load on the real data files, with a native born
// on 15 Jul 1990 at 10:30 AM in Delhi; chart windows, printer and preview
// are caught instead of shown.
struct MainCommands : tormuna::testing::ProgramSession {
    std::unique_ptr<MainWindow> main;
    std::vector<ShownChart> charts;
    QString pdf;

    MainCommands() {
        main = std::make_unique<MainWindow>(s, where);
        main->Form_Load();
        main->txtName(0)->setText("Asha");
        main->txtDOB(0)->setEditText("15-Jul-1990");
        main->txtTOB(0)->setText("10:30:00 AM");
        main->ShowKundli = [this](ChartWindow& w) {
            charts.push_back({w.windowTitle().toStdString(), w.ChartCanvas().Image().copy()});
        };
        // Printer Setup chooses a PDF file; every print of the session goes there.
        pdf = userDir.filePath("job.pdf");
        main->FileMenu().PrinterSetup = [this](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        main->mnuFile_PrintSetup_Click();
    }
    ~MainCommands() { main.reset(); }

    int PdfPages() const {
        QFile f(pdf);
        if (!f.open(QIODevice::ReadOnly)) return 0;
        const QString text = QString::fromLatin1(f.readAll());
        return static_cast<int>(text.count(QRegularExpression("/Type\\s*/Page(?!s)")));
    }
};

// The house of a body in chart 0..7 of the computed chart.
int House(const Session& s, int chart, const std::string& key) {
    return PlaceChart(s.Chart.VargaSign, s.Tables.PlanetKeys, static_cast<Int16>(chart), true).HouseOf(key);
}

// A new place of the zone typed into the place search window.
void TypeTestnagar(PlaceSearch& w, const std::string& zone) {
    w.txtCountry->SetText(zone);
    w.txtPlace->SetText("Zzz Testnagar");
    for (auto [box, text] : {std::pair{w.txtLatitude(0), "28"},
                             {w.txtLatitude(1), "5"},
                             {w.txtLatitude(2), "N"},
                             {w.txtLongitude(0), "78"},
                             {w.txtLongitude(1), "5"},
                             {w.txtLongitude(2), "E"}})
        box->SetText(text);
}

} // namespace

TEST(ChartWindowsTest, EachCommandShowsItsChartOfTheNativesData) {
    MainCommands f;
    MainWindow& m = *f.main;
    ASSERT_EQ(m.FormHost().Form(), nullptr);
    m.lblLagna_Click();
    // The chart is computed from the horoscope form's inputs: the command loads it.
    EXPECT_NE(m.FormHost().Form(), nullptr);
    EXPECT_TRUE(f.s.Horoscope.Loaded);
    ASSERT_EQ(f.charts.size(), 1u) << (f.prompt.Messages.empty() ? "" : f.prompt.Messages.front());
    EXPECT_EQ(f.charts[0].caption, "Lagna Kundli");
    EXPECT_FALSE(Blank(f.charts[0].canvas));
    EXPECT_EQ(f.s.Birth.Name, "Asha");
    EXPECT_EQ(f.s.Birth.Year, 1990);

    m.lblNavmansh_Click();
    EXPECT_EQ(f.charts.back().caption, "Navmansha Kundli");

    // The Chandra chart counts the houses from the Moon and leaves out the ascendant.
    m.lblChandra_Click();
    EXPECT_EQ(f.charts.back().caption, "Chandra Kundli");
    EXPECT_EQ(f.s.Chart.VargaSign(1, 0), f.s.Chart.VargaSign(8, 1));
    EXPECT_EQ(House(f.s, 0, "CHANDRA"), 1);

    m.lblNirnaya_Click();
    EXPECT_EQ(f.charts.back().caption, "Nirnaya Bhav Chalit Kundli");
    EXPECT_EQ(f.s.Chart.VargaSign(1, 0), f.s.Chart.VargaSign(1, 1));
    EXPECT_EQ(f.charts.size(), 4u);
    EXPECT_TRUE(f.prompt.Messages.empty()) << f.prompt.Messages.front();
}

TEST(ChartWindowsTest, WithoutAZoneOrPlaceNoCommandShowsAChart) {
    MainCommands f;
    MainWindow& m = *f.main;
    m.Panel(0)->cmbPlaces->SetText("No such place");
    for (void (MainWindow::*command)() :
         {&MainWindow::lblLagna_Click, &MainWindow::lblChandra_Click, &MainWindow::lblNavmansh_Click,
          &MainWindow::lblNirnaya_Click, &MainWindow::lblVKundli_Click}) {
        f.prompt.Messages.clear();
        (m.*command)();
        EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Choose a time zone and a birth place."});
    }
    EXPECT_TRUE(f.charts.empty());
    // Not even the horoscope form's default chart was computed.
    EXPECT_EQ(f.s.Birth.Day, 0);

    f.prompt.Messages.clear();
    m.cmbGrammar->setCurrentIndex(m.cmbGrammar->count() - 1);
    m.cmbGrammar_Click();
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Choose a time zone and a birth place."});
    EXPECT_FALSE(m.txtPanel->toPlainText().contains("1"));

    // After a first native's chart the next one without a place shows nothing either.
    m.Panel(0)->cmbPlaces->SetText("Delhi");
    m.Panel(0)->cmbPlaces_Click();
    m.lblLagna_Click();
    ASSERT_EQ(f.charts.size(), 1u);
    m.txtName(0)->setText("Second");
    m.Panel(0)->cmbPlaces->SetText("No such place");
    m.lblLagna_Click();
    EXPECT_EQ(f.charts.size(), 1u);
}

TEST(ChartWindowsTest, TheRahuKetuBoxChoosesTheNode) {
    // The stored setting is the true node; the box says otherwise.
    MainCommands f;
    MainWindow& m = *f.main;
    m.RahuKetu->setCurrentText("Mean");
    m.lblLagna_Click();
    EXPECT_FALSE(f.s.TrueRahu);
    const double mean = f.s.Chart.PlanetLong(9);
    m.RahuKetu->setCurrentText("True");
    m.lblLagna_Click();
    EXPECT_TRUE(f.s.TrueRahu);
    const double trueNode = f.s.Chart.PlanetLong(9);
    // The true node swings about the mean one by at most about 1.7 degrees.
    EXPECT_GT(std::abs(trueNode - mean), 0.01);
    EXPECT_LT(std::abs(trueNode - mean), 2.0);

    m.RahuKetu->setCurrentText("Mean");
    m.cmbGrammar->setCurrentIndex(m.cmbGrammar->count() - 1);
    m.cmbGrammar_Click();
    EXPECT_DOUBLE_EQ(f.s.Chart.PlanetLong(9), mean);
}

TEST(ChartWindowsTest, AFirstYearThatIsNoNumberOrOutsideTheTableDoesNotStopTheBirthCharts) {
    for (const char* year : {"abcd", "9000"}) {
        MainCommands f;
        MainWindow& m = *f.main;
        m.txtVFrom->setText(year);
        m.lblLagna_Click();
        m.lblNirnaya_Click();
        EXPECT_EQ(f.charts.size(), 2u) << year;
        m.cmbGrammar->setCurrentIndex(m.cmbGrammar->count() - 1);
        m.cmbGrammar_Click();
        EXPECT_TRUE(f.prompt.Messages.empty()) << year << ": " << f.prompt.Messages.front();
        EXPECT_TRUE(m.txtPanel->toPlainText().contains("1")) << year;
    }
}

TEST(ChartWindowsTest, AWrongDateThenAChartCommandSaysSoOnceAndLeavesTheDateAlone) {
    MainCommands f;
    MainWindow& m = *f.main;
    m.show();
    m.activateWindow();
    for (int i = 0; i < 50 && !m.isActiveWindow(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    // A message box takes the focus while it is up and runs the events queued meanwhile.
    f.prompt.WhileShown = [&m] {
        m.CmdProceed->setFocus();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    };
    const auto settle = [] {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    };
    m.txtDOB(0)->setFocus();
    m.txtDOB(0)->setEditText("31-02-2000");
    // Leaving the box: one message, then the calendar; Escape shuts it.
    QTest::keyClick(m.txtDOB(0), Qt::Key_Tab);
    settle();
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Invalid Date"});
    ASSERT_TRUE(m.calDOB->isVisible());
    m.calDOB->hide();
    m.txtDOB(0)->setFocus();
    settle();

    for (const auto& command : {&MainWindow::lblLagna_Click, &MainWindow::lblVKundli_Click,
                                &MainWindow::CmdProceed_Click, &MainWindow::lblPrint_Click}) {
        f.prompt.Messages.clear();
        m.lblKundli_MouseMove();
        (m.*command)();
        settle();
        EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Invalid Date"});
        EXPECT_FALSE(m.calDOB->isVisible());
        EXPECT_EQ(m.txtDOB(0)->currentText(), "31-02-2000");
        EXPECT_TRUE(f.charts.empty());
        EXPECT_FALSE(QFile::exists(f.pdf));
    }
}

TEST(AnnualChartWindowTest, AFirstYearThatIsNoNumberIsSaidToBeNone) {
    MainCommands f;
    f.main->txtVFrom->setText("abcd");
    f.main->lblVKundli_Click();
    EXPECT_TRUE(f.charts.empty());
    ASSERT_EQ(f.prompt.Messages.size(), 1u);
    EXPECT_TRUE(f.prompt.Messages[0].starts_with("The year \"abcd\" is not a whole number: "))
        << f.prompt.Messages[0];
}

TEST(MainPlaceListTest, APlaceAddedOrDeletedInTheSearchWindowIsListedAtOnce) {
    MainCommands f;
    ZonePlacePanel& panel = *f.main->Panel(0);
    const QString zone = panel.cmbZones->currentText();
    ASSERT_EQ(panel.cmbPlaces->findText("Zzz Testnagar"), -1);
    PlaceSearch w({f.s, f.s, f.s.Hooks.ZoneLists});
    w.SetMode(PlaceSearch::Mode::Places);
    TypeTestnagar(w, panel.cmbZones->currentText().section(" [", 0, 0).toStdString());
    w.cmdAdd_Click();
    ASSERT_EQ(f.prompt.Messages, std::vector<std::string>{"Data has Saved."});
    EXPECT_EQ(panel.cmbZones->currentText(), zone);
    EXPECT_EQ(panel.cmbPlaces->currentText(), "Delhi");
    ASSERT_NE(panel.cmbPlaces->findText("Zzz Testnagar"), -1);

    // Chosen, then deleted: no longer shown, and the commands say a place is wanted.
    panel.cmbPlaces->SetText("Zzz Testnagar");
    panel.cmbPlaces_Click();
    w.txtSText->SetText("zzz");
    w.grdResults->setCurrentCell(0, 0);
    w.grdResults_Click();
    w.cmdDelete_Click();
    EXPECT_EQ(f.prompt.Messages.back(), "Record Deleted");
    EXPECT_EQ(panel.cmbPlaces->findText("Zzz Testnagar"), -1);
    EXPECT_EQ(panel.cmbPlaces->currentText(), "");
    EXPECT_EQ(panel.txtLatLong->text(), "");
    f.prompt.Messages.clear();
    f.main->lblLagna_Click();
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Choose a time zone and a birth place."});
}

// A place saved while another program takes the file before the main
// window's lists are read again is listed once the places window closes.
TEST(MainPlaceListTest, ListsThatALockKeptFromBeingReadAfterASaveAreReadWhenThePlacesWindowCloses) {
    MainCommands f;
    ZonePlacePanel& panel = *f.main->Panel(0);
    Database& db = *f.s.Files->PlacesDatabase;
    db.BusyTimeout(100); // how long is the database test's matter
    auto holder = Database::Open(db.Path());
    // Runs first: the map orders its windows by address.
    const void* first = reinterpret_cast<const void*>(1);
    f.s.Hooks.ZoneLists[first] = [&] { holder->ExecuteScript("BEGIN EXCLUSIVE"); };
    PlaceSearch w({f.s, f.s, f.s.Hooks.ZoneLists});
    w.SetMode(PlaceSearch::Mode::Places);
    TypeTestnagar(w, "India");
    w.cmdAdd_Click();
    holder->ExecuteScript("ROLLBACK");
    f.s.Hooks.ZoneLists.erase(first);
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Data has Saved."});
    EXPECT_EQ(panel.cmbPlaces->findText("Zzz Testnagar"), -1) << "the lists were read under the lock";

    tormuna::testing::ModalWatch close([](QWidget* window) {
        window->close();
        return true;
    });
    f.main->mnuSetting_Place_Click();
    EXPECT_NE(panel.cmbPlaces->findText("Zzz Testnagar"), -1);
    EXPECT_EQ(panel.cmbPlaces->currentText(), "Delhi");

    // A zone added likewise while the horoscope form is loaded: the form
    // reads its lists again before it takes the main window's zone.
    HoroscopeForm& form = f.main->FormHost().Touch();
    f.s.Hooks.ZoneLists[first] = [&] { holder->ExecuteScript("BEGIN EXCLUSIVE"); };
    PlaceSearch zones({f.s, f.s, f.s.Hooks.ZoneLists});
    zones.SetMode(PlaceSearch::Mode::Countries);
    zones.txtCountry->SetText("Zzz Land");
    zones.txtLongitude(0)->SetText("10");
    zones.txtLongitude(1)->SetText("00");
    zones.txtLongitude(2)->SetText("E");
    zones.cmdAdd_Click();
    holder->ExecuteScript("ROLLBACK");
    f.s.Hooks.ZoneLists.erase(first);
    ASSERT_EQ(form.Panel(0)->cmbZones->findText("Zzz Land [10E00]"), -1);
    tormuna::testing::ModalWatch closeZones([](QWidget* window) {
        window->close();
        return true;
    });
    f.main->mnuSetting_Time_Click();
    panel.cmbZones->SetText("Zzz Land [10E00]");
    f.main->CopyInputsToHoroscopeForm();
    EXPECT_EQ(form.Panel(0)->cmbZones->Text(), "Zzz Land [10E00]");
    EXPECT_FALSE(form.Panel(0)->cmbZones->BoundText().IsNull());
}

TEST(AnnualChartWindowTest, TheYearOfLifeComesFromTheMainWindowsFirstYear) {
    MainCommands f;
    MainWindow& m = *f.main;
    m.txtVFrom->setText("1990");
    m.lblVKundli_Click();
    ASSERT_EQ(f.charts.size(), 1u) << (f.prompt.Messages.empty() ? "" : f.prompt.Messages.front());
    EXPECT_EQ(f.charts[0].caption, "VarshaPhal Kundli for 1990");
    EXPECT_FALSE(Blank(f.charts[0].canvas));

    const QImage first = f.charts[0].canvas;

    // A later year with the horoscope form still loaded: the new year everywhere.
    m.txtVFrom->setText("2000");
    m.lblVKundli_Click();
    ASSERT_EQ(f.charts.size(), 2u);
    EXPECT_EQ(f.charts[1].caption, "VarshaPhal Kundli for 2000");
    EXPECT_NE(f.charts[1].canvas, first);

    m.txtVFrom->setText("1989");
    m.lblVKundli_Click();
    EXPECT_EQ(f.charts.size(), 2u);
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Prediction Age is Less than Birth Date."});

    // Beyond the table: one message that says which years there are, no window.
    f.prompt.Messages.clear();
    m.txtVFrom->setText("9000");
    m.lblVKundli_Click();
    EXPECT_EQ(f.charts.size(), 2u);
    ASSERT_EQ(f.prompt.Messages.size(), 1u);
    EXPECT_TRUE(f.prompt.Messages[0].starts_with("There is no annual chart for 9000: "))
        << f.prompt.Messages[0];
}

TEST(AnnualChartWindowTest, NoPlaceChosenShowsNothing) {
    MainCommands f;
    f.main->Panel(0)->cmbPlaces->SetText("No such place");
    f.main->lblVKundli_Click();
    EXPECT_TRUE(f.charts.empty());
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Choose a time zone and a birth place."});
}

TEST(MainPrintTest, ThePrintOptionChoosesThePages) {
    struct Case {
        const char* option;
        int pages;
    };
    for (const Case c : {Case{"HoroScope", 13}, Case{"Varsha Phal", 11}, Case{"Both", 22}}) {
        MainCommands f;
        f.main->cmbPrint->setCurrentText(c.option);
        f.main->lblPrint_Click();
        EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Print has Completed."}) << c.option;
        EXPECT_EQ(f.PdfPages(), c.pages) << c.option;
        // The chart windows still find the two first pages.
        EXPECT_EQ(f.s.PageKeys(0), "Basic");
        EXPECT_EQ(f.s.PageKeys(1), "Nirayana");
        EXPECT_EQ(f.s.PageKeys(4), "RAVI");
        EXPECT_EQ(f.s.PageKeys(21), "HKETU");
        EXPECT_EQ(f.s.Birth.Name, "Asha");
        // The annual pages show the main window's first year.
        EXPECT_EQ(f.s.Preview.YearList.Text(), "2030");
    }
}

TEST(MainPrintTest, TheAnnualPagesPrintTheFromYearWhateverWasPrintedBefore) {
    MainCommands f;
    f.main->cmbPrint->setCurrentText("Varsha Phal");
    f.main->txtVFrom->setText("2020");
    // Earlier lists of other lengths, and one the preview left on another year.
    for (const char* count : {"1", "5", "9999", "3", "0", "abc", "5"}) {
        f.main->txtVYears->setText(count);
        f.main->lblPrint_Click();
        EXPECT_EQ(f.prompt.Messages.back(), "Print has Completed.") << count;
        EXPECT_EQ(f.s.Preview.YearList.Text(), "2020") << "For " << count;
        f.s.Preview.YearList.Items = {"2030", "2031", "2032"};
        f.s.Preview.YearList.ListIndex = 2;
    }
}

TEST(MainPrintTest, NothingIsPrintedWithoutAPlaceOrAPrinter) {
    MainCommands f;
    f.main->Panel(0)->cmbPlaces->SetText("No such place");
    f.main->lblPrint_Click();
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Choose a time zone and a birth place."});
    EXPECT_FALSE(QFile::exists(f.pdf));

    // A PDF output without a file name cannot open.
    MainCommands g;
    SessionPrinter(g.s.Printer).setOutputFileName("");
    g.main->lblPrint_Click();
    EXPECT_EQ(g.prompt.Messages, std::vector<std::string>{"No PDF file is chosen. Choose a printer or a PDF "
                                                          "file in File > Printer Setup."});
}

TEST(MainPrintTest, AnnualPagesNeedAYearOfTheAnnualChartTable) {
    // Born 1990: the table's years of life give the years 1990 to 2109.
    const std::string held = "the annual-chart table holds the years of life 1 to 120, for this native the "
                             "years 1990 to 2109.";
    struct Case {
        const char* option;
        const char* year;
        std::string message;
    };
    for (const Case& c : {Case{"Varsha Phal", "1989", "Prediction Age is Less than Birth Date."},
                          Case{"Both", "1989", "Prediction Age is Less than Birth Date."},
                          Case{"Both", "abcd", "The year \"abcd\" is not a whole number: " + held},
                          Case{"Varsha Phal", "9000", "There is no annual chart for 9000: " + held}}) {
        MainCommands f;
        f.main->cmbPrint->setCurrentText(c.option);
        f.main->txtVFrom->setText(c.year);
        f.main->lblPrint_Click();
        EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{c.message}) << c.option << " " << c.year;
        EXPECT_FALSE(QFile::exists(f.pdf)) << c.year;
    }
    // The horoscope pages do not use the year.
    MainCommands f;
    f.main->txtVFrom->setText("abcd");
    f.main->lblPrint_Click();
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Print has Completed."});
    EXPECT_EQ(f.PdfPages(), 13);
}

// Each print after File > Exit loads the horoscope form again, and its load
// reads the settings file: a file another program changed is taken, one that
// cannot be read is said to be so once and the owner in force stays on the
// page and in Master Settings.
TEST(MainPrintTest, AReloadedFormKeepsTheSettingsInForceWhenTheFileCannotBeRead) {
    MainCommands f;
    const std::filesystem::path file = UserSettingsFile();
    MasterSettings saving(f.s, f.s.Main, file);
    saving.txtName->setText("Asha Jyotish");
    saving.cmdOK->click();
    auto exitAndPrint = [&] {
        if (HoroscopeForm* form = f.main->FormHost().Form()) form->mnu_Exit_Click();
        ASSERT_EQ(f.main->FormHost().Form(), nullptr);
        f.prompt.Messages.clear();
        f.prompt.Icons.clear();
        QFile::remove(f.pdf); // no question whether to replace it
        f.main->lblPrint_Click();
    };
    auto ownerIs = [&](const std::string& name) {
        RecordingSurface page(true);
        DrawReportPage(f.s, page, "Basic", true, "15-Jul-1990");
        EXPECT_TRUE(page.HasText(name)) << name;
        EXPECT_EQ(MasterSettings(f.s, f.s.Main, file).txtName->text().toStdString(), name);
    };
    const std::vector<std::string> printed{"Print has Completed."};
    const std::string folder = file.string() + " is a folder, not a file of settings; "
                                               "the print settings in use are kept.";

    exitAndPrint();
    EXPECT_EQ(f.prompt.Messages, printed);
    ownerIs("Asha Jyotish");

    ASSERT_TRUE(WriteBytes(QString::fromStdString(file.string()), "[Settings]\nOwner%20Name=Ravi Kendra\n"));
    exitAndPrint();
    EXPECT_EQ(f.prompt.Messages, printed);
    ownerIs("Ravi Kendra");

    // A section that hides the settings from the reader is told as a file
    // that cannot be read.
    ASSERT_TRUE(WriteBytes(QString::fromStdString(file.string()),
                           "[Settings]\nOwner%20Name=Mira\n[Settings\\Archive]\nx=1\n"));
    exitAndPrint();
    EXPECT_EQ(
        f.prompt.Messages,
        (std::vector<std::string>{"Line 3 of " + file.string() +
                                      " (\"[Settings\\Archive]\") starts a section inside [Settings], which "
                                      "hides the print settings from the program; correct or remove that "
                                      "line; the print settings in use are kept.",
                                  "Print has Completed."}));
    ownerIs("Ravi Kendra");

    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    exitAndPrint();
    EXPECT_EQ(f.prompt.Messages, (std::vector<std::string>{folder, "Print has Completed."}));
    EXPECT_EQ(f.prompt.Icons.front(), Prompter::Icon::Exclamation);
    ownerIs("Ravi Kendra");
    // Not again at every print; again once the file was read in between.
    exitAndPrint();
    EXPECT_EQ(f.prompt.Messages, printed);
    std::filesystem::remove(file);
    ASSERT_TRUE(WriteBytes(QString::fromStdString(file.string()), "[Settings]\nOwner%20Name=Mira\n"));
    exitAndPrint();
    ownerIs("Mira");
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    exitAndPrint();
    EXPECT_EQ(f.prompt.Messages, (std::vector<std::string>{folder, "Print has Completed."}));
    ownerIs("Mira");
}

TEST(MainPrintTest, APdfFileThatExistsIsReplacedOnlyAfterAYes) {
    MainCommands f;
    ASSERT_TRUE(WriteBytes(f.pdf, "an earlier file"));
    const std::string question =
        "The file " + f.pdf.toStdString() + " already exists. Do you want to replace it?";
    f.prompt.Answers = {Prompter::Answer::No};
    f.main->lblPrint_Click();
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{question});
    EXPECT_EQ(f.PdfPages(), 0);
    QFile kept(f.pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "an earlier file");

    f.prompt.Messages.clear();
    f.main->lblPrint_Click(); // Yes
    EXPECT_EQ(f.prompt.Messages, (std::vector<std::string>{question, "Print has Completed."}));
    EXPECT_EQ(f.PdfPages(), 13);
}

// A PDF file marked read-only after Printer Setup is refused by name before
// anything is asked or drawn, and keeps its bytes.
TEST(MainPrintTest, APdfFileMadeReadOnlyIsRefusedAndKept) {
    MainCommands f;
    ASSERT_TRUE(WriteBytes(f.pdf, "an earlier file"));
    QFile::setPermissions(f.pdf, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    f.main->lblPrint_Click();
    EXPECT_EQ(f.prompt.Messages,
              std::vector<std::string>{"Printing failed: Cannot write " + f.pdf.toStdString() +
                                       ": Permission denied. Choose a printer or a PDF file in "
                                       "File > Printer Setup."});
    QFile kept(f.pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "an earlier file");
}

TEST(PrinterSetupTest, TheChoiceServesEveryLaterPrintOfTheSession) {
    MainCommands f;
    f.main->lblPrint_Click();
    EXPECT_EQ(f.PdfPages(), 13);
    ASSERT_TRUE(QFile::remove(f.pdf));

    // The preview's print dialog starts from the same printer.
    PreviewWindow preview(f.s, f.main.get());
    QString offered;
    preview.PrintDialog = [&](QPrinter& printer, QWidget*) {
        offered = printer.outputFileName();
        return true;
    };
    f.s.Preview.PageList.ListIndex = 0;
    preview.pageList_Click();
    preview.mnuPrint_Page_Click();
    EXPECT_EQ(offered, f.pdf);
    EXPECT_EQ(f.PdfPages(), 1);
    EXPECT_EQ(f.prompt.Messages.back(), "Print has Completed.");
}

TEST(DictionaryCommandTest, ThePreviewOpensWithTheTopicsOnly) {
    MainCommands f;
    // A print leaves the preview loaded with its report lists.
    f.main->lblPrint_Click();
    ASSERT_TRUE(f.s.Preview.Loaded);
    int opened = 0;
    f.main->ShowPreview = [&](PreviewWindow& p) {
        ++opened;
        ASSERT_EQ(p.cmbTormunaDic->count(), 26);
        for (int n : {1, 26})
            EXPECT_EQ(p.cmbTormunaDic->itemText(n - 1),
                      DisplayText(p.cmbTormunaDic, DictText(f.s, "ZV" + std::to_string(n))));
        EXPECT_EQ(p.cmbTormunaDic->currentIndex(), 0);
        EXPECT_FALSE(p.cmbTormunaDic->isHidden());
        EXPECT_TRUE(p.pageList->isHidden());
        EXPECT_TRUE(p.yearList->isHidden());
        EXPECT_TRUE(p.cmdPrint->isHidden());
        EXPECT_EQ(f.s.Print.PrintMode, PrintingMode::Dictionary);
        EXPECT_EQ(f.s.Style.TextFont, "FS Hindi");
        EXPECT_FALSE(Blank(p.PreviewPic().Image()));
    };
    f.main->lblDic_Click();
    f.main->lblDic_Click();
    EXPECT_EQ(opened, 2);
    // Closed, the preview is unloaded: the next report starts with its lists shown.
    EXPECT_FALSE(f.s.Preview.Loaded);
    f.s.Preview.EnsureLoaded();
    EXPECT_TRUE(f.s.Preview.PageList.Visible);
}

TEST(DictionaryCommandTest, EnglishTopicNamesShowAsTheyAre) {
    MainCommands f;
    // A birth-data file can leave the language unchosen: the texts are English.
    f.main->cmbLanguage->setCurrentIndex(-1);
    f.main->cmbLanguage_Click();
    ASSERT_FALSE(f.s.Style.HindiOutput);
    const std::string english = DictText(f.s, "ZV2");
    ASSERT_FALSE(english.empty());
    int opened = 0;
    f.main->ShowPreview = [&](PreviewWindow& p) {
        ++opened;
        EXPECT_EQ(p.cmbTormunaDic->itemText(1), QString::fromStdString(english));
    };
    f.main->lblDic_Click();
    EXPECT_EQ(opened, 1);
}

TEST(ObservationsTest, TheLastTopicNumbersTheObservationsOfTheNativesChart) {
    MainCommands f;
    MainWindow& m = *f.main;
    m.cmbGrammar->setCurrentIndex(m.cmbGrammar->count() - 1);
    m.cmbGrammar_Click();
    // Asha's birth chart, worked out by hand: ascendant in Kanya; Sun, Venus
    // and Jupiter in house 10, Mercury and Ketu in 11, Mars in 8, Saturn in
    // 4, Moon in 7, Rahu in 5.
    const ChartPlacement birth = BirthPlacement(f.s);
    EXPECT_EQ(birth.AscendantSign, 6);
    const std::pair<const char*, int> houses[] = {{"LAGNA", 1},  {"RAVI", 10}, {"BUDHA", 11}, {"SHUKRA", 10},
                                                  {"MANGAL", 8}, {"GURU", 10}, {"SANI", 4},   {"CHANDRA", 7},
                                                  {"RAHU", 5},   {"KETU", 11}};
    for (const auto& [key, house] : houses)
        EXPECT_EQ(birth.HouseOf(key), house) << key;

    // Jupiter in 10 is debilitated; no combination; Mars in 8 is no Manglik
    // placement from Kanya; Rahu in 5 gives Mangal Bad; the Sun in 10 gives
    // the seventh debt and Rahu in 5 the first; the planets are on both
    // sides of the nodes, so no Kalsarp yoga.
    const std::string sentences[] = {
        "vkidh dqaMyh esa " + DictText(f.s, "_GURU") + " vius uhp ?kj esa gSA",
        "vkidh dq.Myh esa ekaxyhd n\xA8\xD4 ugha gSA",
        "vkidh dq.Myh esa eaxy cn gSA t\xA8 " + DictText(f.s, "RAHU") +
            " ds 5 esa g\xA8us ds dkj.k g\xA8 jgk gSA",
        "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 \xD3"
        "fu v\xC9Zkr~ tkfyekuk _\xC6 dk n\xA8\xD4 gSA",
        "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 c`gLifr v\xC9Zkr~ fir` _\xC6 dk n\xA8\xD4 gSA",
        "vkidh dq.Myh esa dky liZ dk ;\xA8x ugh gSA",
    };
    std::string stored = "\n\n";
    for (std::size_t i = 0; i < std::size(sentences); ++i)
        stored += "\n \xBC" + std::to_string(i + 1) + "\xBD " + sentences[i];
    EXPECT_EQ(m.txtPanel->toPlainText(), DisplayText(m.txtPanel, stored));

    // A second choice starts again from 1.
    m.cmbGrammar_Click();
    EXPECT_EQ(m.txtPanel->toPlainText(), DisplayText(m.txtPanel, stored));

    // The South Indian chart style observes the same chart alike.
    ASSERT_NE(m.FormHost().Form(), nullptr);
    m.FormHost().Form()->cmbCharting->setCurrentIndex(1);
    m.cmbGrammar_Click();
    EXPECT_EQ(f.s.ChartStyle, ChartStyle::SouthIndian);
    EXPECT_EQ(m.txtPanel->toPlainText(), DisplayText(m.txtPanel, stored));
}

TEST(ProceedTest, AYearOutsideTheTableIsReportedOnceAndNoChoiceOfSexIsNoError) {
    MainCommands f;
    MainWindow& m = *f.main;
    int shown = 0;
    m.ShowHoroscopeForm = [&](HoroscopeForm&) { ++shown; };
    m.txtVFrom->setText("9000");
    m.CmdProceed_Click();
    EXPECT_EQ(shown, 1);
    // One message for the one click, whichever drawing finds the year missing.
    ASSERT_EQ(f.prompt.Messages.size(), 1u);
    EXPECT_TRUE(f.prompt.Messages[0].starts_with("There is no annual chart for 9000"))
        << f.prompt.Messages[0];

    // A birth-data file may leave the sex unchosen: the charts do not need it.
    f.prompt.Messages.clear();
    m.txtVFrom->setText("2030");
    m.cmbSex(0)->setCurrentIndex(-1);
    m.lblPrint_Click();
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Print has Completed."});
}

TEST(ProceedTest, WithoutADateATimeAZoneAndAPlaceNoFormOpens) {
    struct Case {
        const char* dob;
        const char* tob;
        const char* place;
        const char* message;
    } const cases[] = {
        {"31-Feb-2006", "10:30:00 AM", "Delhi", "Invalid Date"},
        {"", "10:30:00 AM", "Delhi", "Invalid Date"},
        {"15-Jul-1990", "25:00", "Delhi", "Invalid Time"},
        {"15-Jul-1990", "10:30:00 AM", "No such place", "Choose a time zone and a birth place."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        MainCommands f;
        MainWindow& m = *f.main;
        int shown = 0;
        m.ShowHoroscopeForm = [&](HoroscopeForm&) { ++shown; };
        m.show();
        m.activateWindow();
        m.txtDOB(0)->setEditText(c.dob);
        m.txtTOB(0)->setText(c.tob);
        m.Panel(0)->cmbPlaces->SetText(c.place);
        // Typed into the date box, then a click on Proceed: the box's own check
        // and the command's say it once between them.
        for (int i = 0; i < 50 && !m.isActiveWindow(); ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        m.txtDOB(0)->setFocus();
        ASSERT_TRUE(m.txtDOB(0)->hasFocus());
        QTest::mouseClick(m.CmdProceed, Qt::LeftButton);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{c.message});
        // The calendar opens when it is asked for, not after a refused command.
        EXPECT_FALSE(m.calDOB->isVisible());
    }

    // The "Prediction" label is the same command.
    MainCommands f;
    int shown = 0;
    f.main->ShowHoroscopeForm = [&](HoroscopeForm&) { ++shown; };
    f.main->Panel(0)->cmbPlaces->SetText("No such place");
    f.main->lblPrediction_Click();
    EXPECT_EQ(shown, 0);
    f.main->Panel(0)->cmbPlaces->SetText("Delhi");
    f.main->lblPrediction_Click();
    EXPECT_EQ(shown, 1);
}

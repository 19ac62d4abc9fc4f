#include "app/MainWindow.h"
#include "ActiveWindow.h"
#include "DrawnFaces.h"
#include "EnvironmentVariable.h"
#include "LineEditLook.h"
#include "MainWindowFixture.h"
#include "ModalWatch.h"
#include "Pictures.h"
#include "QtFiles.h"
#include "app/AboutBox.h"
#include "app/BirthDataFileMenu.h"
#include "app/ExitConfirmation.h"
#include "app/ShellWindows.h"
#include "horoscope/HoroscopeForm.h"
#include "output/Dictionary.h"
#include "output/SettingsStore.h"
#include "platform/core/Clock.h"
#include "platform/core/Prompter.h"
#include "platform/db/TableRecordset.h"
#include "platform/hindi/HindiCodec.h"
#include "platform/hindi/HindiFont.h"
#include "platform/hindi/HindiWidgets.h"
#include "platform/surface/PainterSurface.h"
#include "platform/surface/RecordingSurface.h"
#include "platform/widgets/DBCombo.h"
#include "report/PreviewWindow.h"
#include "report/ReportPage.h"
#include "rules/RulesTexts.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace tormuna;
using tormuna::testing::Blank;
using tormuna::testing::ComeInto;
using tormuna::testing::FocusRoad;
using tormuna::testing::FocusRoads;
using tormuna::testing::Settle;
using tormuna::testing::ShowActive;

namespace {

std::string Shown(QWidget* w) {
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText().toStdString();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
    return {};
}

// A stored text as a panel shows it: its CR LF line ends become line breaks.
std::string AsPanelLines(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

} // namespace

TEST(StartUpTest, TheMainWindowStartsOnIndiaDelhiTodayAndTheIntroduction) {
    StartUp f;
    MainWindow& m = *f.main;
    EXPECT_EQ(m.Panel(0)->cmbZones->Text(), "India [82E30]");
    EXPECT_EQ(m.Panel(0)->cmbPlaces->Text(), "Delhi");
    EXPECT_EQ(m.Panel(0)->txtLatLong->text(), "28N39 77E14");
    EXPECT_EQ(f.s.Main.ZoneId, Value(119));
    EXPECT_EQ(f.s.Main.PlaceId, Value(11810));
    EXPECT_EQ(m.txtDOB(0)->currentText(), "01-Jun-2030");
    EXPECT_EQ(m.txtTOB(0)->text(), "02:05:09 PM");
    EXPECT_EQ(m.txtVFrom->text(), "2030");
    EXPECT_EQ(m.txtVYears->text(), "1");
    EXPECT_EQ(m.cmbSex(0)->currentText(), "Male");
    EXPECT_EQ(m.cmbWTC(0)->currentText() + m.cmbWTC(1)->currentText() + m.cmbWTC(2)->currentText(), "+00");
    EXPECT_EQ(m.cmbAyanamsa->currentText(), "N.C.Lahiri");
    ASSERT_EQ(m.cmbLanguage->count(), 1);
    EXPECT_EQ(m.cmbLanguage->currentText(), "Hindi");
    EXPECT_EQ(m.cmbPrint->currentText(), "HoroScope");
    EXPECT_EQ(m.RahuKetu->currentText(), "True");
    EXPECT_TRUE(f.s.TrueRahu);
    EXPECT_TRUE(f.s.Style.HindiOutput);
    EXPECT_EQ(f.s.Settings.TopMargin, 1008);

    // 24 topics and the observations item, the first chosen; the panel shows
    // the introduction under its heading, not the first topic.
    ASSERT_EQ(m.cmbGrammar->count(), 25);
    EXPECT_EQ(m.cmbGrammar->currentIndex(), 0);
    EXPECT_EQ(m.cmbGrammar->itemText(0), DisplayText(m.cmbGrammar, DictText(f.s, "1")));
    auto& dec = *f.s.Files->DecRecordset;
    EXPECT_EQ(Shown(m.txtPanel),
              "\n\n" + DisplayText(m.txtPanel, AsPanelLines(StoredHindiToCodes(dec.Field("dec_h").Text())))
                           .toStdString());
    EXPECT_EQ(Shown(m.txtHeading), DisplayText(m.txtHeading, DictText(f.s, "DIS")).toStdString());
    EXPECT_FALSE(DictText(f.s, "DIS").empty());
    EXPECT_TRUE(f.prompt.Messages.empty()) << f.prompt.Messages.front();
}

TEST(StartUpTest, StoredSettingsGiveTheirValuesAndTheRahuKetuChoice) {
    StartUp f([] {
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "Zorvath", "Zorvath");
        store.setValue("Settings/True Rahu", "0");
        store.setValue("Settings/Left Margin", "1.02");
    });
    EXPECT_FALSE(f.s.TrueRahu);
    EXPECT_EQ(f.main->RahuKetu->currentText(), "Mean");
    EXPECT_EQ(f.s.Settings.LeftMargin, 1469);
}

TEST(StartUpTest, AGrammarTopicFillsThePanel) {
    StartUp f;
    MainWindow& m = *f.main;
    m.cmbGrammar->setCurrentIndex(2);
    m.cmbGrammar_Click();
    EXPECT_EQ(Shown(m.txtPanel),
              "\n\n\n" + DisplayText(m.txtPanel, AsPanelLines(GetGrammarText(f.s, "3"))).toStdString());
    EXPECT_EQ(Shown(m.txtHeading), DisplayText(m.txtHeading, DictText(f.s, "3")).toStdString());
    EXPECT_GT(Shown(m.txtPanel).size(), 10u);
}

namespace {

// Proceed from the main window and HoroScope on the horoscope form; what
// the preview holds when it opens.
struct ReportRoad : StartUp {
    int previews = 0;
    std::vector<std::string> captions;
    QImage canvas;
    std::string shownPlace;

    void Run() {
        main->ShowHoroscopeForm = [this](HoroscopeForm& form) {
            shownPlace = form.Panel(0)->cmbPlaces->Text().toStdString();
            form.ShowPreview = [this](PreviewWindow& preview) {
                ++previews;
                for (int i = 0; i < preview.pageList->count(); ++i)
                    captions.push_back(preview.pageList->itemText(i).toStdString());
                canvas = preview.PreviewPic().Image().copy();
            };
            form.cmdHoro_Click();
        };
        main->CmdProceed_Click();
    }
};

} // namespace

TEST(ReportRoadTest, ProceedAndHoroScopeShowTheFourteenPagesWithTheBasicPageDrawn) {
    ReportRoad f;
    MainWindow& m = *f.main;
    m.txtName(0)->setText("Asha");
    m.txtDOB(0)->setEditText("15-Jul-1990");
    m.txtTOB(0)->setText("10:30:00 AM");
    f.Run();
    ASSERT_EQ(f.previews, 1) << (f.prompt.Messages.empty() ? "" : f.prompt.Messages.front());
    EXPECT_EQ(f.shownPlace, "Delhi");
    const std::vector<std::string> want = {
        "Basic Details",
        "Planet Degree, Lagna, Rashi, Chandra and Nirnaya Bhav Chalit Kundli",
        "Vimsottari Mahadasa",
        "Vimsottari Pratyantar Dasa",
        "ZorvathYoga",
        "Prediction of  RAVI According to Zorvath",
        "Prediction of  BUDHA According to Zorvath",
        "Prediction of  SHUKRA According to Zorvath",
        "Prediction of  MANGAL According to Zorvath",
        "Prediction of  GURU According to Zorvath",
        "Prediction of  SANI According to Zorvath",
        "Prediction of  CHANDRA According to Zorvath",
        "Prediction of  RAHU According to Zorvath",
        "Prediction of  KETU According to Zorvath",
    };
    EXPECT_EQ(f.captions, want);
    EXPECT_EQ(f.s.PageKeys(0), "Basic");

    // The preview shows the Basic page of this birth: drawn again the same
    // way, it gives the same picture, and its rows name the native.
    ASSERT_FALSE(Blank(f.canvas));
    ImageSurface again(11600, 16500, 96, QColor(218, 221, 102));
    f.s.Print.PrintMode = PrintingMode::Screen; // as the preview draws
    DrawReportPage(f.s, again, "Basic", false, f.s.Horoscope.Person(0).DOB);
    EXPECT_EQ(again.Image(), f.canvas);

    RecordingSurface page;
    DrawReportPage(f.s, page, "Basic", false, f.s.Horoscope.Person(0).DOB);
    const std::string dash = f.s.Style.DashGlyph;
    EXPECT_TRUE(page.HasText("Asha"));
    EXPECT_TRUE(page.HasText("Delhi"));
    bool dateRow = false;
    for (const auto& op : page.Texts())
        dateRow = dateRow || op.text.rfind("15" + dash + "07" + dash + "1990 ", 0) == 0;
    EXPECT_TRUE(dateRow);
    // The ascendant of 10:30 AM at Delhi on that day lies in Kanya (the sixth sign).
    const auto& t = f.s.Tables;
    EXPECT_EQ(f.s.Chart.VargaSign(1, 1), 6);
    const auto& label = page.FindText(DictText(f.s, "Lagna-Lagna Lord"));
    const std::string value = DictText(f.s, t.SignKeys(6)) + dash +
                              DictText(f.s, t.PlanetNameKeys(t.TraditionalOrder(t.SignLord(6))));
    bool ascendantRow = false;
    for (const auto& op : page.Texts())
        ascendantRow = ascendantRow || (op.y == label.y && op.text == value);
    EXPECT_TRUE(ascendantRow);
    EXPECT_TRUE(f.prompt.Messages.empty()) << f.prompt.Messages.front();
}

TEST(ReportRoadTest, EditDataClosesPreviewAndFormAndGivesTheNameBoxTheFocus) {
    ReportRoad f;
    MainWindow& m = *f.main;
    m.txtName(0)->setText("Asha");
    m.txtTOB(0)->setFocus();
    m.ShowHoroscopeForm = [&](HoroscopeForm& form) {
        form.ShowPreview = [&](PreviewWindow& preview) {
            ++f.previews;
            preview.mnuPrint_Edit_Click();
        };
        form.cmdHoro_Click();
    };
    m.CmdProceed_Click();
    ASSERT_EQ(f.previews, 1) << (f.prompt.Messages.empty() ? "" : f.prompt.Messages.front());
    EXPECT_EQ(m.FormHost().Form(), nullptr);
    EXPECT_FALSE(f.s.Horoscope.Loaded);
    EXPECT_FALSE(f.s.Preview.Loaded);
    EXPECT_EQ(m.focusWidget(), m.txtName(0));
}

// Ctrl+E in the preview shown by the form's HoroScope: both close, and the
// main window is the active window again with the keyboard in its name box,
// however often the road is taken and whichever box the window was left with.
TEST(ReportRoadTest, EditDataByItsKeysMakesTheMainWindowActiveWithTheNameBoxFocused) {
    StartUp f;
    MainWindow& m = *f.main;
    m.txtName(0)->setText("Ravi");
    ASSERT_TRUE(ShowActive(m));
    struct Report {
        const char* leftWith;
        QWidget* box;
    } const reports[] = {{"the time box", m.txtTOB(0)},
                         {"the time box again", m.txtTOB(0)},
                         {"the name box", m.txtName(0)},
                         {"the name box again", m.txtName(0)}};
    for (const Report& report : reports) {
        SCOPED_TRACE(report.leftWith);
        report.box->setFocus();
        tormuna::testing::ModalWatch form([](QWidget* w) {
            auto* shown = dynamic_cast<HoroscopeForm*>(w);
            if (!shown) return false;
            QTimer::singleShot(0, shown, [shown] { shown->cmdHoro->click(); });
            return true;
        });
        tormuna::testing::ModalWatch preview([](QWidget* w) {
            if (!dynamic_cast<PreviewWindow*>(w) || !w->isActiveWindow()) return false;
            QTest::keyClick(w, Qt::Key_E, Qt::ControlModifier);
            return true;
        });
        m.CmdProceed_Click();
        Settle();
        EXPECT_EQ(m.FormHost().Form(), nullptr);
        EXPECT_EQ(QApplication::activeWindow(), &m);
        EXPECT_TRUE(m.isActiveWindow());
        EXPECT_EQ(QApplication::focusWidget(), m.txtName(0));
        // The name is there to be typed over, as the box's focus always gives it.
        EXPECT_EQ(m.txtName(0)->selectedText(), "Ravi");
    }
    EXPECT_TRUE(f.prompt.Messages.empty()) << f.prompt.Messages.front();
}

TEST(ReportRoadTest, ThePreviewsExitAsksThroughTheExitConfirmation) {
    StartUp f;
    MainWindow& m = *f.main;
    std::string asked;
    m.ShowPreview = [&](PreviewWindow& preview) {
        tormuna::testing::ModalWatch watch([&](QWidget* w) {
            auto* confirm = dynamic_cast<ExitConfirmation*>(w);
            if (!confirm) return false;
            asked = confirm->windowTitle().toStdString();
            confirm->cmdNo_Click();
            return true;
        });
        preview.mnuPrint_Exit_Click();
    };
    m.lblDic_Click();
    EXPECT_EQ(asked, "Closing Window...");
}

TEST(ReportRoadTest, TheHandOverKeepsTheChosenPlaceAndTheWarTimeCorrection) {
    ReportRoad f;
    MainWindow& m = *f.main;
    m.Panel(0)->cmbPlaces->SetText("New Delhi");
    m.cmbWTC(1)->setCurrentText("1");
    // Another zone first, so that the form's zone changes in the hand-over.
    m.Panel(0)->cmbZones->SetText("Nepal [86E15]");
    m.Panel(0)->cmbZones->SetText("India [82E30]");
    m.Panel(0)->cmbPlaces->SetText("New Delhi");
    m.CopyInputsToHoroscopeForm();
    HoroscopeForm& form = *m.FormHost().Form();
    form.Panel(0)->cmbZones->SetText("Nepal [86E15]");
    m.CopyInputsToHoroscopeForm();
    EXPECT_EQ(form.Panel(0)->cmbPlaces->Text(), "New Delhi");
    EXPECT_EQ(f.s.Horoscope.Person(0).PlaceId, Value(13371));
    EXPECT_EQ(f.s.Horoscope.Person(0).WTC[1], "1");

    f.Run();
    EXPECT_EQ(f.previews, 1);
    EXPECT_EQ(f.s.Birth.PlaceName, "New Delhi");
    // The clock was an hour ahead of standard time.
    EXPECT_EQ(f.s.Birth.ClockCorrection.Num(), -1);
}

// Whichever road changes the place in a place box, the coordinates box
// beside it shows that place's coordinates, never those of the place before.
TEST(ReportRoadTest, TheCoordinatesBoxShowsThePlaceInThePlaceBoxOnEveryRoad) {
    QTemporaryDir dir;
    const QString japanFile = dir.filePath("japan");
    using Road = std::function<ZonePlacePanel&(ReportRoad&)>;
    const struct {
        const char* road;
        Road take;
        const char* place;
    } cases[] = {
        {"the zone typed and left with Tab",
         [](ReportRoad& f) -> ZonePlacePanel& {
             ZonePlacePanel& panel = *f.main->Panel(0);
             EXPECT_TRUE(ShowActive(*f.main));
             panel.cmbZones->setFocus();
             panel.cmbZones->lineEdit()->selectAll();
             QTest::keyClicks(panel.cmbZones, "Japan [135E00]");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             EXPECT_EQ(QApplication::focusWidget(), panel.cmbPlaces);
             return panel;
         },
         "Abashiri"},
        {"a birth file opened",
         [&](ReportRoad& f) -> ZonePlacePanel& {
             BirthDataFields fields = f.main->FileMenu().Fields();
             fields.ZoneId = "130";    // Japan
             fields.PlaceId = "15469"; // Abashiri
             WriteBirthDataFile(japanFile.toStdString(), fields);
             f.main->FileMenu().OpenDialog = [&](QWidget*, const auto&) { return japanFile; };
             f.main->mnuFile_Open_Click();
             return *f.main->Panel(0);
         },
         "Abashiri"},
        {"the places editor closed after adding a place",
         [](ReportRoad& f) -> ZonePlacePanel& {
             ZonePlacePanel& panel = *f.main->Panel(0);
             panel.ShowPlacesEditor = [](Session& s, QWidget*) {
                 s.Files->PlacesDatabase->Execute(
                     "INSERT INTO Places (\"Country ID\", Latitude, Longitude, PlaceName)"
                     " VALUES (119, '12N34', '76E54', 'Aaa New')");
                 return DbValue(static_cast<long long>(s.Files->PlacesDatabase->LastInsertRowid()));
             };
             panel.cmdNewLatLong->click();
             return panel;
         },
         "Aaa New"},
        // The form, loaded on Delhi, takes the main window's place.
        {"Proceed",
         [](ReportRoad& f) -> ZonePlacePanel& {
             f.Run();
             EXPECT_EQ(f.previews, 1);
             return *f.main->FormHost().Touch().Panel(0);
         },
         "Agra"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        ReportRoad f;
        ZonePlacePanel& main = *f.main->Panel(0);
        const int agra = main.cmbPlaces->findText("Agra");
        ASSERT_GE(agra, 0);
        main.cmbPlaces->setCurrentIndex(agra);
        emit main.cmbPlaces->activated(agra);
        ASSERT_EQ(main.txtLatLong->text(), "27N11 78E01");

        ZonePlacePanel& panel = c.take(f);
        EXPECT_EQ(panel.cmbPlaces->Text(), c.place);
        const DbValue place = panel.cmbPlaces->BoundText();
        ASSERT_FALSE(place.IsNull());
        TableRecordset& places = *f.s.Files->PlacesRecordset;
        places.Index("PrimaryKey");
        places.Seek("=", {place});
        ASSERT_FALSE(places.NoMatch());
        EXPECT_EQ(panel.txtLatLong->text().toStdString(),
                  places.Field("Latitude").Text() + " " + places.Field("Longitude").Text());
        EXPECT_TRUE(f.prompt.Messages.empty()) << f.prompt.Messages.front();
    }
}

// Born 1985, the native's annual charts run from 1985 to 2104. From 2102
// for five years runs past them, from 1980 starts before the birth: said at
// Proceed, and both reports that show the years refuse them with the same
// words before any preview opens.
TEST(ReportRoadTest, AnnualYearsWithoutAChartAreSaidAndRefusedBeforeAnyPage) {
    using Command = void (HoroscopeForm::*)();
    const std::string past = "There is no annual chart for 2105: the annual-chart table holds the years of "
                             "life 1 to 120, for this native the years 1985 to 2104.";
    const std::string beforeBirth = "Prediction Age is Less than Birth Date.";
    struct Case {
        Command command;
        const char* from;
        const char* years;
        std::string said; // empty: the preview opens
    };
    for (const Case& c : {Case{&HoroscopeForm::cmdVarshaPhal_Click, "2102", "5", past},
                          Case{&HoroscopeForm::cmdBoth_Click, "2102", "5", past},
                          Case{&HoroscopeForm::cmdVarshaPhal_Click, "1980", "1", beforeBirth},
                          Case{&HoroscopeForm::cmdBoth_Click, "1980", "10", beforeBirth},
                          Case{&HoroscopeForm::cmdVarshaPhal_Click, "2102", "3", ""}, // 2102 to 2104 are held
                          Case{&HoroscopeForm::cmdBoth_Click, "2102", "3", ""}}) {
        StartUp f;
        MainWindow& m = *f.main;
        m.txtDOB(0)->setEditText("10-Mar-1985");
        m.txtTOB(0)->setText("10:30:00 AM");
        m.txtVFrom->setText(c.from);
        m.txtVYears->setText(c.years);
        std::vector<std::string> atProceed, atReport;
        int previews = 0;
        std::vector<std::string> years;
        m.ShowHoroscopeForm = [&](HoroscopeForm& form) {
            atProceed = f.prompt.Messages;
            f.prompt.Messages.clear();
            form.ShowPreview = [&](PreviewWindow& preview) {
                ++previews;
                for (int i = 0; i < preview.yearList->count(); ++i)
                    years.push_back(preview.yearList->itemText(i).toStdString());
            };
            (form.*c.command)();
            atReport = f.prompt.Messages;
        };
        m.CmdProceed_Click();
        const std::vector<std::string> said =
            c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.said};
        EXPECT_EQ(atProceed, said) << c.from << " for " << c.years;
        EXPECT_EQ(atReport, said) << c.from << " for " << c.years;
        EXPECT_EQ(previews, c.said.empty() ? 1 : 0) << c.from << " for " << c.years;
        if (c.said.empty()) {
            EXPECT_EQ(years, (std::vector<std::string>{"2102", "2103", "2104"}));
        }
    }
}

TEST(ReportRoadTest, TheFormShownByProceedShowsTheNativesPlanetTexts) {
    ReportRoad f;
    MainWindow& m = *f.main;
    std::string shown, again;
    m.txtDOB(0)->setEditText("15-Jul-1990");
    m.txtTOB(0)->setText("10:30:00 AM");
    m.ShowHoroscopeForm = [&](HoroscopeForm& form) {
        shown = form.txtHGraha->toPlainText().toStdString();
        form.cmbGraha_Click(); // what the form shows for the native's own chart
        again = form.txtHGraha->toPlainText().toStdString();
    };
    m.CmdProceed_Click();
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown, again);
    EXPECT_EQ(f.s.Birth.Year, 1990);
}

TEST(MainWindowTest, TheHoroscopeFormsHelpShowsTheAboutBoxModally) {
    StartUp f;
    f.main->CopyInputsToHoroscopeForm();
    HoroscopeForm& form = *f.main->FormHost().Form();
    form.mnuHelp_Click();
    AboutBox* about = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = dynamic_cast<AboutBox*>(w); a && a->isVisible()) about = a;
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowModality(), Qt::ApplicationModal);
    about->close();
}

TEST(MainWindowTest, ClosingAsksThroughOneExitConfirmation) {
    StartUp f;
    int ended = 0;
    f.main->EndProgram = [&] { ++ended; };
    EXPECT_FALSE(f.main->close());
    ExitConfirmation* confirm = f.main->LogOut();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->isVisible());
    EXPECT_EQ(confirm->windowTitle(), "Closing Window...");
    f.main->mnuFiel_Exit_Click();
    EXPECT_EQ(f.main->LogOut(), confirm);
    int confirmations = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        confirmations += !w->isHidden() && w->windowTitle() == "Closing Window...";
    EXPECT_EQ(confirmations, 1);

    confirm->cmdNo_Click();
    EXPECT_EQ(ended, 0);
    f.main->close();
    f.main->LogOut()->cmdYes_Click();
    EXPECT_EQ(ended, 1);
}

TEST(MainWindowTest, TheCalendarWritesTheChosenDayAndABadDateOpensIt) {
    StartUp f;
    MainWindow& m = *f.main;
    m.txtDOB_DropDown();
    EXPECT_FALSE(m.calDOB->isHidden());
    EXPECT_EQ(m.calDOB->selectedDate(), QDate(2030, 6, 1));
    m.calDOB_Click(QDate(2006, 7, 15));
    EXPECT_EQ(m.txtDOB(0)->currentText(), "15-Jul-2006");
    EXPECT_TRUE(m.calDOB->isHidden());
    EXPECT_EQ(f.s.Main.DOB, "15-Jul-2006");

    m.txtDOB(0)->setEditText("31-Feb-2006");
    m.txtDOB_LostFocus();
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Invalid Date"});
    EXPECT_FALSE(m.calDOB->isHidden());
}

namespace {
void MoveOver(QWidget* target, QWidget* receiver = nullptr) {
    QWidget* to = receiver ? receiver : target;
    QPointF at = to->mapFromGlobal(target->mapToGlobal(QPointF(3, 3)));
    QMouseEvent move(QEvent::MouseMove, at, to->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(to, &move);
}
} // namespace

TEST(MainWindowTest, TheKundliEntryUnfoldsTheChartCommandsUntilThePointerLeavesForTheBackground) {
    StartUp f;
    MainWindow& m = *f.main;
    m.show();
    EXPECT_FALSE(m.lblLagna->isVisible());
    MoveOver(m.lblKundli);
    EXPECT_TRUE(m.lblLagna->isVisible());
    EXPECT_TRUE(m.lblKundli->font().underline());
    // The pointer on its way to a chart command keeps the commands open.
    MoveOver(m.lblLagna);
    MoveOver(m.lblLagna, m.Client); // the move the window sees over its label
    EXPECT_TRUE(m.lblVKundli->isVisible());
    // Over the window's own background they fold away.
    QMouseEvent away(QEvent::MouseMove, QPointF(2, 2), m.Client->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m.Client, &away);
    EXPECT_FALSE(m.lblLagna->isVisible());
    EXPECT_FALSE(m.lblKundli->font().underline());
    MoveOver(m.lblPrediction);
    EXPECT_FALSE(m.lblLagna->isVisible());
    EXPECT_TRUE(m.lblPrediction->font().underline());
}

TEST(MainWindowTest, CaptionsReadWholeAndTheOptionFrameHoldsItsBoxes) {
    StartUp f;
    MainWindow& m = *f.main;
    m.show();
    std::vector<QLabel*> captions;
    for (QLabel* l : m.Client->findChildren<QLabel*>())
        if (!l->text().isEmpty() && l->isVisible() && l != m.lblFooter) captions.push_back(l);
    ASSERT_GT(captions.size(), 15u);
    std::vector<QWidget*> boxes;
    for (QWidget* w : m.Client->findChildren<QWidget*>())
        if ((qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w)) &&
            w->isVisible() && !qobject_cast<QComboBox*>(w->parentWidget()))
            boxes.push_back(w);
    const QRect client = m.Client->rect();
    for (QLabel* l : captions) {
        const QRect at(l->mapTo(m.Client, QPoint(0, 0)), l->size());
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
        EXPECT_TRUE(client.contains(at)) << l->text().toStdString();
        for (QWidget* b : boxes)
            EXPECT_FALSE(at.intersects(QRect(b->mapTo(m.Client, QPoint(0, 0)), b->size())))
                << l->text().toStdString() << " over " << b->metaObject()->className();
    }
    auto* frame = qobject_cast<QGroupBox*>(m.cmbPrint->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), "&Option :");
    for (QWidget* w : {static_cast<QWidget*>(m.cmbLanguage), static_cast<QWidget*>(m.cmbGrammar),
                       static_cast<QWidget*>(m.txtVFrom), static_cast<QWidget*>(m.txtVYears)})
        EXPECT_EQ(w->parentWidget(), frame);
    QStringList texts;
    for (QLabel* l : frame->findChildren<QLabel*>())
        texts << l->text();
    for (const char* t :
         {"Language", "Zorvath Grammar", "Varshphal Prediction", "From", "For", "Yrs.", "Print Option"})
        EXPECT_TRUE(texts.contains(t)) << t;
    for (const auto& [label, text] :
         {std::pair{m.lblKundli, "Kundli"}, std::pair{m.lblPlanet, "Planet Information"}})
        EXPECT_EQ(label->text().toStdString(), text);
    // The date box keeps its place.
    EXPECT_EQ(m.txtDOB(0)->geometry().topLeft(), QPoint(3720 / 15, 2520 / 15));
}

TEST(MainWindowTest, TheCalendarShowsTheWholeMonthInsideTheWindow) {
    StartUp f;
    MainWindow& m = *f.main;
    m.show();
    m.txtDOB_DropDown();
    ASSERT_TRUE(m.calDOB->isVisible());
    EXPECT_GE(m.calDOB->width(), m.calDOB->sizeHint().width());
    EXPECT_GE(m.calDOB->height(), m.calDOB->sizeHint().height());
    const QRect at(m.Client->mapFromGlobal(m.calDOB->mapToGlobal(QPoint(0, 0))), m.calDOB->size());
    EXPECT_TRUE(m.Client->rect().contains(at));
    EXPECT_EQ(at.topLeft(), QPoint(3720 / 15, 2760 / 15));
}

namespace {
// Waits for the pop-up calendar to take or leave the screen.
bool CalendarShown(MainWindow& m, bool shown) {
    for (int i = 0; i < 50 && m.calDOB->isVisible() != shown; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return m.calDOB->isVisible() == shown;
}
} // namespace

TEST(MainWindowTest, TheCalendarOpensOnTheBoxDateAndEscapeOrAClickElsewhereLeavesTheDateAlone) {
    StartUp f;
    MainWindow& m = *f.main;
    m.show();
    m.activateWindow();
    // The range of the box, not the calendar's own (which reaches 4714 BC).
    EXPECT_EQ(m.calDOB->minimumDate(), QDate(100, 1, 1));
    EXPECT_EQ(m.calDOB->maximumDate(), QDate(9999, 12, 31));

    struct Case {
        const char* box;
        QDate opensOn;
    } const cases[] = {{"15-Jul-1947", QDate(1947, 7, 15)},
                       {"29-Feb-2000", QDate(2000, 2, 29)},
                       {"31-Feb-2006", QDate(2030, 6, 1)}, // no date: today
                       {"", QDate(2030, 6, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        m.txtDOB(0)->setEditText(c.box);
        m.txtDOB(0)->setFocus();
        m.txtDOB(0)->showPopup(); // the box's drop-down button
        ASSERT_TRUE(CalendarShown(m, true));
        EXPECT_EQ(m.calDOB->selectedDate(), c.opensOn);
        // The arrow keys move the choice; Escape closes without writing it.
        QWidget* inside = QApplication::focusWidget();
        ASSERT_TRUE(inside && (inside == m.calDOB || m.calDOB->isAncestorOf(inside)));
        QTest::keyClick(inside, Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(CalendarShown(m, false));
        QApplication::processEvents();
        EXPECT_EQ(m.txtDOB(0)->currentText(), c.box);
        EXPECT_TRUE(f.prompt.Messages.empty());
    }

    // A click elsewhere closes it too and changes nothing.
    m.txtDOB(0)->setEditText("15-Jul-1947");
    m.txtDOB(0)->showPopup();
    ASSERT_TRUE(CalendarShown(m, true));
    // Through the window, as the pointer does: a click straight to a box would pass the pop-up by.
    QTest::mouseClick(m.windowHandle(), Qt::LeftButton, {}, m.txtName(0)->mapTo(&m, QPoint(5, 5)));
    EXPECT_TRUE(CalendarShown(m, false));
    QApplication::processEvents();
    EXPECT_EQ(m.txtDOB(0)->currentText(), "15-Jul-1947");

    // Enter on a day chosen with the keys writes it.
    m.txtDOB(0)->showPopup();
    ASSERT_TRUE(CalendarShown(m, true));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // a week later
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(CalendarShown(m, false));
    EXPECT_EQ(m.txtDOB(0)->currentText(), "22-Jul-1947");
    EXPECT_TRUE(f.prompt.Messages.empty());
}

TEST(MainWindowTest, AWrongDateOrTimeIsCheckedWhenLeftInItsWindowNotWhenAnotherWindowTakesTheFocus) {
    StartUp f;
    MainWindow& m = *f.main;
    struct Case {
        QWidget* box;
        std::function<void()> type;
        std::function<QString()> text;
        const char* message;
        bool calendar;
    } const cases[] = {
        {m.txtDOB(0), [&] { m.txtDOB(0)->setEditText("31-02-2000"); },
         [&] { return m.txtDOB(0)->currentText(); }, "Invalid Date", true},
        {m.txtTOB(0), [&] { m.txtTOB(0)->setText("25:00"); }, [&] { return m.txtTOB(0)->text(); },
         "Invalid Time", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        m.txtDOB(0)->setEditText("15-Jul-1990");
        m.txtTOB(0)->setText("05:09:41 AM");
        f.prompt.Messages.clear();
        ASSERT_TRUE(ShowActive(m));
        c.box->setFocus();
        c.type();
        const QString typed = c.text();
        // A window of its own takes the focus, as the place window does when opened from the menu.
        QLineEdit elsewhere;
        ASSERT_TRUE(ShowActive(elsewhere));
        EXPECT_TRUE(f.prompt.Messages.empty());
        EXPECT_FALSE(m.calDOB->isVisible());
        EXPECT_EQ(c.text(), typed);
        elsewhere.close();
        // Back in the main window, leaving the box says so once.
        ASSERT_TRUE(ShowActive(m));
        c.box->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{c.message});
        EXPECT_EQ(m.calDOB->isVisible(), c.calendar);
        if (m.calDOB->isVisible()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(CalendarShown(m, false));
    }
}

// A long text shows its first letter while its box has the focus, however
// the focus came, from the moment it comes; a click into a box that keeps
// its text places the cursor there, with the start still in view.
TEST(MainWindowTest, AFocusedBoxShowsItsLongTextFromTheFirstLetter) {
    StartUp f;
    MainWindow& m = *f.main;
    tormuna::testing::SteadyCursor steady;
    ZonePlacePanel& panel = *m.Panel(0);
    const QString name = "Ramesh Kumar Srivastava Tripathi";
    const QString place = "Daulatpur, Himachal Pradesh (31N47 75E59)";
    struct Case {
        const char* what;
        QWidget* box;
        QLineEdit* edit;
        std::function<void()> fill;
        bool selectsOnFocus;
    } const cases[] = {
        {"name", m.txtName(0), m.txtName(0), [&] { m.txtName(0)->setText(name); }, true},
        {"zone", panel.cmbZones, panel.cmbZones->lineEdit(),
         [&] { panel.cmbZones->SetText("United Kingdom [0E00]"); }, false},
        {"place", panel.cmbPlaces, panel.cmbPlaces->lineEdit(),
         [&] {
             panel.cmbZones->SetText("India [82E30]");
             panel.cmbPlaces->SetText(place);
         },
         false},
    };
    ASSERT_TRUE(ShowActive(m));
    for (const Case& c : cases)
        for (const auto& r : FocusRoads) {
            SCOPED_TRACE(std::string(c.what) + ", by " + r.what);
            m.CmdProceed->setFocus();
            c.fill();
            Settle();
            const QString text = c.edit->text();
            ASSERT_TRUE(tormuna::testing::LongerThanItsBox(c.edit));
            ComeInto(c.box, c.edit, r.road);
            ASSERT_TRUE(c.box->hasFocus());
            ASSERT_EQ(c.edit->text(), text);
            // Qt's own boxes select on the keys only.
            if (c.selectsOnFocus || r.road == FocusRoad::Tab || r.road == FocusRoad::ShiftTab) {
                EXPECT_EQ(c.edit->selectedText(), text);
            } else {
                EXPECT_FALSE(c.edit->hasSelectedText());
                if (r.road == FocusRoad::Click) {
                    EXPECT_GT(c.edit->cursorPosition(), 0);
                }
            }
            EXPECT_TRUE(tormuna::testing::ShowsItsStartWithTheFocus(c.edit));
            Settle();
        }
    EXPECT_TRUE(f.prompt.Messages.empty()) << f.prompt.Messages.front();
}

// File > Exit by its keys reaches the exit confirmation whatever the birth
// date or time box holds; the box is checked when the user moves on from it.
TEST(MainWindowTest, FileExitByItsKeysReachesTheExitConfirmationFromABoxHoldingNoDateOrTime) {
    StartUp f;
    MainWindow& m = *f.main;
    struct Case {
        QWidget* box;
        std::function<void()> type;
        const char* message;
    } const cases[] = {
        {m.txtDOB(0), [&] { m.txtDOB(0)->setEditText("xyz"); }, "Invalid Date"},
        {m.txtTOB(0), [&] { m.txtTOB(0)->setText("fa"); }, "Invalid Time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        m.txtDOB(0)->setEditText("15-Jul-1990");
        m.txtTOB(0)->setText("05:09:41 AM");
        ASSERT_TRUE(ShowActive(m));
        c.box->setFocus(Qt::MouseFocusReason);
        c.type();
        f.prompt.Messages.clear();
        QTest::keyClick(&m, Qt::Key_F, Qt::AltModifier);
        Settle(); // the menu stays open a while, as a person reads it
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key_X);
        Settle();
        EXPECT_TRUE(f.prompt.Messages.empty());
        EXPECT_FALSE(m.calDOB->isVisible());
        ExitConfirmation* confirm = m.LogOut();
        ASSERT_NE(confirm, nullptr);
        EXPECT_TRUE(confirm->isVisible());
        confirm->cmdNo->click();

        // Back in the box, Tab still checks it.
        ASSERT_TRUE(ShowActive(m));
        c.box->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Settle();
        EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{c.message});
        if (m.calDOB->isVisible()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(CalendarShown(m, false));
    }
}

TEST(MainWindowTest, EachAltKeyOfTheMainWindowHasOneOwner) {
    StartUp f;
    MainWindow& m = *f.main;
    std::map<int, QStringList> owners;
    auto own = [&](const QString& text) {
        if (const QKeySequence key = QKeySequence::mnemonic(text); !key.isEmpty())
            owners[key[0].toCombined()] << text;
    };
    for (const QAction* a : m.menuBar()->actions())
        own(a->text());
    for (const QPushButton* b : m.Client->findChildren<QPushButton*>())
        own(b->text());
    for (const QGroupBox* g : m.Client->findChildren<QGroupBox*>())
        own(g->title());
    ASSERT_GE(owners.size(), 6u);
    for (const auto& [key, texts] : owners)
        EXPECT_EQ(texts.size(), 1) << texts.join(" and ").toStdString();

    // The products menu opens from the keyboard.
    m.show();
    m.activateWindow();
    for (int i = 0; i < 50 && !m.isActiveWindow(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(m.Shell().Products(), nullptr);
    QTest::keyClick(&m, Qt::Key_T, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_NE(m.Shell().Products(), nullptr);
}

TEST(MainWindowTest, TheKeysReachTheExitConfirmationAndTheProceedButton) {
    StartUp f;
    MainWindow& m = *f.main;
    m.show();
    m.activateWindow();
    int proceeded = 0;
    m.ShowHoroscopeForm = [&](HoroscopeForm&) { ++proceeded; };
    m.CmdProceed->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(m.CmdProceed, &enter);
    EXPECT_EQ(proceeded, 1);

    m.close();
    ExitConfirmation* confirm = m.LogOut();
    ASSERT_NE(confirm, nullptr);
    for (int i = 0; i < 50 && !confirm->isActiveWindow(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(confirm->isActiveWindow());
    ASSERT_EQ(QApplication::focusWidget(), confirm->cmdYes);
    int ended = 0;
    confirm->EndProgram = [&] { ++ended; };
    QKeyEvent enterAgain(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &enterAgain);
    EXPECT_EQ(ended, 1);
}

// A FIFO where the settings file should be is not waited on: the start goes
// on with the default settings and says what stands there.
TEST(StartUpTest, ASettingsFileThatIsAFifoIsNamedAndNotWaitedOn) {
    std::filesystem::path fifo;
    std::mutex m;
    std::condition_variable cv;
    bool loaded = false;
    bool hung = false;
    // Should the start wait on the FIFO, this side opens it so that the test ends.
    std::thread watchdog;
    {
        StartUp f([&] {
            fifo = UserSettingsFile();
            std::filesystem::create_directories(fifo.parent_path());
            ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
            watchdog = std::thread([&] {
                std::unique_lock lock(m);
                if (cv.wait_for(lock, std::chrono::seconds(10), [&] { return loaded; })) return;
                hung = true;
                for (int flags : {O_WRONLY | O_NONBLOCK, O_RDONLY | O_NONBLOCK})
                    if (const int fd = ::open(fifo.c_str(), flags); fd >= 0) ::close(fd);
            });
        });
        {
            std::lock_guard lock(m);
            loaded = true;
        }
        cv.notify_all();
        if (watchdog.joinable()) watchdog.join();
        EXPECT_FALSE(hung);
        EXPECT_EQ(f.prompt.Messages,
                  std::vector<std::string>{fifo.string() + " is a FIFO (named pipe), not a file of settings; "
                                                           "the default print settings are used."});
        EXPECT_EQ(f.s.Settings.LeftMargin, 1440);
        EXPECT_EQ(f.main->RahuKetu->currentText(), "True");
        // The horoscope form's load finds the same and does not say it again.
        f.main->FormHost().Touch();
        EXPECT_EQ(f.prompt.Messages.size(), 1u);
    }
}

// Earlier versions saved the settings through a scratch folder of their own
// in the temporary folder, which a killed save left there. The start clears
// such a folder once it is surely one of those and surely left over: named,
// owned and filled as those saves made it, and last changed before the
// system started.
TEST(StartUpTest, ScratchFoldersOfEarlierKilledSavesAreClearedAtTheStart) {
    QTemporaryDir temp;
    const QString app = QApplication::applicationName();
    auto make = [&](const QString& name, const QStringList& files, bool beforeStart) {
        ASSERT_TRUE(QDir(temp.path()).mkdir(name));
        for (const QString& file : files)
            ASSERT_TRUE(tormuna::testing::WriteBytes(temp.filePath(name + "/" + file), "[Settings]\n"));
        if (!beforeStart) return;
        const struct timespec times[2] = {{946684800, 0}, {946684800, 0}}; // 1 January 2000
        ASSERT_EQ(::utimensat(AT_FDCWD, temp.filePath(name).toLocal8Bit().constData(), times, 0), 0);
    };
    make(app + "-Old123", {"work0.ini", "check0.ini", "work1.ini"}, true);
    make(app + "-Now123", {"work2.ini"}, false);
    make(app + "-Mine12", {"work3.ini", "notes.txt"}, true);
    make(app + "-Old1234", {"work4.ini"}, true);
    make("Other-Old123", {"work5.ini"}, true);
    // Set just before the load: the fixture's own folders are made in the usual place.
    std::optional<tormuna::testing::EnvironmentVariable> tmpdir;
    StartUp f([&] { tmpdir.emplace("TMPDIR", temp.path().toStdString()); });
    EXPECT_EQ(QDir(temp.path())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)
                  .join(" ")
                  .toStdString(),
              QStringList({"Other-Old123", app + "-Mine12", app + "-Now123", app + "-Old1234"})
                  .join(" ")
                  .toStdString());
}

// The start sweeps only a temporary folder that passes the check. A TMPDIR
// that is not a full path is the working folder or a folder in it for Qt,
// where a folder of the user's may bear the very name the sweep looks for.
TEST(StartUpTest, NothingIsSweptWhereTheTemporaryFolderIsRefused) {
    QTemporaryDir work;
    const QString app = QApplication::applicationName();
    const QStringList left = {app + "-Old123", "sub/" + app + "-Old456"};
    for (const QString& name : left) {
        ASSERT_TRUE(QDir(work.path()).mkpath(name));
        ASSERT_TRUE(tormuna::testing::WriteBytes(work.filePath(name + "/work0.ini"), "[Settings]\n"));
        const struct timespec times[2] = {{946684800, 0}, {946684800, 0}}; // 1 January 2000
        ASSERT_EQ(::utimensat(AT_FDCWD, work.filePath(name).toLocal8Bit().constData(), times, 0), 0);
    }
    struct WorkingFolder {
        QString was = QDir::currentPath();
        ~WorkingFolder() { QDir::setCurrent(was); }
    } working;
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    for (const char* tmpdir : {".", "sub"}) {
        SCOPED_TRACE(tmpdir);
        std::optional<tormuna::testing::EnvironmentVariable> temp;
        StartUp f([&] { temp.emplace("TMPDIR", tmpdir); });
        for (const QString& name : left)
            EXPECT_TRUE(QFile::exists(work.filePath(name + "/work0.ini"))) << name.toStdString();
    }
}

// A settings file with a section that hides the settings from the store's
// reader is read as none: the start says so once, names the line and keeps
// the file as the user wrote it; the horoscope form's load does not say it
// again.
TEST(StartUpTest, ASettingsFileWhoseSectionHidesTheSettingsIsToldOnce) {
    const QByteArray text = "[Settings]\nBorder=0\nOwner%20Name=Ravi Astro Centre\n[Settings\\C]\nx=1\n";
    QString file;
    StartUp f([&] {
        file = QString::fromStdString(UserSettingsFile().string());
        std::filesystem::create_directories(UserSettingsFile().parent_path());
        ASSERT_TRUE(tormuna::testing::WriteBytes(file, text));
    });
    EXPECT_EQ(
        f.prompt.Messages,
        std::vector<std::string>{"Line 4 of " + file.toStdString() +
                                 " (\"[Settings\\C]\") starts a section inside [Settings], which hides the "
                                 "print settings from the program; correct or remove that line; the default "
                                 "print settings are used."});
    // The border, which the reader would find, is not taken alone.
    EXPECT_TRUE(f.s.Settings.BorderOn);
    EXPECT_EQ(f.s.Settings.FooterLines(1), DefaultOwnerName);
    f.main->FormHost().Touch();
    EXPECT_EQ(f.prompt.Messages.size(), 1u);
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), text);
}

// Devanagari typed into a box shows in the family of the program's own Hindi,
// at the box's weight, whatever font the box has; its Latin letters and
// digits keep the box's own face.
TEST(MainWindowTest, TypedDevanagariShowsInTheProgramsHindiFamilyAndLatinInTheBoxsFace) {
    using tormuna::testing::FacesDrawing;
    StartUp f;
    MainWindow& m = *f.main;
    m.cmbLanguage->setCurrentIndex(-1); // the English texts, in Arial
    m.cmbLanguage_Click();
    const QString typed = QString::fromUtf8("Ram 12 राम कुमार");
    for (const QChar letter : typed) { // keyClicks takes ASCII only
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(m.txtName(0), &key);
    }
    m.txtPanel->setPlainText(typed);
    m.txtHeading->setText(typed);
    const QString desktop = QFontInfo(QApplication::font()).family();
    struct Case {
        QWidget* box;
        QString shown;
        QString latin; // the face of the box's Latin
        const char* style;
    };
    std::vector<Case> cases{
        {m.txtPanel, m.txtPanel->toPlainText(), "Liberation Sans Regular", "Regular"},
        {m.txtHeading, m.txtHeading->text(), "Liberation Sans Bold", "Bold"},
    };
    // Under a Hindi locale the desktop's face is a Devanagari one that draws
    // both scripts, and stays so.
    if (!desktop.contains("Devanagari"))
        cases.push_back({m.txtName(0), m.txtName(0)->text(), desktop + " Regular", "Regular"});
    const auto face = [](const QString& name) { return std::set<std::string>{name.toLower().toStdString()}; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.latin.toStdString());
        ASSERT_EQ(c.shown, typed);
        EXPECT_EQ(FacesDrawing(c.box->font(), c.shown, QString::fromUtf8("राम कुमार")),
                  face(DevanagariFamily() + ' ' + c.style));
        EXPECT_EQ(FacesDrawing(c.box->font(), c.shown, "Ram 12"), face(c.latin));
    }
}

// After a message (the places file in use, say) the focus comes back to the
// box with the caret after the letters typed: the next letter is added to
// them, not put in their place.
TEST(MainWindowTest, TheLettersTypedBeforeAMessageStayWhenTheFocusComesBack) {
    StartUp f;
    MainWindow& m = *f.main;
    ASSERT_TRUE(ShowActive(m));
    m.txtName(0)->setFocus();
    Settle();
    QTest::keyClicks(m.txtName(0), "Rav");
    tormuna::testing::MessageOver(m);
    ASSERT_TRUE(m.txtName(0)->hasFocus());
    QTest::keyClicks(m.txtName(0), "i");
    EXPECT_EQ(m.txtName(0)->text(), "Ravi");

    // A box the program gives the focus meanwhile (a refused date) is a new
    // visit: its text is selected to be typed over.
    const QString time = m.txtTOB(0)->text();
    tormuna::testing::MessageOver(m, [&] { m.txtTOB(0)->setFocus(); });
    ASSERT_TRUE(m.txtTOB(0)->hasFocus());
    EXPECT_EQ(m.txtTOB(0)->selectedText(), time);
}

// Only the box that had the focus when the window was left keeps its caret
// when the window comes back: a box the program focuses under a message is a
// new visit whatever came before, and its text is typed over.
TEST(MainWindowTest, ABoxTheProgramFocusesUnderAMessageHasItsTextSelected) {
    StartUp f;
    MainWindow& m = *f.main;
    using Focus = std::vector<QWidget*>;
    struct Case {
        const char* what;
        // The boxes the program focuses under each message, in turn.
        std::vector<Focus> underMessages;
        QString typed;
    } const cases[] = {
        {"no box", {{}}, "RaviX"},
        {"the time box under one message, the name box under the next", {{m.txtTOB(0)}, {m.txtName(0)}}, "X"},
        {"the time box and the name box under one message", {{m.txtTOB(0), m.txtName(0)}}, "X"},
        {"the name box itself", {{m.txtName(0)}}, "X"},
        {"the name box itself under a later message", {{}, {m.txtName(0)}}, "X"},
    };
    ASSERT_TRUE(ShowActive(m));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.txtName(0)->setFocus();
        m.txtName(0)->clear();
        Settle();
        QTest::keyClicks(m.txtName(0), "Ravi");
        ASSERT_EQ(m.txtName(0)->text(), "Ravi");
        for (const Focus& boxes : c.underMessages)
            tormuna::testing::MessageOver(m, [&boxes] {
                for (QWidget* box : boxes)
                    box->setFocus();
            });
        ASSERT_TRUE(m.txtName(0)->hasFocus());
        QTest::keyClicks(m.txtName(0), "X");
        EXPECT_EQ(m.txtName(0)->text(), c.typed);
    }
}

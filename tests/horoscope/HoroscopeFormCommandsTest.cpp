/*
 * Tests for the horoscope form's commands, each run against a fresh fixture derived from
 * ReportFixture. A test readies the form, fills its boxes or the main window's fields, calls a
 * click, focus or hand-over handler, and checks what came out: the prompt messages, the preview's
 * page captions and keys, the year list, the pixels drawn on the preview and chart canvases, and
 * the two planet text boxes. Expected houses are recomputed from the engine's Rasi signs and from
 * the annual-chart table, so the checks follow the loaded data rather than fixed house numbers.
 * HandOverFixture plays the main window handing a native to the form and the form redrawing for
 * it.
 */
#include "HoroscopeFormFixture.h"

#include "platform/db/TableRecordset.h"
#include "platform/hindi/HindiWidgets.h"
#include "platform/surface/PainterSurface.h"
#include "report/PreviewWindow.h"
#include "rules/RulesTexts.h"
#include "rules/ZorvathChart.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

// The report fixture, with the load's own messages left behind.
struct CommandFixture : ReportFixture {
    // Clearing the messages after the base has readied the form means that every later check on
    // prompt.Messages counts only what the test's own commands said.
    HoroscopeForm& Ready() {
        HoroscopeForm& form = ReportFixture::Ready();
        prompt.Messages.clear();
        return form;
    }

    // The Zorvath house of engine body p: whole signs from the ascendant's.
    int NatalHouse(int p) const {
        // Houses are whole signs counted from the ascendant's Rasi sign (row 1, chart 1); the +12
        // keeps the dividend non-negative. Example: ascendant in sign 11 and planet in sign 2
        // gives (2 - 11 + 12) % 12 + 1 = 4.
        const auto& v = s.Chart.VargaSign;
        return (v(p, 1) - v(1, 1) + 12) % 12 + 1;
    }
    // The annual house of a natal house in year of life age, from the table.
    int AnnualHouse(int age, int natal) {
        // The recordset is positioned by its Age index on the row for this year of life, and field
        // number natal of that row holds the annual house. A failed seek records a test failure
        // but the field is still read.
        auto& rs = *s.Files->VarshaPhalRecordset;
        rs.Index("Age");
        rs.Seek("=", {DbValue(age)});
        EXPECT_FALSE(rs.NoMatch()) << age;
        return static_cast<int>(rs.Field(natal).ToValue().Num());
    }
    // Each CRLF loses its CR, so the expected text uses the same line breaks as a plain text box,
    // and DisplayText then turns it into what that box would show. The search starts from the
    // beginning again after every erase.
    std::string Shown(QPlainTextEdit* box, std::string text) {
        for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;)
            text.erase(at, 1);
        return DisplayText(box, text).toStdString();
    }
};

// Whether anything but the background is drawn between two x positions (twips).
bool DrawnBetween(ImageSurface& canvas, int fromTwips, int toTwips) {
    // The bottom-right pixel is taken as the background, so that corner must stay undrawn. Twips
    // become pixel columns by dividing by 15: for example 440..3940 scans columns 29 up to, but
    // not including, 262, over the rows above 5000 twips.
    const QImage& image = canvas.Image();
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    for (int x = fromTwips / 15; x < toTwips / 15; ++x)
        for (int y = 0; y < 5000 / 15; ++y)
            if (image.pixel(x, y) != background) return true;
    return false;
}

constexpr int Guru = 6; // engine row of Jupiter

} // namespace

// The combined report takes the birth moment from the main window's fields, not from the form's
// boxes: 02:05:00 PM becomes hour 14, the war-time sign "-" with 1 gives a correction of -1, and
// B.V. Raman gives ayanamsa index 2. Pages 4 to 12 carry H-prefixed keys for the Zorvath
// prediction pages, RAVI to KETU, and pages 13 to 21 carry the annual page of each planet.
TEST(CombinedReport, ListsTwentyTwoPagesFromTheMainWindowsBirthMoment) {
    CommandFixture f;
    HoroscopeForm& form = f.Ready();
    auto& m = f.s.Main;
    m.DOB = "20-Jan-1985";
    m.TOB = "02:05:00 PM";
    m.Sex = "";
    m.WTC[0] = "-";
    m.WTC[1] = "1";
    m.WTC[2] = "30";
    m.Ayanamsa = "B.V. Raman";
    m.VFrom = "2031";
    m.VYears = "2";
    form.cmdBoth_Click();

    // The first prompt message is printed when nothing opened, to show why.
    ASSERT_EQ(f.shown, 1) << (f.prompt.Messages.empty() ? "" : f.prompt.Messages.front());
    ASSERT_EQ(f.captions.size(), 22u);
    EXPECT_EQ(f.captions[3], "Vimsottari Pratyantar Dasa");
    EXPECT_EQ(f.captions[4], "Prediction of RAVI According to Zorvath");
    EXPECT_EQ(f.captions[13], "Varsha Phal According to RAVI");
    EXPECT_EQ(f.captions[21], "Varsha Phal According to KETU");
    EXPECT_EQ(f.s.PageKeys(4), "HRAVI");
    EXPECT_EQ(f.s.PageKeys(12), "HKETU");
    EXPECT_EQ(f.s.PageKeys(21), "KETU");
    EXPECT_EQ(f.years, (std::vector<std::string>{"2031", "2032"}));
    EXPECT_TRUE(f.yearsVisible);
    EXPECT_EQ(f.s.ChartMode, 0);
    EXPECT_EQ(f.s.Print.PrintMode, PrintingMode::Report);

    const BirthRecord& b = f.s.Birth;
    EXPECT_EQ(b.Name, "Asha");
    EXPECT_EQ(b.PlaceName, "Delhi");
    EXPECT_EQ((std::vector<int>{b.Day, b.Month, b.Year, b.Hour, b.Minute}),
              (std::vector<int>{20, 1, 1985, 14, 5}));
    EXPECT_EQ(b.Sex, "");
    EXPECT_EQ(f.s.AyanamsaIndex, 2);
    EXPECT_EQ(f.s.WarTimeCorr(0).Num(), -1);
    EXPECT_EQ(f.s.WarTimeCorr(1).Text(), "30");
}

// The annual report reads its years from the form's own boxes. No page key starts with H, so none
// of its eleven pages is a Zorvath prediction page, and the birth year stays that of the fixture's
// native.
TEST(AnnualChartReport, ListsElevenPagesWithTheYearListShown) {
    CommandFixture f;
    HoroscopeForm& form = f.Ready();
    form.txtVFrom->setText("2031");
    form.txtVYears->setText("3");
    form.cmdVarshaPhal_Click();

    ASSERT_EQ(f.shown, 1) << (f.prompt.Messages.empty() ? "" : f.prompt.Messages.front());
    ASSERT_EQ(f.captions.size(), 11u);
    EXPECT_EQ(f.captions[0], "Basic Details");
    EXPECT_EQ(f.captions[2], "Varsha Phal According to RAVI");
    EXPECT_EQ(f.s.PageKeys(10), "KETU");
    for (int i = 0; i <= 10; ++i)
        EXPECT_NE(f.s.PageKeys(i)[0], 'H') << i;
    EXPECT_EQ(f.years, (std::vector<std::string>{"2031", "2032", "2033"}));
    EXPECT_TRUE(f.yearsVisible);
    EXPECT_EQ(f.s.ChartMode, 0);
    EXPECT_EQ(f.s.Print.PrintMode, PrintingMode::Report);
    EXPECT_EQ(f.s.Birth.Year, 1990);
}

TEST(FormReports, WithoutTheFormsZoneOrPlaceTheySaySoAndOpenNothing) {
    struct Case {
        const char* what;
        void (HoroscopeForm::*command)();
        bool zone;
    };
    // Each case gets a fresh fixture, so one command's changes cannot reach the next case.
    const Case cases[] = {
        {"Both, zone", &HoroscopeForm::cmdBoth_Click, true},
        {"Both, place", &HoroscopeForm::cmdBoth_Click, false},
        {"Varsha Phal, zone", &HoroscopeForm::cmdVarshaPhal_Click, true},
        {"Varsha Phal, place", &HoroscopeForm::cmdVarshaPhal_Click, false},
    };
    for (const auto& c : cases) {
        CommandFixture f;
        HoroscopeForm& form = f.Ready();
        // The cast gives both branches of the conditional one type, so the zone box and the place
        // box of panel 0 can be set through the same pointer.
        auto* box = c.zone ? static_cast<DBCombo*>(form.Panel(0)->cmbZones) : form.Panel(0)->cmbPlaces;
        box->SetText("Nowhere");
        // The lists are copied before the command runs, to prove that a refused command leaves
        // both preview lists untouched.
        const PreviewModel lists = f.s.Preview;
        (form.*c.command)();
        EXPECT_EQ(f.shown, 0) << c.what;
        EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Choose a time zone and a birth place."})
            << c.what;
        EXPECT_EQ(f.s.Preview.PageList.Items, lists.PageList.Items) << c.what;
        EXPECT_EQ(f.s.Preview.YearList.Items, lists.YearList.Items) << c.what;
    }
}

// With the fixture's native born in 1990 and the same year taken as year of life 1, list index 2
// is 1992 and so year of life 3, which is why both PlaceAnnualChart and AnnualHouse are asked for
// age 3. Rows 2 to 10 are the nine planets.
TEST(OnScreenCharts, TheAnnualChartMovesEachPlanetByTheYearsRow) {
    CommandFixture f;
    HoroscopeForm& form = f.Ready();
    f.s.Main.VFrom = "1990";
    form.txtVYears->setText("3");
    form.cmbVYear_GotFocus();
    ASSERT_EQ(Items(form.cmbVYear), (std::vector<std::string>{"1990", "1991", "1992"}));
    ASSERT_EQ(form.cmbVYear->currentText(), "1990");
    form.cmbVYear->setCurrentIndex(2);
    form.tbMode_Click(0);

    EXPECT_TRUE(f.prompt.Messages.empty());
    // Clicking mode 0 leaves that button unchecked afterwards.
    EXPECT_FALSE(form.tbMode0->isChecked());
    const auto annual = PlaceAnnualChart(f.s, 3);
    ASSERT_TRUE(annual);
    for (int p = 2; p <= 10; ++p) {
        const std::string& key = f.s.Tables.PlanetKeys(p);
        EXPECT_EQ(annual->HouseOf(key), f.AnnualHouse(3, f.NatalHouse(p))) << key;
    }
    // Zorvath chart at the left margin less 1000, the annual chart at the right.
    EXPECT_TRUE(DrawnBetween(form.PreviewPic(), 440, 3940));
    EXPECT_TRUE(DrawnBetween(form.PreviewPic(), 8160, 11660));
    EXPECT_TRUE(DrawnBetween(form.ChartCanvas(), 0, 3000));
}

// 1989 lies before the 1990 birth. The click must say so exactly once, keep the Zorvath chart, and
// draw no annual chart and no annual text.
TEST(OnScreenCharts, AYearBeforeBirthShowsTheAgeMessageOnceAndNoAnnualText) {
    CommandFixture f;
    HoroscopeForm& form = f.Ready();
    f.s.Main.VFrom = "1989";
    form.txtVYears->setText("2");
    form.cmbVYear_GotFocus();
    form.cmbVYear_Click();

    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Prediction Age is Less than Birth Date."});
    EXPECT_TRUE(DrawnBetween(form.PreviewPic(), 440, 3940));
    EXPECT_FALSE(DrawnBetween(form.PreviewPic(), 8160, 11660));
    // The slots hold the birth houses: their text is no annual text.
    EXPECT_EQ(form.txtVGraha->toPlainText(), "");
}

// Only the place of panel 0 stops the display. With it missing, the screen stays pixel-for-pixel
// as it was and no native is loaded, while a missing place in panel 1 changes nothing; neither
// case prompts.
TEST(OnScreenCharts, OnlyTheNativesZoneAndPlaceDecide) {
    for (int panel = 0; panel <= 1; ++panel) {
        CommandFixture f;
        HoroscopeForm& form = f.Ready();
        form.Panel(panel)->cmbPlaces->SetText("Nowhere");
        // The canvas is cleared before the copy, so a redraw would show as a difference.
        form.PreviewPic().Cls();
        const QImage before = form.PreviewPic().Image().copy();
        form.tbMode_Click(0);
        EXPECT_TRUE(f.prompt.Messages.empty()) << panel;
        if (panel == 0) {
            // Without the native's place the display stays as it was.
            EXPECT_EQ(form.PreviewPic().Image(), before);
            EXPECT_EQ(f.s.Birth.Name, "");
        } else {
            // The hidden second person's place plays no part.
            EXPECT_TRUE(DrawnBetween(form.PreviewPic(), 8160, 11660));
            EXPECT_EQ(f.s.Birth.Name, "Asha");
        }
    }
}

// A focus event caused by window activation must keep the load's list (first item 2030), while a
// tab visit rebuilds it from VFrom and the years box. Visiting twice still yields exactly three
// items, so a rebuild replaces the list rather than adding to it.
TEST(OnScreenCharts, OnlyAVisitByTheUserRebuildsTheYearList) {
    CommandFixture f;
    HoroscopeForm& form = f.Ready();
    f.s.Main.VFrom = "2006";
    form.txtVYears->setText("3");
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(form.cmbVYear, &back);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.cmbVYear->itemText(0), "2030");

    QFocusEvent visit(QEvent::FocusIn, Qt::TabFocusReason);
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::sendEvent(form.cmbVYear, &visit);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(Items(form.cmbVYear), (std::vector<std::string>{"2006", "2007", "2008"}));
    EXPECT_EQ(form.cmbVYear->currentText(), "2006");
}

// Form() keeps the load's messages, so this checks that the load itself is silent. The default
// native is born in the year 2030 shown in the year box, so the annual text is taken at year of
// life 1.
TEST(PlanetTexts, TheFormsLoadShowsGurusTextsForBothCharts) {
    CommandFixture f;
    HoroscopeForm& form = f.Form();
    ASSERT_TRUE(f.prompt.Messages.empty());
    // cmbVYear holds 2030 on loading, the native is born today: year of life 1.
    const int natal = f.NatalHouse(Guru);
    const int annual = f.AnnualHouse(1, natal);
    EXPECT_EQ(form.txtHGraha->toPlainText().toStdString(),
              f.Shown(form.txtHGraha, GetPredictionText(f.s, "GURU" + std::to_string(natal))));
    EXPECT_EQ(form.txtVGraha->toPlainText().toStdString(),
              f.Shown(form.txtVGraha, GetPredictionText(f.s, "GURU" + std::to_string(annual))));
    EXPECT_TRUE(ShowsHindiCodes(form.txtHGraha));

    // The hidden preview got the planet texts' own list and hides its lists.
    EXPECT_TRUE(f.s.Preview.Loaded);
    // The planet-text list has 14 entries; entry 4 is the Zorvath page, keyed "Zorvath", and the
    // last key is KETU.
    EXPECT_EQ(f.s.Preview.PageList.ListCount(), 14);
    EXPECT_EQ(f.s.Preview.PageList.Items[4], "Bhawishya Based on Zorvath");
    EXPECT_EQ(f.s.PageKeys(4), "Zorvath");
    EXPECT_EQ(f.s.PageKeys(13), "KETU");
    EXPECT_FALSE(f.s.Preview.PageList.Visible);
    EXPECT_FALSE(f.s.Preview.YearList.Visible);
}

// Saturn is engine row 7. Choosing a planet changes only the text shown, not the native, so the
// birth year stays 1990.
TEST(PlanetTexts, ChoosingAPlanetShowsItsTextForItsNatalHouse) {
    CommandFixture f;
    HoroscopeForm& form = f.Ready();
    form.cmbGraha->setCurrentText("SANI");
    form.cmbGraha_Click();
    const int sani = 7;
    EXPECT_EQ(form.txtHGraha->toPlainText().toStdString(),
              f.Shown(form.txtHGraha, GetPredictionText(f.s, "SANI" + std::to_string(f.NatalHouse(sani)))));
    EXPECT_EQ(f.s.Birth.Year, 1990);
}

// The birth typed into the form's first date box is read at this click. Against the fixture's
// today in 2030, a 2032 birth gives the age -2 in the warning, and the text still follows the new
// chart's house of Jupiter.
TEST(PlanetTexts, AFutureBirthIsWarnedOfAndItsTextFollowsItsChart) {
    CommandFixture f;
    HoroscopeForm& form = f.Ready();
    form.txtDOB(0)->setText("01-Jan-2032");
    form.cmbGraha_Click();
    ASSERT_EQ(f.prompt.Messages.size(), 1u);
    EXPECT_EQ(f.prompt.Messages[0],
              "Age of the native looks like to be around -2 years.\r\nSince predictions "
              "are general depending upon the planetary position, they might not suit "
              "this native.");
    EXPECT_EQ(f.s.Birth.Year, 2032);
    EXPECT_EQ(form.txtHGraha->toPlainText().toStdString(),
              f.Shown(form.txtHGraha, GetPredictionText(f.s, "GURU" + std::to_string(f.NatalHouse(Guru)))));
}

// Once the display stops at the missing place, the annual text already shown stays as it was, and
// nothing is prompted.
TEST(PlanetTexts, AStoppedDisplayKeepsTheAnnualText) {
    CommandFixture f;
    HoroscopeForm& form = f.Ready();
    // The display stops at its guard: the annual chart on screen, and its text, stay.
    form.Panel(0)->cmbPlaces->SetText("Nowhere");
    const std::string before = form.txtVGraha->toPlainText().toStdString();
    ASSERT_FALSE(before.empty());
    form.cmbVGraha_Click();
    EXPECT_EQ(form.txtVGraha->toPlainText().toStdString(), before);
    EXPECT_TRUE(f.prompt.Messages.empty());
}

// "3/2/2001" reads as day 3 of month 2. An impossible date such as 31 February, like an empty box,
// becomes the fixture's today, 01-Jun-2030, and neither case prompts.
TEST(FormBoxes, TheYoginiDateIsReformattedOrBecomesToday) {
    CommandFixture f;
    HoroscopeForm& form = f.Ready();
    const std::pair<const char*, const char*> cases[] = {{"1990-07-15", "15-Jul-1990"},
                                                         {"3/2/2001", "03-Feb-2001"},
                                                         {"31-02-2020", "01-Jun-2030"},
                                                         {"", "01-Jun-2030"}};
    for (const auto& [typed, shown] : cases) {
        form.txtYoginiFrom->setText(typed);
        form.txtYoginiFrom_LostFocus();
        EXPECT_EQ(form.txtYoginiFrom->text().toStdString(), shown) << typed;
    }
    EXPECT_TRUE(f.prompt.Messages.empty());
}

// VFrom is set before Form(), so the load uses 2020, which lies before the default native's 2030
// birth. The load draws the Zorvath chart but no annual chart and stays silent; only the later
// user click prompts.
TEST(OnScreenCharts, TheLoadDrawsItsDefaultsWithoutAnAgeMessage) {
    CommandFixture f;
    // The native of the defaults is born today, after the main window's first year.
    f.s.Main.VFrom = "2020";
    HoroscopeForm& form = f.Form();
    EXPECT_TRUE(f.prompt.Messages.empty());
    EXPECT_TRUE(DrawnBetween(form.PreviewPic(), 440, 3940));
    EXPECT_FALSE(DrawnBetween(form.PreviewPic(), 8160, 11660));
    // Afterwards the user's own choice of that year is answered.
    form.cmbVYear_Click();
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Prediction Age is Less than Birth Date."});
}

namespace {

// The main window's hand-over of a native, then the form's redraw for it.
struct HandOverFixture : CommandFixture {
    // The form's boxes and the main window's fields get the same values, and the messages are
    // cleared just before ShowOnScreen, so every message seen afterwards comes from the
    // hand-over's redraw.
    HoroscopeForm& Proceed(const char* dob, const char* from, const char* years) {
        HoroscopeForm& form = Ready();
        form.txtDOB(0)->setText(dob);
        form.txtVFrom->setText(from);
        form.txtVYears->setText(years);
        s.Main.DOB = dob;
        s.Main.TOB = "10:30:00 AM";
        s.Main.Sex = "Male";
        s.Main.WTC[0] = "+";
        s.Main.WTC[1] = s.Main.WTC[2] = "0";
        s.Main.VFrom = from;
        s.Main.VYears = years;
        prompt.Messages.clear();
        form.ShowOnScreen();
        return form;
    }
};

} // namespace

// The second hand-over must leave nothing of the first native: no pixel anywhere on the preview or
// the chart canvas, and both texts empty, after exactly one "Invalid Date".
TEST(HandOver, AnUnreadableBirthDateGivesOneMessageAndNothingOfAnotherNative) {
    HandOverFixture f;
    HoroscopeForm& form = f.Proceed("15-Jul-1990", "2030", "1");
    ASSERT_TRUE(f.prompt.Messages.empty());
    ASSERT_FALSE(form.txtVGraha->toPlainText().isEmpty());

    f.Proceed("15 Jully 1990", "2030", "1");
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Invalid Date"});
    EXPECT_FALSE(DrawnBetween(form.PreviewPic(), 0, 12000));
    EXPECT_FALSE(DrawnBetween(form.ChartCanvas(), 0, 3000));
    EXPECT_EQ(form.txtHGraha->toPlainText(), "");
    EXPECT_EQ(form.txtVGraha->toPlainText(), "");
}

// A first year of 1985 against a 1990 birth is kept in the list as given. It is said once, the
// Zorvath chart and the natal text stay, and the annual side is left empty.
TEST(HandOver, AFirstYearBeforeBirthIsSaidOnce) {
    HandOverFixture f;
    HoroscopeForm& form = f.Proceed("15-Jul-1990", "1985", "3");
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Prediction Age is Less than Birth Date."});
    EXPECT_EQ(Items(form.cmbVYear), (std::vector<std::string>{"1985", "1986", "1987"}));
    EXPECT_EQ(form.cmbVYear->currentText(), "1985");
    EXPECT_TRUE(DrawnBetween(form.PreviewPic(), 440, 3940));
    EXPECT_FALSE(DrawnBetween(form.PreviewPic(), 8160, 11660));
    EXPECT_FALSE(form.txtHGraha->toPlainText().isEmpty());
    EXPECT_EQ(form.txtVGraha->toPlainText(), "");
}

// The table covers years of life 1 to 120, so for a 1990 birth the last year is 1990 + 120 - 1 =
// 2109. The load's default native is silent about 2200; the hand-over says it once and also puts
// the message in the annual box's placeholder.
TEST(HandOver, AYearBeyondTheTableNamesTheYearAndTheRangeOnce) {
    HandOverFixture f;
    // The load draws today's default native for that year: nothing is said about it.
    f.s.Main.VFrom = "2200";
    f.Form();
    EXPECT_TRUE(f.prompt.Messages.empty());

    HoroscopeForm& form = f.Proceed("15-Jul-1990", "2200", "2");
    EXPECT_EQ(
        f.prompt.Messages,
        std::vector<std::string>{"There is no annual chart for 2200: the annual-chart table holds the years "
                                 "of life 1 to 120, for this native the years 1990 to 2109."});
    EXPECT_FALSE(DrawnBetween(form.PreviewPic(), 8160, 11660));
    EXPECT_EQ(form.txtVGraha->toPlainText(), "");
    EXPECT_EQ(form.txtVGraha->placeholderText().toStdString(), f.prompt.Messages.at(0));
}

// A native born in 9999, after both warnings: the planet text is that of the
// Zorvath chart on screen, not of the chart the form showed before; the
// annual text is empty and says why.
TEST(HandOver, ABirthIn9999ShowsTheTextOfItsOwnChart) {
    // Against 2030 the age is 2030 - 9999 = -7969, and both the age warning and the before-birth
    // message appear. The ASSERT_NE ensures this Jupiter house differs from the one shown before,
    // so the text check can tell the two charts apart.
    HandOverFixture f;
    HoroscopeForm& form = f.Form();
    const int before = f.NatalHouse(Guru);
    const std::string earlier = form.txtHGraha->toPlainText().toStdString();

    f.Proceed("15-Aug-9999", "2030", "1");
    ASSERT_EQ(f.prompt.Messages.size(), 2u);
    EXPECT_EQ(f.prompt.Messages[0].rfind("Age of the native looks like to be around -7969 years.", 0), 0u);
    EXPECT_EQ(f.prompt.Messages[1], "Prediction Age is Less than Birth Date.");
    ASSERT_EQ(f.s.Birth.Year, 9999);
    const int house = f.NatalHouse(Guru);
    ASSERT_NE(house, before) << "a birth whose Jupiter stands elsewhere shows the fault";
    EXPECT_EQ(ZorvathPlacement(f.s).HouseOf("GURU"), house);
    EXPECT_EQ(form.txtHGraha->toPlainText().toStdString(),
              f.Shown(form.txtHGraha, GetPredictionText(f.s, "GURU" + std::to_string(house))));
    EXPECT_NE(form.txtHGraha->toPlainText().toStdString(), earlier);
    EXPECT_EQ(form.txtVGraha->toPlainText(), "");
    EXPECT_EQ(form.txtVGraha->placeholderText(), "Prediction Age is Less than Birth Date.");
}

// A first year that is not a sensible number falls back to 2030 and a count that is not a sensible
// number falls back to 1. When both are bad, one message holds both parts, joined by CRLF.
TEST(HandOver, YearsThatAreNoSensibleNumbersAreSaidAndReplaced) {
    struct Case {
        const char* from;
        const char* years;
        const char* said; // a part of the one message
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"abc", "3", "The first year \"abc\"", {"2030", "2031", "2032"}},
        {"-5", "2", "The first year \"-5\"", {"2030", "2031"}},
        {"2031", "0", "The number of years \"0\"", {"2031"}},
        {"abc", "x", "\r\nThe number of years \"x\"", {"2030"}},
    };
    for (const auto& c : cases) {
        HandOverFixture f;
        HoroscopeForm& form = f.Proceed("15-Jul-1990", c.from, c.years);
        ASSERT_EQ(f.prompt.Messages.size(), 1u) << c.from << " " << c.years;
        EXPECT_NE(f.prompt.Messages[0].find(c.said), std::string::npos) << f.prompt.Messages[0];
        EXPECT_EQ(Items(form.cmbVYear), c.listed) << c.from << " " << c.years;
        EXPECT_EQ(form.cmbVYear->currentText().toStdString(), c.listed.front());
    }
}

// Each report command after a hand-over uses that native's years, and VarshaYear follows the first
// of them. The count of 3 is the total number of times a report was opened across both hand-overs.
TEST(HandOver, EachNativesReportsOpenOnTheYearsAskedFor) {
    HandOverFixture f;
    HoroscopeForm& form = f.Proceed("15-Jul-1990", "1991", "3");
    form.cmdVarshaPhal_Click();
    EXPECT_EQ(f.years, (std::vector<std::string>{"1991", "1992", "1993"}));

    f.Proceed("20-Jan-1980", "2020", "3");
    form.cmdVarshaPhal_Click();
    EXPECT_EQ(f.years, (std::vector<std::string>{"2020", "2021", "2022"}));
    EXPECT_EQ(f.s.VarshaYear, 2020);
    form.cmdBoth_Click();
    EXPECT_EQ(f.years, (std::vector<std::string>{"2020", "2021", "2022"}));
    EXPECT_EQ(f.s.VarshaYear, 2020);
    EXPECT_EQ(f.shown, 3);
}

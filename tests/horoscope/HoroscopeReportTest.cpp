/*
 * Drives the form's horoscope report button, with the preview's show step replaced by the
 * fixture's capture or by test code. It checks the page and year lists and the session fields the
 * report leaves behind. It checks how the preview's Exit and Edit Data menus hand control back to
 * the main window, and that a stale loaded preview gets the years asked for. A missing zone or
 * place, or an unreadable time, must give one message and show nothing.
 */
#include "HoroscopeFormFixture.h"

#include "platform/widgets/ErrorBoundary.h"
#include "report/PreviewWindow.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace tormuna;
using namespace tormuna::testing;

TEST(HoroscopeReport, ListsTheFourteenPagesAndComputesTheNativesChart) {
    ReportFixture f;
    HoroscopeForm& form = f.Ready();
    form.txtVFrom->setText("2030");
    form.txtVYears->setText("3");
    // The click runs the whole report at once, and the captured preview lists are read after it.
    // If no preview was shown, the first recorded message is printed to say why.
    form.cmdHoro_Click();
    ASSERT_EQ(f.shown, 1) << (f.prompt.Messages.empty() ? "" : f.prompt.Messages.front());
    // There are fourteen pages. Pages 5 to 13 are the nine prediction pages, from RAVI to KETU,
    // and their captions have two spaces after "of". Their page keys are "H" followed by the name,
    // for example "HRAVI".
    ASSERT_EQ(f.captions.size(), 14u);
    EXPECT_EQ(f.captions[0], "Basic Details");
    EXPECT_EQ(f.captions[4], "ZorvathYoga");
    EXPECT_EQ(f.captions[5], "Prediction of  RAVI According to Zorvath");
    EXPECT_EQ(f.captions[13], "Prediction of  KETU According to Zorvath");
    EXPECT_EQ(f.s.PageKeys(5), "HRAVI");
    EXPECT_EQ(f.s.PageKeys(13), "HKETU");
    // The year the form's load left in the hidden preview gives way to the years asked for.
    EXPECT_EQ(f.years, (std::vector<std::string>{"2030", "2031", "2032"}));
    // For the horoscope report the year list is filled but left hidden, and the Varsha year is the
    // first of the years asked for.
    EXPECT_FALSE(f.yearsVisible);
    EXPECT_EQ(f.s.VarshaYear, 2030);
    EXPECT_EQ(f.s.ReportKind, "H");
    EXPECT_EQ(f.s.Print.PrintMode, PrintingMode::Report);
    EXPECT_EQ(f.s.Style.TextFont, "Sulekh");

    EXPECT_EQ(f.s.Birth.Name, "Asha");
    EXPECT_EQ(f.s.Birth.PlaceName, "Delhi");
    EXPECT_EQ(f.s.Birth.Hour, 10);
    EXPECT_EQ(f.s.AyanamsaIndex, 1);
    EXPECT_EQ(f.s.Birth.ClockCorrection.Num(), 0);
}

TEST(HoroscopeReport, ThePreviewsEditDataUnloadsTheFormBeforeTheMainWindowTakesOver) {
    ReportFixture f;
    int edits = 0, exits = 0, abouts = 0;
    bool formLoadedAtEdit = true;
    // The first callback is taken on Edit Data and the second on Exit. The edit callback records
    // whether the form or its model were still alive at that moment.
    f.host->MainWindow = {[&] {
                              ++edits;
                              formLoadedAtEdit = f.s.Horoscope.Loaded || f.host->Form() != nullptr;
                          },
                          [&] { ++exits; }};
    f.host->ShowAbout = [&] { ++abouts; };
    HoroscopeForm& form = f.Ready();
    form.mnuHelp_Click();
    EXPECT_EQ(abouts, 1);
    // Inside the preview, Exit runs the main window's exit callback while the form stays loaded.
    // Edit Data must then unload both the form and the preview before the main window's edit runs.
    form.ShowPreview = [&](PreviewWindow& preview) {
        preview.mnuPrint_Exit_Click();
        EXPECT_EQ(exits, 1);
        EXPECT_TRUE(f.s.Horoscope.Loaded);
        preview.mnuPrint_Edit_Click();
    };
    form.cmdHoro_Click();
    EXPECT_EQ(edits, 1);
    EXPECT_FALSE(formLoadedAtEdit);
    EXPECT_FALSE(f.s.Preview.Loaded);
    EXPECT_TRUE(f.prompt.Messages.empty()) << f.prompt.Messages.front();
    // The next touch loads a fresh form.
    EXPECT_EQ(f.Form().txtName(0)->text(), "");
}

TEST(HoroscopeReport, APreviewLeftLoadedOpensOnTheFirstYearAskedFor) {
    ReportFixture f;
    HoroscopeForm& form = f.Ready();
    f.s.Preview.EnsureLoaded();
    // The preview is loaded ahead with a stale year list whose first item is 2026. The report must
    // rebuild the list from 2030 and take 2030, not the stale 2026.
    f.s.Preview.YearList.Items = {"2026", "1985", "1986"};
    form.txtVFrom->setText("2030");
    form.txtVYears->setText("3");
    form.cmdHoro_Click();
    EXPECT_EQ(f.years, (std::vector<std::string>{"2030", "2031", "2032"}));
    EXPECT_EQ(f.s.VarshaYear, 2030);
}

TEST(HoroscopeReport, WithoutAZoneOrPlaceItSaysSoAndOpensNothing) {
    struct Case {
        const char* what;
        std::function<void(HoroscopeFormFixture&, HoroscopeForm&)> unchoose;
    };
    // A zone id set to empty and a place id of 0 both count as no choice, as do zone or place
    // texts that match nothing.
    const Case cases[] = {
        {"main window zone", [](HoroscopeFormFixture& f, HoroscopeForm&) { f.s.Main.ZoneId = Value(); }},
        {"main window place", [](HoroscopeFormFixture& f, HoroscopeForm&) { f.s.Main.PlaceId = Value(0); }},
        {"form zone",
         [](HoroscopeFormFixture&, HoroscopeForm& m) { m.Panel(0)->cmbZones->SetText("Nowhere"); }},
        {"form place",
         [](HoroscopeFormFixture&, HoroscopeForm& m) { m.Panel(0)->cmbPlaces->SetText("Nowhere"); }},
    };
    for (const auto& c : cases) {
        ReportFixture f;
        HoroscopeForm& form = f.Ready();
        c.unchoose(f, form);
        // The birth record and the preview lists are copied before the click, so the test can show
        // that a refused click changed neither of them.
        const BirthRecord before = f.s.Birth;
        const PreviewModel lists = f.s.Preview;
        form.cmdHoro_Click();
        EXPECT_EQ(f.shown, 0) << c.what;
        EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Choose a time zone and a birth place."})
            << c.what;
        EXPECT_EQ(f.s.Birth.Name, before.Name) << c.what;
        EXPECT_EQ(f.s.Preview.PageList.Items, lists.PageList.Items) << c.what;
        EXPECT_EQ(f.s.Preview.YearList.Items, lists.YearList.Items) << c.what;
    }
}

TEST(HoroscopeReport, AnUnreadableBirthTimeIsReportedAndNothingIsShown) {
    ReportFixture f;
    HoroscopeForm& form = f.Ready();
    form.txtTOB(0)->setText("half past ten");
    // The click runs through RunHandler. An unreadable time must give exactly one "Invalid Time"
    // and no preview.
    RunHandler(f.s, [&] { form.cmdHoro_Click(); });
    EXPECT_EQ(f.shown, 0);
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Invalid Time"});
}

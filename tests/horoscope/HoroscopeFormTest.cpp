/*
 * Checks how the horoscope form loads, reloads and checks its boxes, all through the fixture's
 * session. Loading fills both panels and the year list from the main window's choices, and the
 * session model follows what the controls show. The settings file read is the one the host was
 * given. Closing unloads the form, so the next touch builds a new one. The date, time and year
 * boxes reformat, correct or refuse what is typed when they lose focus. Each test builds its own
 * fixture, and messages are read from what the session's prompt recorded.
 */
#include "HoroscopeFormFixture.h"
#include "QtFiles.h"

#include "horoscope/InputBoxes.h"
#include "output/SettingsStore.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace tormuna;
using namespace tormuna::testing;

// The zone text, Delhi, K.P. and 2030 come from the main window's choices set in the fixture. The
// year list takes its three years from the main window's VFrom "2030" and VYears "3", while the
// years box itself starts on "1".
TEST(HoroscopeFormLoad, FillsBothPanelsWithDefaultsAndTheMainWindowsChoices) {
    HoroscopeFormFixture f;
    HoroscopeForm& form = f.Form();
    EXPECT_TRUE(f.s.Horoscope.Loaded);

    EXPECT_EQ(form.Panel(0)->cmbZones->Text(), "India [82E30]");
    EXPECT_EQ(form.Panel(1)->cmbZones->Text(), "India [82E30]");
    for (int i = 0; i <= 1; ++i) {
        EXPECT_EQ(form.Panel(i)->cmbPlaces->Text(), "Delhi") << i;
        EXPECT_EQ(form.txtDOB(i)->text(), "01-Jun-2030") << i;
        EXPECT_EQ(form.txtTOB(i)->text(), "02:05:09 PM") << i;
        // Each panel i owns the three boxes 3*i to 3*i+2. For i = 1 that is boxes 3, 4 and 5: the
        // first shows "+", the second has 24 entries, and the third has "59" at index 59.
        EXPECT_EQ(form.cmbWTC(3 * i)->currentText(), "+");
        EXPECT_EQ(form.cmbWTC(3 * i + 1)->count(), 24);
        EXPECT_EQ(form.cmbWTC(3 * i + 2)->itemText(59), "59");
    }
    EXPECT_EQ(form.cmbSex(0)->currentText(), "Male");
    EXPECT_EQ(form.cmbSex(1)->currentText(), "Female");
    EXPECT_EQ(Items(form.cmbVYear), (std::vector<std::string>{"2030", "2031", "2032"}));
    EXPECT_EQ(form.cmbVYear->currentText(), "2030");
    EXPECT_EQ(form.cmbAyanamsa->currentText(), "K.P.");
    EXPECT_EQ(form.txtVFrom->text(), "2030");
    EXPECT_EQ(form.txtVYears->text(), "1");

    // The model follows the controls, and the boxes stand on the rows of their texts.
    const auto& native = f.s.Horoscope.Person(0);
    EXPECT_EQ(native.ZoneId, Value(IndiaId));
    EXPECT_EQ(native.PlaceId, Value(DelhiId));
    EXPECT_EQ(native.SexIndex, 0);
    EXPECT_EQ(f.s.Horoscope.AyanamsaIndex, 1);
    EXPECT_EQ(f.s.Horoscope.Person(1).SexIndex, 1);

    // The settings of a fresh user.
    EXPECT_EQ(f.s.Settings.LeftMargin, 1440);
    EXPECT_TRUE(f.s.TrueRahu);
    EXPECT_EQ(f.s.Print.PageWidth, 11600);
    EXPECT_TRUE(f.prompt.Messages.empty());
}

// The settings file is the one the main window was given, not worked out again.
TEST(HoroscopeFormLoad, ReadsTheSettingsFileItIsGiven) {
    HoroscopeFormFixture f;
    QTemporaryDir dir;
    const QString file = dir.filePath("Given.ini");
    ASSERT_TRUE(WriteBytes(file, "[Settings]\nOwner%20Name=Given Owner\n"));
    // The new host replaces the fixture's host. The form is built only on the touch below, so it
    // reads the given file and not the one the fixture worked out.
    f.host = std::make_unique<HoroscopeFormHost>(f.s, f.where, file.toStdString(), nullptr);
    f.Form();
    EXPECT_EQ(f.s.Settings.FooterLines(1), "Given Owner");
}

TEST(HoroscopeFormLoad, ClosingUnloadsAndTheNextTouchStartsAfresh) {
    HoroscopeFormFixture f;
    HoroscopeForm* first = &f.Form();
    first->txtName(0)->setText("Asha");
    EXPECT_EQ(f.s.Horoscope.Person(0).Name, "Asha");
    // After Exit the model is unloaded and the host holds no form. The name typed into the first
    // form must not survive into the second.
    first->mnu_Exit_Click();
    EXPECT_FALSE(f.s.Horoscope.Loaded);
    EXPECT_EQ(f.host->Form(), nullptr);

    HoroscopeForm& second = f.Form();
    EXPECT_EQ(second.txtName(0)->text(), "");
    // The fresh form refills its lists: two entries in the sex box and 24 in the second
    // time-correction box.
    EXPECT_EQ(second.cmbSex(0)->count(), 2);
    EXPECT_EQ(second.cmbWTC(1)->count(), 24);
    EXPECT_EQ(f.s.Horoscope.Person(0).Name, "");
}

// A zone text matching no row leaves both ids empty and the place list bare, without any message.
TEST(HoroscopeFormLoad, ANativeZoneThatMatchesNoZoneLeavesNothingChosen) {
    HoroscopeFormFixture f;
    f.s.Main.ZoneText = "Atlantis [0E00]";
    HoroscopeForm& form = f.Form();
    EXPECT_TRUE(f.s.Horoscope.Person(0).ZoneId.IsEmpty());
    EXPECT_TRUE(f.s.Horoscope.Person(0).PlaceId.IsEmpty());
    EXPECT_EQ(form.Panel(0)->cmbPlaces->count(), 0);
    EXPECT_TRUE(f.prompt.Messages.empty());
}

TEST(HoroscopeFormBoxes, DateAndTimeChecksReformatOrComplain) {
    HoroscopeFormFixture f;
    HoroscopeForm& form = f.Form();
    struct Case {
        const char* typed;
        const char* shown; // nullptr: refused
    };
    // Each date is typed and the lost-focus check run by hand. "5/1/1990" is read day first and
    // shown as 05-Jan-1990. 29-Feb-2001 is refused because 2001 has no 29 February. A refused text
    // stays as typed, with exactly one "Invalid Date".
    const Case dates[] = {{"15-Jul-2006", "15-Jul-2006"},  {"5/1/1990", "05-Jan-1990"},
                          {"15 July 2006", "15-Jul-2006"}, {"2006-07-15", "15-Jul-2006"},
                          {"29-Feb-2001", nullptr},        {"", nullptr},
                          {"15-Jly-2006", nullptr}};
    for (const auto& c : dates) {
        f.prompt.Messages.clear();
        form.txtDOB(0)->setText(c.typed);
        form.txtDOB_LostFocus(0);
        if (c.shown) {
            EXPECT_EQ(form.txtDOB(0)->text(), c.shown) << c.typed;
            EXPECT_TRUE(f.prompt.Messages.empty()) << c.typed;
        } else {
            EXPECT_EQ(form.txtDOB(0)->text(), c.typed);
            EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Invalid Date"}) << c.typed;
        }
    }
    // "14:05" becomes 02:05:00 PM and "0:30" becomes 12:30:00 AM, in 12-hour form with seconds
    // added. An hour of 25 and a word are refused with "Invalid Time".
    const Case times[] = {{"14:05", "02:05:00 PM"}, {"12:00:00 AM", "12:00:00 AM"},
                          {"0:30", "12:30:00 AM"},  {"10:30:00 pm", "10:30:00 PM"},
                          {"25:00", nullptr},       {"noon", nullptr}};
    for (const auto& c : times) {
        f.prompt.Messages.clear();
        form.txtTOB(0)->setText(c.typed);
        form.txtTOB_LostFocus(0);
        if (c.shown) {
            EXPECT_EQ(form.txtTOB(0)->text(), c.shown) << c.typed;
        } else {
            EXPECT_EQ(form.txtTOB(0)->text(), c.typed);
            EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Invalid Time"}) << c.typed;
        }
    }
}

TEST(HoroscopeFormBoxes, YearBoxesCorrectThemselvesAndRebuildTheYearList) {
    HoroscopeFormFixture f;
    HoroscopeForm& form = f.Form();
    // The box starts at 2030. 1900, letters and an empty text each put 2030 back, while 1901 is
    // kept as typed.
    for (auto [typed, kept] : {std::pair{"1900", "2030"}, {"ab", "2030"}, {"", "2030"}, {"1901", "1901"}}) {
        form.txtVFrom->setText(typed);
        form.txtVFrom_LostFocus();
        EXPECT_EQ(form.txtVFrom->text().toStdString(), kept) << typed;
    }
    form.txtVFrom->setText("2031");
    form.txtVFrom_LostFocus();
    EXPECT_EQ(form.cmbVYear->currentText(), "2031");

    form.txtVFrom->setText("2031");
    // "0" and an empty text are corrected, and "2" given twice leaves the same list. From 2031 the
    // list ends as 2031 and 2032.
    for (const char* years : {"0", "", "2", "2"}) {
        form.txtVYears->setText(years);
        form.txtVYears_LostFocus();
    }
    EXPECT_EQ(Items(form.cmbVYear), (std::vector<std::string>{"2031", "2032"}));
    form.txtVYears->setText("");
    form.txtVYears_LostFocus();
    // An emptied years box is set back to "1".
    EXPECT_EQ(form.txtVYears->text(), "1");
}

#include "platform/widgets/DBCombo.h"
#include "ActiveWindow.h"
#include "DbFixture.h"
#include "LineEditLook.h"
#include "platform/db/PlacesQueries.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

class ZoneAndPlaceBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        db = CreateDataFile(dir / "zvbData2.db", 2);
        india = AddZone(*db, "India", "82E30");
        nepal = AddZone(*db, "Nepal", "85E45");
        AddZone(*db, "Antarctica", "0E00"); // no places
        AddPlace(*db, india, "Delhi", "28N37", "77E13");
        AddPlace(*db, india, "Agra", "27N11", "78E01");
        AddPlace(*db, nepal, "Pokhara", "28N14", "83E59");
        AddPlace(*db, nepal, "Kathmandu", "27N42", "85E19");

        zones.SetDatabase(db);
        zones.SetRecordSource(ZoneListQuery());
        places.SetDatabase(db);
        places.SetRecordSource("Places");
        zoneBox.SetRowSource(&zones);
        zoneBox.SetListField("CountryDesc");
        zoneBox.SetBoundColumn("Country ID");
        placeBox.SetRowSource(&places);
        placeBox.SetListField("PlaceName");
        placeBox.SetBoundColumn("Place ID");
    }

    TempDir dir;
    std::shared_ptr<Database> db;
    std::int64_t india = 0, nepal = 0;
    DataControl zones, places;
    DBCombo zoneBox, placeBox;
};

TEST_F(ZoneAndPlaceBoxes, ATextSetDuringLoadFindsItsRowOnceTheRowsAreRead) {
    QSignalSpy changes(&zoneBox, &DBCombo::Change);
    {
        QSignalBlocker load(zoneBox);
        zoneBox.SetText("India [82E30]");
    }
    EXPECT_TRUE(zoneBox.BoundText().IsNull()); // nothing read yet
    zones.Refresh();
    places.Refresh();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(zoneBox.Text(), "India [82E30]");
    EXPECT_EQ(zoneBox.BoundText(), DbValue(static_cast<long long>(india)));
    ASSERT_EQ(zoneBox.count(), 3);
    EXPECT_EQ(zoneBox.itemText(2), "Nepal [85E45]"); // zones in name order
    EXPECT_EQ(placeBox.count(), 4);
}

TEST_F(ZoneAndPlaceBoxes, ChangeRunsForEveryNewTextButNotForTheSameText) {
    zones.Refresh();
    QSignalSpy changes(&zoneBox, &DBCombo::Change);
    QSignalSpy clicks(&zoneBox, &DBCombo::Click);
    struct Step {
        QString text;
        int changesAfter;
        DbValue bound;
    } steps[] = {
        {"Nepal [85E45]", 1, DbValue(static_cast<long long>(nepal))},
        {"Nepal [85E45]", 1, DbValue(static_cast<long long>(nepal))},
        {"Nepal", 2, DbValue()},         // matches no row: empty bound value
        {"nepal [85E45]", 3, DbValue()}, // list texts compare exactly
        {"India [82E30]", 4, DbValue(static_cast<long long>(india))},
    };
    for (const auto& s : steps) {
        zoneBox.SetText(s.text);
        EXPECT_EQ(changes.count(), s.changesAfter) << s.text.toStdString();
        EXPECT_EQ(zoneBox.BoundText(), s.bound) << s.text.toStdString();
    }

    // The user types: one change per keystroke.
    zoneBox.lineEdit()->clear();
    changes.clear();
    QTest::keyClicks(zoneBox.lineEdit(), "Ne");
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(clicks.count(), 0);

    // The user picks an entry from the list.
    changes.clear();
    zoneBox.setCurrentIndex(0);
    emit zoneBox.activated(0);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(zoneBox.Text(), "Antarctica [0E00]");
}

// Two places of a zone may share a name: the entry picked is the row bound.
TEST_F(ZoneAndPlaceBoxes, OfTwoEqualEntriesThePickedOneIsBound) {
    const auto second = AddPlace(*db, india, "Delhi", "30N00", "75E00");
    places.SetRecordSource(PlaceListQuery(DbValue(static_cast<long long>(india))));
    places.Refresh();
    ASSERT_EQ(placeBox.count(), 3); // Agra, Delhi, Delhi
    ASSERT_EQ(placeBox.itemText(1), placeBox.itemText(2));
    QSignalSpy changes(&placeBox, &DBCombo::Change);

    placeBox.setCurrentIndex(2); // the user picks the second Delhi
    emit placeBox.activated(2);
    EXPECT_EQ(placeBox.BoundText().Integer(), second);
    EXPECT_EQ(changes.count(), 1);
    placeBox.setCurrentIndex(1); // then the first: same text, another row
    EXPECT_NE(placeBox.BoundText().Integer(), second);
    EXPECT_EQ(changes.count(), 2);

    // A refill keeps the chosen row; a text set binds the first row showing it.
    placeBox.ChooseRow(2);
    EXPECT_EQ(changes.count(), 3);
    places.Refresh();
    EXPECT_EQ(placeBox.BoundText().Integer(), second);
    placeBox.SetText("Agra");
    placeBox.SetText("Delhi");
    EXPECT_NE(placeBox.BoundText().Integer(), second);
    EXPECT_TRUE(placeBox.ChooseBoundValue(DbValue(static_cast<long long>(second))));
    EXPECT_EQ(placeBox.BoundText().Integer(), second);
    EXPECT_FALSE(placeBox.ChooseBoundValue(DbValue(static_cast<long long>(9999))));
    EXPECT_EQ(placeBox.BoundText().Integer(), second);
    EXPECT_THROW(placeBox.ChooseRow(3), Error);

    // Picking the entry already bound changes nothing.
    changes.clear();
    placeBox.setCurrentIndex(2);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(ZoneAndPlaceBoxes, TheOpenListShowsLongNamesWholeAndStandsOnTheFirstMatch) {
    const char* longNames[] = {"Aurangābād, Bihar", "Aurangabad, Maharashtra", "Auroville"};
    for (const char* name : longNames)
        AddPlace(*db, india, name, "24N45", "84E22");
    places.Refresh();
    placeBox.resize(60, 24); // far narrower than the names
    placeBox.show();

    struct Case {
        const char* typed;
        int row; // of the list in table order: Delhi, Agra, Pokhara, Kathmandu, then the three
    } const cases[] = {{"aurang", 4}, {"Aurangabad", 5}, {"Aurangabad, Maharashtra", 5},
                       {"Auro", 6},   {"k", 3},          {"Zzz", -1}};
    for (const Case& c : cases) {
        placeBox.lineEdit()->setText(c.typed); // as the user types
        EXPECT_EQ(placeBox.FirstMatch(), c.row) << c.typed;
        placeBox.showPopup();
        QAbstractItemView* list = placeBox.view();
        if (c.row >= 0) {
            EXPECT_EQ(list->currentIndex().row(), c.row) << c.typed;
        }
        const int longest = list->fontMetrics().horizontalAdvance("Aurangabad, Maharashtra");
        EXPECT_GT(list->viewport()->width(), longest) << c.typed;
        placeBox.hidePopup();
        EXPECT_EQ(placeBox.Text(), c.typed); // opening the list changes nothing typed
    }
}

// A name longer than its box reads from its first letter however it came
// into the box; the cursor of a text being typed stays where the user left it
// while a menu or another window has the focus.
TEST_F(ZoneAndPlaceBoxes, ALongNameShowsFromItsFirstLetterHoweverItCameIntoTheBox) {
    const std::int64_t australia = AddZone(*db, "Australia (UTC+10:00)", "150E00");
    zones.Refresh();
    const QString name = "Australia (UTC+10:00) [150E00]";
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* box = new DBCombo(&window);
    box->SetRowSource(&zones);
    box->SetListField("CountryDesc");
    box->SetBoundColumn("Country ID");
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(name) / 2);
    auto* next = new QLineEdit(&window);
    layout->addWidget(box);
    layout->addWidget(next);
    ASSERT_TRUE(ShowActive(window));

    const struct Case {
        const char* how;
        std::function<void()> put;
    } cases[] = {
        {"set by the program", [&] { box->SetText(name); }},
        {"its row chosen", [&] { ASSERT_TRUE(box->ChooseBoundValue(DbValue(australia))); }},
        {"picked from the list",
         [&] {
             box->showPopup();
             box->view()->setCurrentIndex(box->model()->index(box->findText(name), 0));
             QTest::keyClick(box->view(), Qt::Key_Return);
         }},
        {"the rows read again",
         [&] {
             box->SetText(name);
             box->lineEdit()->setCursorPosition(0);
             zones.Refresh();
         }},
        {"typed, then Tab",
         [&] {
             box->setFocus(Qt::TabFocusReason);
             QTest::keyClicks(box->lineEdit(), name);
             QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        box->SetText("");
        ASSERT_TRUE(ShowActive(window));
        next->setFocus();
        Settle();
        c.put();
        Settle();
        ASSERT_EQ(box->Text(), name);
        ASSERT_FALSE(box->hasFocus());
        EXPECT_TRUE(ShowsItsStart(box->lineEdit())) << "cursor at " << box->lineEdit()->cursorPosition();
    }

    box->SetText("");
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box->lineEdit(), "Austr");
    QWidget elsewhere;
    ASSERT_TRUE(ShowActive(elsewhere));
    ASSERT_TRUE(ShowActive(window));
    EXPECT_EQ(box->lineEdit()->cursorPosition(), 5);
}

} // namespace

/*
 * Tests each zone-and-place panel of the horoscope form against the real places database. Choosing
 * a zone lists that zone's places and picks the first. The coordinates box always matches the
 * place in the place box. Partial or unknown zone texts empty the list silently, while a zone
 * without places, a stored value no chart can use, a missing table or a lock held by another
 * connection is told to the user. After the "*" button's places editor closes, the right place is
 * chosen. Tests change the database with SQL between steps and read expected coordinates back
 * through PlaceField.
 */
#include "HoroscopeFormFixture.h"
#include "PlacesInUse.h"

#include "platform/db/TableRecordset.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

// The exact message for a zone without places, with a CRLF and a leading space before its second
// sentence.
const std::string NoPlaces =
    "Places not available in the database for the chosen time zone at the moment.\r\n"
    " Kindly add a new place for this time zone manually.";

// Looks up a place by its id on the primary key of the session's places recordset, which moves
// that recordset's current row. It returns the field's text, or an empty string when no row
// matches, for example a deleted place.
std::string PlaceField(Session& s, const DbValue& id, const char* field) {
    auto& places = *s.Files->PlacesRecordset;
    places.Index("PrimaryKey");
    places.Seek("=", {id});
    return places.NoMatch() ? std::string() : places.Field(field).Text();
}

} // namespace

TEST(ZonePlacePanel, ChoosingAZoneListsItsPlacesAndTakesTheFirst) {
    HoroscopeFormFixture f;
    ZonePlacePanel& panel = *f.Form().Panel(0);
    // Both panels show the coordinates of the place they start on.
    EXPECT_EQ(f.Form().Panel(1)->txtLatLong->text(), "28N39 77E14");
    const QString delhiCoordinates = panel.txtLatLong->text();
    EXPECT_EQ(delhiCoordinates, "28N39 77E14");

    panel.cmbZones->SetText("Nepal [86E15]");
    EXPECT_EQ(f.s.Horoscope.Person(0).ZoneId, Value(NepalId));
    // Nepal has 44 places in the data files. Every row behind the list must carry Nepal's Country
    // ID, 178, so no place of India is left over.
    ASSERT_EQ(panel.cmbPlaces->count(), 44);
    for (int i = 0; i < panel.cmbPlaces->count(); ++i) {
        const auto& row = panel.Places.Recordset().Row(i);
        EXPECT_EQ(row[static_cast<std::size_t>(panel.Places.Recordset().FieldIndex("Country ID"))].Integer(),
                  NepalId);
    }
    // The first place of the zone is chosen, and the model's place id follows the place box's
    // bound id.
    EXPECT_EQ(panel.cmbPlaces->Text(), "Bāglung");
    EXPECT_EQ(f.s.Horoscope.Person(0).PlaceId.Text(), panel.cmbPlaces->BoundText().Text());
    // The coordinates are those of the zone's first place, not Delhi's.
    EXPECT_EQ(panel.txtLatLong->text().toStdString(),
              PlaceField(f.s, panel.cmbPlaces->BoundText(), "Latitude") + " " +
                  PlaceField(f.s, panel.cmbPlaces->BoundText(), "Longitude"));
    EXPECT_NE(panel.txtLatLong->text(), delhiCoordinates);
    EXPECT_TRUE(f.prompt.Messages.empty());
}

// The coordinates box speaks of the place in the place box and of no other,
// whichever road changed the choice; with no place chosen it is empty.
TEST(ZonePlacePanel, TheCoordinatesAreAlwaysThoseOfThePlaceInThePlaceBox) {
    using Road = std::function<void(Session&, ZonePlacePanel&)>;
    // Turns a database edit into a road. It replaces the panel's editor hook with one that runs
    // the edit and returns its result, then presses "*". The result is the id of an added place,
    // or a null value when nothing was added.
    const auto editorDoing = [](std::function<DbValue(Session&)> edit) {
        return [edit](Session&, ZonePlacePanel& panel) {
            panel.ShowPlacesEditor = [edit](Session& s, QWidget*) { return edit(s); };
            panel.cmdNewLatLong_Click();
        };
    };
    const struct {
        const char* road;
        Road take;
        // When placeChosen is false, the bound id must be null and the coordinates box empty.
        bool placeChosen = true;
    } cases[] = {
        {"another place picked from the list",
         [](Session&, ZonePlacePanel& panel) {
             panel.cmbPlaces->setCurrentIndex(7);
             // setCurrentIndex alone does not emit activated, so the test emits it by hand, as a
             // pick from the list would.
             emit panel.cmbPlaces->activated(7);
         }},
        {"another zone chosen",
         [](Session&, ZonePlacePanel& panel) { panel.cmbZones->SetText("Nepal [86E15]"); }},
        {"a zone being typed", [](Session&, ZonePlacePanel& panel) { panel.cmbZones->SetText("Nep"); },
         false},
        {"a zone without places chosen",
         [](Session& s, ZonePlacePanel& panel) {
             // A zone numbered 900 with no places is added. The first ZoneLists hook is called
             // before its text is set in the zone box.
             s.Files->PlacesDatabase->Execute(
                 "INSERT INTO Countries (\"Country ID\", Country, Zone) VALUES (900, 'Empty Isle', '10E00')");
             s.Hooks.ZoneLists.begin()->second();
             panel.cmbZones->SetText("Empty Isle [10E00]");
         },
         false},
        {"a place name typed", [](Session&, ZonePlacePanel& panel) { panel.cmbPlaces->SetText("Mathura"); }},
        {"a place name half typed",
         [](Session&, ZonePlacePanel& panel) { panel.cmbPlaces->SetText("Mathur"); }, false},
        {"the places editor closed after deleting the place", editorDoing([](Session& s) {
             // The deleted place is Agra, the one chosen. The editor returns a null value because
             // it added nothing.
             s.Files->PlacesDatabase->Execute("DELETE FROM Places WHERE PlaceName = 'Agra'");
             return DbValue();
         })},
        {"the places editor closed after adding a place", editorDoing([](Session& s) {
             s.Files->PlacesDatabase->Execute(
                 "INSERT INTO Places (\"Country ID\", Latitude, Longitude, PlaceName)"
                 " VALUES (?, '12N34', '76E54', 'Aaa New')",
                 {DbValue(IndiaId)});
             // The new place lies in India, the zone shown, and its new row id is returned as the
             // editor's result.
             return DbValue(static_cast<long long>(s.Files->PlacesDatabase->LastInsertRowid()));
         })},
        {"the place's coordinates changed in a places window",
         [](Session& s, ZonePlacePanel&) {
             s.Files->PlacesDatabase->Execute(
                 "UPDATE Places SET Latitude = '27N12' WHERE PlaceName = 'Agra'");
             // Agra's latitude is changed behind the panel, then the first ZoneLists hook runs.
             // The coordinates must show the new value read back from the table.
             s.Hooks.ZoneLists.begin()->second();
         }},
        {"the place's zone deleted in a places window",
         [](Session& s, ZonePlacePanel&) {
             s.Files->PlacesDatabase->Execute("DELETE FROM Countries WHERE \"Country ID\" = ?",
                                              {DbValue(IndiaId)});
             // Deleting India's zone row leaves the zone box with no zone, so no place may stay
             // chosen.
             s.Hooks.ZoneLists.begin()->second();
         },
         false},
    };
    // Each road starts from a fresh fixture on Agra. The expected text is built from the table for
    // whatever id is bound afterwards, or is empty when none is bound.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        HoroscopeFormFixture f;
        ZonePlacePanel& panel = *f.Form().Panel(0);
        // Agra, picked from the list, shows its coordinates.
        const int agra = panel.cmbPlaces->findText("Agra");
        ASSERT_GE(agra, 0);
        panel.cmbPlaces->setCurrentIndex(agra);
        emit panel.cmbPlaces->activated(agra);
        const QString agraCoordinates = panel.txtLatLong->text();
        ASSERT_FALSE(agraCoordinates.isEmpty());

        c.take(f.s, panel);
        const DbValue place = panel.cmbPlaces->BoundText();
        EXPECT_EQ(!place.IsNull(), c.placeChosen) << panel.cmbPlaces->Text().toStdString();
        const std::string shown =
            place.IsNull() ? std::string()
                           : PlaceField(f.s, place, "Latitude") + " " + PlaceField(f.s, place, "Longitude");
        EXPECT_EQ(panel.txtLatLong->text().toStdString(), shown) << panel.cmbPlaces->Text().toStdString();
    }
}

TEST(ZonePlacePanel, AZoneWithoutPlacesSaysSoAndATextOfNoZoneSaysNothing) {
    HoroscopeFormFixture f;
    // The empty zone is added before the form is first touched, so the zone box lists it from the
    // start.
    f.s.Files->PlacesDatabase->Execute(
        "INSERT INTO Countries (\"Country ID\", Country, Zone) VALUES (900, 'Empty Isle', '10E00')");
    HoroscopeForm& form = f.Form();
    ZonePlacePanel& panel = *form.Panel(0);

    panel.cmbZones->SetText("Empty Isle [10E00]");
    // Exactly one message for the empty zone, an empty list and no place id.
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{NoPlaces});
    EXPECT_EQ(panel.cmbPlaces->count(), 0);
    EXPECT_TRUE(f.s.Horoscope.Person(0).PlaceId.IsEmpty());

    // Texts on the way to a zone, as typed, empty the list quietly.
    f.prompt.Messages.clear();
    panel.cmbZones->SetText("India [82E30]");
    ASSERT_GT(panel.cmbPlaces->count(), 0);
    // "Ind" is only a prefix of India: the list empties and the zone id clears, without any
    // message.
    panel.cmbZones->SetText("Ind");
    EXPECT_EQ(panel.cmbPlaces->count(), 0);
    EXPECT_TRUE(f.s.Horoscope.Person(0).ZoneId.IsEmpty());
    EXPECT_TRUE(f.prompt.Messages.empty());
}

TEST(ZonePlacePanel, ClickingAPlaceWithoutARowKeepsTheCoordinatesSilently) {
    HoroscopeFormFixture f;
    ZonePlacePanel& panel = *f.Form().Panel(0);
    // The first click binds Delhi. Delhi's row is then deleted, so the second click finds no row
    // and must leave "kept" in place without a message.
    panel.cmbPlaces_Click();
    f.s.Files->PlacesDatabase->Execute("DELETE FROM Places WHERE \"Place ID\" = ?", {DbValue(DelhiId)});
    panel.txtLatLong->setText("kept");
    panel.cmbPlaces_Click();
    EXPECT_EQ(panel.txtLatLong->text(), "kept");
    EXPECT_TRUE(f.prompt.Messages.empty());
}

// A table the panel reads from that is gone is named to the user, not passed over.
TEST(ZonePlacePanel, ADatabaseErrorIsToldWhenAZoneOrAPlaceIsChosen) {
    const struct {
        const char* table;
        bool chooseZone;
    } cases[] = {{"Places", false}, {"Countries", true}};
    for (const auto& c : cases) {
        HoroscopeFormFixture f;
        ZonePlacePanel& panel = *f.Form().Panel(0);
        panel.cmbPlaces_Click();
        // After a first click succeeds, the table the step needs is renamed away: Places for a
        // place click, Countries for a zone choice. The first message must name that table.
        f.s.Files->PlacesDatabase->Execute(std::string("ALTER TABLE ") + c.table + " RENAME TO Gone");
        panel.txtLatLong->setText("kept");
        f.prompt.Messages.clear();
        if (c.chooseZone)
            panel.cmbZones->SetText("Nepal [86E15]");
        else
            panel.cmbPlaces_Click();
        ASSERT_FALSE(f.prompt.Messages.empty()) << c.table;
        EXPECT_NE(f.prompt.Messages[0].find(c.table), std::string::npos) << f.prompt.Messages[0];
        if (!c.chooseZone) {
            EXPECT_EQ(panel.txtLatLong->text(), "kept");
        }
    }
}

TEST(ZonePlacePanel, AfterTheStarButtonTheChosenOrTheAddedPlaceStaysChosen) {
    HoroscopeFormFixture f;
    HoroscopeForm& form = f.Form();
    ZonePlacePanel& panel = *form.Panel(0);
    panel.cmbZones->SetText("Nepal [86E15]");
    // Row 1 is chosen on purpose. A reload that fell back to the first place would then show up as
    // a different name and id.
    panel.cmbPlaces->ChooseRow(1); // not the zone's first place
    const QString banepaName = panel.cmbPlaces->Text();
    const DbValue banepa = panel.cmbPlaces->BoundText();
    ASSERT_FALSE(banepa.IsNull());
    const QString banepaCoordinates = QString::fromStdString(PlaceField(f.s, banepa, "Latitude") + " " +
                                                             PlaceField(f.s, banepa, "Longitude"));

    int opened = 0;
    std::function<DbValue(Session&)> edit = [](Session&) { return DbValue(); };
    panel.ShowPlacesEditor = [&](Session& s, QWidget*) {
        ++opened;
        // The editor opens on the chosen zone.
        EXPECT_EQ(s.Files->CountriesRecordset->Field("Country ID").Integer(), NepalId);
        return edit(s);
    };

    // Closed untouched: the chosen place stays, with its own coordinates.
    panel.txtLatLong->setText("28N39 77E14");
    panel.cmdNewLatLong_Click();
    EXPECT_EQ(panel.cmbPlaces->Text(), banepaName);
    EXPECT_EQ(panel.cmbPlaces->BoundText(), banepa);
    EXPECT_EQ(panel.txtLatLong->text(), banepaCoordinates);
    EXPECT_EQ(f.s.Horoscope.Person(0).PlaceId.Text(), banepa.Text());

    // A place added there is the one chosen.
    edit = [](Session& s) {
        s.Files->PlacesDatabase->Execute("INSERT INTO Places (\"Country ID\", Latitude, Longitude, PlaceName)"
                                         " VALUES (?, '27N00', '85E00', 'Aaa Village')",
                                         {DbValue(NepalId)});
        return DbValue(static_cast<long long>(s.Files->PlacesDatabase->LastInsertRowid()));
    };
    panel.cmdNewLatLong_Click();
    // Nepal's 44 places plus the one added make 45, and the added place is chosen with its
    // coordinates.
    EXPECT_EQ(panel.cmbPlaces->count(), 45);
    EXPECT_EQ(panel.cmbPlaces->Text(), "Aaa Village");
    EXPECT_EQ(panel.txtLatLong->text(), "27N00 85E00");

    // The chosen place deleted there: the zone's first place.
    edit = [](Session& s) {
        s.Files->PlacesDatabase->Execute("DELETE FROM Places WHERE PlaceName = 'Aaa Village'");
        return DbValue();
    };
    panel.cmdNewLatLong_Click();
    // With the chosen place deleted, the list is back to 44 and the first row behind it is bound,
    // with that row's coordinates.
    EXPECT_EQ(panel.cmbPlaces->count(), 44);
    const DbValue first = panel.Places.Recordset().Field("Place ID");
    EXPECT_EQ(panel.cmbPlaces->BoundText(), first);
    EXPECT_EQ(panel.txtLatLong->text().toStdString(),
              PlaceField(f.s, first, "Latitude") + " " + PlaceField(f.s, first, "Longitude"));
    EXPECT_EQ(opened, 3);

    // Without a zone the editor would have no zone to show.
    panel.cmbZones->SetText("Nowhere");
    f.prompt.Messages.clear();
    panel.cmdNewLatLong_Click();
    // With no zone the editor is not opened, so the count stays at three, and one message asks for
    // a zone.
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Choose a time zone first."});
}

TEST(ZonePlacePanel, TwoPlacesOfOneNameEachGiveTheirOwnCoordinates) {
    HoroscopeFormFixture f;
    ZonePlacePanel& panel = *f.Form().Panel(0);
    panel.cmbZones->SetText("Nepal [86E15]");
    const QString name = panel.cmbPlaces->itemText(1);
    // A second Nepal place takes the name of the list's item 1.
    f.s.Files->PlacesDatabase->Execute("INSERT INTO Places (\"Country ID\", Latitude, Longitude, PlaceName)"
                                       " VALUES (?, '19N53', '75E20', ?)",
                                       {DbValue(NepalId), DbValue(name.toStdString())});
    const auto second = f.s.Files->PlacesDatabase->LastInsertRowid();
    // Switching to India and back reloads Nepal's list with the duplicate in it.
    panel.cmbZones->SetText("India [82E30]");
    panel.cmbZones->SetText("Nepal [86E15]");
    // The user picks the second of the two entries.
    const int row = 2;
    ASSERT_EQ(panel.cmbPlaces->itemText(row - 1), name);
    ASSERT_EQ(panel.cmbPlaces->itemText(row), name);
    panel.cmbPlaces->setCurrentIndex(row);
    emit panel.cmbPlaces->activated(row);
    // The second entry binds the new row's id, not the first id found for the name, and shows the
    // new row's coordinates.
    EXPECT_EQ(panel.cmbPlaces->BoundText().Integer(), second);
    EXPECT_EQ(panel.txtLatLong->text(), "19N53 75E20");
    EXPECT_EQ(f.s.Horoscope.Person(0).PlaceId.Text(), std::to_string(second));

    // The first of them, picked after the second, is bound in turn.
    panel.cmbPlaces->setCurrentIndex(row - 1);
    emit panel.cmbPlaces->activated(row - 1);
    // Picking the first entry afterwards binds a different id and shows other coordinates, so
    // binding follows the row and not the name.
    EXPECT_NE(panel.cmbPlaces->BoundText().Integer(), second);
    EXPECT_NE(panel.txtLatLong->text(), "19N53 75E20");
    EXPECT_EQ(f.s.Horoscope.Person(0).PlaceId.Text(), panel.cmbPlaces->BoundText().Text());
}

TEST(ZonePlacePanel, StoredCoordinatesThatNoChartCanUseAreReportedWhenChosen) {
    HoroscopeFormFixture f;
    // A Nepal place with the stored latitude "99N75" is added, and it comes first in Nepal's list.
    f.s.Files->PlacesDatabase->Execute("INSERT INTO Places (\"Country ID\", Latitude, Longitude, PlaceName)"
                                       " VALUES (?, '99N75', '85E19', 'Aaa Broken')",
                                       {DbValue(NepalId)});
    ZonePlacePanel& panel = *f.Form().Panel(0);
    f.prompt.Messages.clear();
    panel.cmbZones->SetText("Nepal [86E15]");
    // Choosing the zone alone gives no message, even though the first place is the broken one.
    EXPECT_TRUE(f.prompt.Messages.empty());
    ASSERT_EQ(panel.cmbPlaces->Text(), "Aaa Broken");
    panel.cmbPlaces_Click();
    // The click gives one message naming the place and its latitude, and the stored text is still
    // shown.
    ASSERT_EQ(f.prompt.Messages.size(), 1u);
    EXPECT_NE(f.prompt.Messages[0].find("The place Aaa Broken has the latitude \"99N75\""), std::string::npos)
        << f.prompt.Messages[0];
    EXPECT_EQ(panel.txtLatLong->text(), "99N75 85E19");

    f.s.Files->PlacesDatabase->Execute("UPDATE Countries SET Zone = '999W99' WHERE \"Country ID\" = ?",
                                       {DbValue(NepalId)});
    // The zone list is refreshed so the zone box offers Nepal with its changed meridian. Choosing
    // it then gives one message naming the zone and the meridian.
    f.Form().Zones.Refresh();
    f.prompt.Messages.clear();
    panel.cmbZones->SetText("Nepal [999W99]");
    ASSERT_EQ(f.prompt.Messages.size(), 1u);
    EXPECT_NE(f.prompt.Messages[0].find("The time zone Nepal has the meridian \"999W99\""), std::string::npos)
        << f.prompt.Messages[0];
}

// Another program's lock met by the zone box, the place list or the "*"
// button is told in the opening's words, once. The place box never offers a
// place of another zone than the one in the zone box, and the same choice
// made again does all of it.
TEST(ZonePlacePanel, AnotherProgramsLockLeavesNoPlaceOfAnotherZoneAndTheSameChoiceAgainDoesAll) {
    enum class After { ZoneWithoutPlaces, AsBefore };
    const struct {
        const char* road;
        // The user's work, during which another program takes the file.
        std::function<void(ZonePlacePanel&, Database& holder)> work;
        After after;
        std::function<void(ZonePlacePanel&)> again;
        std::string zoneAfter, placeAgain;
    } roads[] = {
        {"a zone typed, chosen again from the list",
         [](ZonePlacePanel& panel, Database& holder) {
             // A second connection takes an exclusive lock on the file before the zone is typed.
             // The panel's reads then fail once the busy timeout runs out.
             holder.ExecuteScript("BEGIN EXCLUSIVE");
             panel.cmbZones->SetText("Nepal [86E15]");
         },
         After::ZoneWithoutPlaces, [](ZonePlacePanel& panel) { emit panel.cmbZones->Click(); },
         "Nepal [86E15]", "Bāglung"},
        {"a zone typed, Enter pressed again",
         [](ZonePlacePanel& panel, Database& holder) {
             holder.ExecuteScript("BEGIN EXCLUSIVE");
             panel.cmbZones->SetText("Nepal [86E15]");
         },
         After::ZoneWithoutPlaces,
         [](ZonePlacePanel& panel) { QTest::keyClick(panel.cmbZones, Qt::Key_Return); }, "Nepal [86E15]",
         "Bāglung"},
        {"a zone typed, the place list opened",
         [](ZonePlacePanel& panel, Database& holder) {
             holder.ExecuteScript("BEGIN EXCLUSIVE");
             panel.cmbZones->SetText("Nepal [86E15]");
         },
         After::ZoneWithoutPlaces,
         [](ZonePlacePanel& panel) {
             panel.cmbPlaces->showPopup();
             panel.cmbPlaces->hidePopup();
         },
         "Nepal [86E15]", "Bāglung"},
        {"the places editor closed while the file is held",
         [](ZonePlacePanel& panel, Database& holder) {
             panel.ShowPlacesEditor = [&holder](Session& s, QWidget*) {
                 s.Files->PlacesDatabase->Execute("INSERT INTO Places (\"Country ID\", Latitude, Longitude, "
                                                  "PlaceName) VALUES (?, '12N34', '76E54', 'Aaa New')",
                                                  {DbValue(IndiaId)});
                 holder.ExecuteScript("BEGIN EXCLUSIVE");
                 return DbValue(static_cast<long long>(s.Files->PlacesDatabase->LastInsertRowid()));
             };
             // This editor adds a place and then takes the lock before returning, so the reload
             // after it closes meets the lock.
             panel.cmdNewLatLong->click();
         },
         After::AsBefore,
         [](ZonePlacePanel& panel) {
             panel.ShowPlacesEditor = [](Session&, QWidget*) { return DbValue(); };
             panel.cmdNewLatLong->click();
         },
         "India [82E30]", "Agra"},
        {"a place clicked",
         [](ZonePlacePanel& panel, Database& holder) {
             holder.ExecuteScript("BEGIN EXCLUSIVE");
             emit panel.cmbPlaces->Click();
         },
         After::AsBefore, [](ZonePlacePanel& panel) { emit panel.cmbPlaces->Click(); }, "India [82E30]",
         "Agra"},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        HoroscopeFormFixture f;
        ZonePlacePanel& panel = *f.Form().Panel(0);
        Database& db = *f.s.Files->PlacesDatabase;
        // A 100 ms busy timeout keeps each blocked read short.
        db.BusyTimeout(100); // how long is the database test's matter
        // holder is a second connection to the same file, standing for another program.
        auto holder = Database::Open(db.Path());
        const int agra = panel.cmbPlaces->findText("Agra");
        ASSERT_GE(agra, 0);
        panel.cmbPlaces->ChooseRow(agra);
        const QString agraCoordinates = panel.txtLatLong->text();
        const int indiaPlaces = panel.cmbPlaces->count();
        ASSERT_FALSE(agraCoordinates.isEmpty());

        r.work(panel, *holder); // takes the lock at its moment
        // The lock is released before the checks, so the recovery step below can read again.
        holder->ExecuteScript("ROLLBACK");
        // Exactly one message, the text PlacesInUse gives for this file's path. It is also the
        // only one recorded in AfterInput.
        const std::vector<std::string> inUse = {PlacesInUse(db.Path())};
        EXPECT_EQ(f.prompt.Messages, inUse);
        EXPECT_EQ(f.prompt.AfterInput, inUse) << "letters typed meanwhile would be lost";
        EXPECT_EQ(panel.cmbZones->Text().toStdString(), r.zoneAfter);
        // On the zone roads the typed zone stays, but the place list, place text and coordinates
        // are empty, and PlacesCurrent is false. On the other roads India's list and Agra stay as
        // they were.
        if (r.after == After::ZoneWithoutPlaces) {
            EXPECT_EQ(panel.cmbPlaces->count(), 0);
            EXPECT_EQ(panel.cmbPlaces->Text(), "");
            EXPECT_EQ(panel.txtLatLong->text(), "");
            EXPECT_FALSE(panel.PlacesCurrent());
        } else {
            EXPECT_EQ(panel.cmbPlaces->count(), indiaPlaces);
            EXPECT_EQ(panel.cmbPlaces->Text(), "Agra");
            EXPECT_EQ(panel.txtLatLong->text(), agraCoordinates);
        }

        f.prompt.Messages.clear();
        // Doing the same choice again must succeed silently, leave PlacesCurrent true, and land on
        // Bāglung for Nepal or Agra for India, with matching coordinates.
        r.again(panel);
        EXPECT_TRUE(f.prompt.Messages.empty()) << f.prompt.Messages.front();
        EXPECT_TRUE(panel.PlacesCurrent());
        EXPECT_EQ(panel.cmbZones->Text().toStdString(), r.zoneAfter);
        EXPECT_EQ(panel.cmbPlaces->Text().toStdString(), r.placeAgain);
        EXPECT_EQ(panel.txtLatLong->text().toStdString(),
                  PlaceField(f.s, panel.cmbPlaces->BoundText(), "Latitude") + " " +
                      PlaceField(f.s, panel.cmbPlaces->BoundText(), "Longitude"));
        // Every row behind the place list must carry the zone box's bound id, so no place of
        // another zone is left offered.
        const int zoneColumn = panel.Places.Recordset().FieldIndex("Country ID");
        for (long i = 0; i < panel.Places.Recordset().RecordCount(); ++i)
            EXPECT_EQ(panel.Places.Recordset().Row(i)[static_cast<std::size_t>(zoneColumn)],
                      panel.cmbZones->BoundText());
    }
}

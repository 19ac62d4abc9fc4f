/*
 * Exercises TableRecordset, a cursor over one table that is opened by name, optionally ordered by
 * a named index, and then moved with Seek, the Move calls, FindFirst and Bookmark. Rows are
 * written through the AddNew or Edit, SetField, Update cycle. The PlacesFile fixture puts three
 * India rows named Aurangabad in differing case, two of them alike in every field, plus one place
 * with no zone. Against these rows the tests check the order of equal and null keys. A failed seek
 * or find, the two ends of the table and a Delete each leave no current row, and reading or
 * writing then throws DatabaseError. The last test uses a Dictionary table to show that sought
 * text keys ignore case and trailing blanks.
 */
#include "DbFixture.h"
#include "platform/db/TableRecordset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

// Three zones; India has places with equal keys (same zone and name, differing
// case), and one place belongs to no zone.
class PlacesFile : public ::testing::Test {
protected:
    void SetUp() override {
        db = CreateDataFile(dir / "zvbData2.db", 2);
        india = AddZone(*db, "India", "82E30");
        nepal = AddZone(*db, "Nepal", "85E45");
        usa = AddZone(*db, "USA East", "75W00");
        // The row id that AddPlace returns serves later as a bookmark, since Bookmark values are
        // these row ids.
        delhi = AddPlace(*db, india, "Delhi", "28N37", "77E13");
        AddPlace(*db, india, "Aurangabad", "19N53", "75E20");
        AddPlace(*db, nepal, "Pokhara", "28N14", "83E59");
        AddPlace(*db, india, "agra", "27N11", "78E01");
        AddPlace(*db, india, "AURANGABAD", "24N45", "84E22");
        AddPlace(*db, nepal, "Kathmandu", "27N42", "85E19");
        AddPlace(*db, india, "Aurangabad", "19N53", "75E20");
        // Inserted without a Country ID, this row has a null zone and sorts before every zone on
        // the Place index.
        db->Execute(
            "INSERT INTO Places (\"PlaceName\", \"Latitude\", \"Longitude\") VALUES ('Nowhere', '0N', '0E')");
    }

    // Reads the current row's name and throws when there is no current row.
    std::string Name(TableRecordset& rs) { return rs.Field("PlaceName").Text(); }

    TempDir dir;
    std::shared_ptr<Database> db;
    std::int64_t india = 0, nepal = 0, usa = 0, delhi = 0;
};

TEST_F(PlacesFile, SeekOnThePlaceIndexFindsTheFirstRowAtOrAfterZoneAndName) {
    auto places = db->OpenRecordset("Places");
    places->Index("Place");
    struct Case {
        std::int64_t zone;
        std::string text;
        bool found;
        std::int64_t foundZone;
        std::string name;
    } cases[] = {
        {india, "", true, india, "agra"},
        {india, "b", true, india, "Delhi"},
        {india, "DELHI", true, india, "Delhi"},
        {india, "delhi   ", true, india, "Delhi"},
        // Past the zone's last name the seek lands on the next zone: the caller's "not found".
        {india, "Zz", true, nepal, "Kathmandu"},
        {nepal, "Q", false, 0, ""},
        {usa, "", false, 0, ""},
    };
    for (const auto& c : cases) {
        // The key has one value per column of the two-column Place index: zone id first, then
        // name.
        places->Seek(">=", {DbValue(static_cast<long long>(c.zone)), c.text});
        ASSERT_EQ(!places->NoMatch(), c.found) << c.zone << " " << c.text;
        if (!c.found) continue;
        EXPECT_EQ(places->Field("Country ID").Integer(), c.foundZone) << c.text;
        EXPECT_EQ(Name(*places), c.name) << c.text;
    }
}

TEST_F(PlacesFile, MovesVisitEveryRowOnceInIndexOrderEvenWithEqualKeys) {
    auto places = db->OpenRecordset("Places");
    places->Index("Place");
    std::vector<std::int64_t> forward;
    for (places->MoveFirst(); !places->Eof(); places->MoveNext())
        forward.push_back(places->Bookmark());
    // The walk visits as many bookmarks as RecordCount reports (eight), and the set check proves
    // none was visited twice.
    ASSERT_EQ(static_cast<long>(forward.size()), places->RecordCount());
    EXPECT_EQ(std::set<std::int64_t>(forward.begin(), forward.end()).size(), forward.size());

    // The place without a zone sorts first; then zone by zone in name order,
    // equal keys by their row id.
    std::vector<std::string> names;
    for (auto id : forward) {
        places->Bookmark(id);
        names.push_back(Name(*places));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Nowhere", "agra", "Aurangabad", "AURANGABAD", "Aurangabad",
                                               "Delhi", "Kathmandu", "Pokhara"}));
    // The three Aurangabad rows, equal when case is ignored, were inserted second, fifth and
    // seventh, and they come in that row-id order.
    EXPECT_LT(forward[2], forward[3]);
    EXPECT_LT(forward[3], forward[4]);

    std::vector<std::int64_t> backward;
    // Walking back from the last row and reversing must give the forward order, so MovePrevious
    // retraces MoveNext exactly, even among equal keys.
    for (places->MoveLast(); !places->Bof(); places->MovePrevious())
        backward.push_back(places->Bookmark());
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, forward);
}

TEST_F(PlacesFile, WithoutAnIndexMovesFollowTableOrder) {
    auto places = db->OpenRecordset("Places");
    // With no index the order is insertion order, so MoveLast reaches the row inserted last.
    EXPECT_EQ(Name(*places), "Delhi"); // opened on the first row
    places->MoveNext();
    EXPECT_EQ(Name(*places), "Aurangabad");
    places->MoveLast();
    EXPECT_EQ(Name(*places), "Nowhere");
}

TEST_F(PlacesFile, FindFirstComparesTextsExactlyFromTheFirstRowInIndexOrder) {
    auto places = db->OpenRecordset("Places");
    places->Index("Place");
    // Starting from the last row shows that FindFirst searches from the first row in index order,
    // not from the current one.
    places->MoveLast();
    // An exact comparison finds only the upper-case row, at 24N45, of the three Aurangabads.
    ASSERT_TRUE(places->FindFirst({{"PlaceName", "AURANGABAD"}}));
    EXPECT_EQ(places->Field("Latitude").Text(), "24N45");
    // Both fields must match; the row ids 2 and 7 both do, and FindFirst stops at the earlier one
    // in index order.
    ASSERT_TRUE(places->FindFirst({{"PlaceName", "Aurangabad"}, {"Latitude", "19N53"}}));
    const auto first = places->Bookmark();
    places->MoveNext();
    EXPECT_EQ(Name(*places), "AURANGABAD"); // the first of the two equal rows was found
    places->MoveNext();
    EXPECT_EQ(Name(*places), "Aurangabad");
    EXPECT_LT(first, places->Bookmark());

    // An empty field reads as the empty text; numbers compare as their texts.
    ASSERT_TRUE(places->FindFirst({{"Country ID", ""}}));
    EXPECT_EQ(Name(*places), "Nowhere");
    ASSERT_TRUE(places->FindFirst({{"Country ID", std::to_string(nepal)}}));
    EXPECT_EQ(Name(*places), "Kathmandu");

    // Unlike Seek, FindFirst does not ignore case, so "delhi" finds nothing, leaves NoMatch set
    // and leaves no current row.
    EXPECT_FALSE(places->FindFirst({{"PlaceName", "delhi"}}));
    EXPECT_TRUE(places->NoMatch());
    EXPECT_THROW(places->Field("PlaceName"), DatabaseError);
    // A column the table lacks throws rather than matching nothing.
    EXPECT_THROW(places->FindFirst({{"Nonesuch", "x"}}), DatabaseError);
}

TEST_F(PlacesFile, EndsOfTheTableSetTheFlagsAndLeaveNoRowToRead) {
    auto countries = db->OpenRecordset("Countries");
    countries->Index("Country");
    countries->MoveLast();
    // Stepping past the last row sets only Eof; a second step past Eof throws, while MovePrevious
    // returns to the last row.
    countries->MoveNext();
    EXPECT_TRUE(countries->Eof());
    EXPECT_FALSE(countries->Bof());
    EXPECT_THROW(countries->Field("Country"), DatabaseError);
    EXPECT_THROW(countries->MoveNext(), DatabaseError);
    countries->MovePrevious();
    EXPECT_EQ(countries->Field("Country").Text(), "USA East");

    countries->MoveFirst();
    // The mirror case at the start: MovePrevious from the first row sets Bof, and MoveNext comes
    // back to India.
    countries->MovePrevious();
    EXPECT_TRUE(countries->Bof());
    EXPECT_THROW(countries->Field(1), DatabaseError);
    countries->MoveNext();
    EXPECT_EQ(countries->Field(1).Text(), "India");

    // The rows are deleted by another statement; on the now empty table MoveFirst sets Bof and Eof
    // together.
    db->Execute("DELETE FROM Countries");
    countries->MoveFirst();
    EXPECT_TRUE(countries->Bof() && countries->Eof());
}

TEST_F(PlacesFile, SeekWithoutMatchLeavesNoCurrentRowToReadOrWrite) {
    auto countries = db->OpenRecordset("Countries");
    countries->Index("PrimaryKey");
    countries->Seek("=", {DbValue(static_cast<long long>(india))});
    ASSERT_FALSE(countries->NoMatch());
    // 999 matches no zone id, so the failed seek leaves no current row, and every read, write or
    // move then throws.
    countries->Seek("=", {999});
    ASSERT_TRUE(countries->NoMatch());

    EXPECT_THROW(countries->Field("Country"), DatabaseError);
    EXPECT_THROW(countries->Bookmark(), DatabaseError);
    EXPECT_THROW(countries->Edit(), DatabaseError);
    EXPECT_THROW(countries->Delete(), DatabaseError);
    EXPECT_THROW(countries->MoveNext(), DatabaseError);
    // Reading all zones in rowid order shows that the refused Edit and Delete changed nothing.
    EXPECT_EQ(
        db->OpenQuery("SELECT group_concat(Country || Zone) FROM (SELECT * FROM Countries ORDER BY rowid)")
            .Field(0)
            .Text(),
        "India82E30,Nepal85E45,USA East75W00");

    // An empty key (nothing chosen) equals no row.
    countries->Seek("=", {DbValue()});
    EXPECT_TRUE(countries->NoMatch());
}

TEST_F(PlacesFile, IndexNamesCompareWithoutCaseAndUnknownOnesFail) {
    auto countries = db->OpenRecordset("Countries");
    // The index name matches without regard to case, and IndexColumns lists the columns it orders
    // by.
    countries->Index("primarykey");
    EXPECT_EQ(countries->IndexColumns(), (std::vector<std::string>{"Country ID"}));
    countries->Index("COUNTRY ID");
    countries->Seek("=", {DbValue(static_cast<long long>(nepal))});
    EXPECT_EQ(countries->Field("Country").Text(), "Nepal");

    try {
        // The Place index belongs to Places, so the Countries recordset refuses it, with a message
        // that names the table and the quoted index.
        countries->Index("Place");
        FAIL() << "an index of another table was accepted";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("Countries"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("\"Place\""), std::string::npos);
    }
    auto places = db->OpenRecordset("Places");
    // A seek needs an index first, at most as many key values as the index has columns (two for
    // Place), and a known comparison operator.
    EXPECT_THROW(places->Seek("=", {1}), DatabaseError); // no index set
    places->Index("Place");
    EXPECT_THROW(places->Seek("=", {1, "a", "b"}), DatabaseError);
    EXPECT_THROW(places->Seek("~", {1}), DatabaseError);
    EXPECT_THROW(db->OpenRecordset("Nope"), DatabaseError);
}

TEST_F(PlacesFile, NewRowsGetTheirIdOnUpdateAndBecomeLastModified) {
    auto countries = db->OpenRecordset("Countries");
    countries->Index("Country");
    // The lower-case "india" finds the India row, whose bookmark is kept to show that Update does
    // not move the cursor.
    countries->Seek("=", {"india"});
    auto before = countries->Bookmark();

    // The last id is not reused after its row is deleted: files store ids.
    db->Execute("DELETE FROM Countries WHERE \"Country ID\" = ?", {DbValue(static_cast<long long>(usa))});
    // AddNew starts a pending row; positions 1 and 2 are Country and Zone, and Country ID is
    // assigned only when Update writes the row.
    countries->AddNew();
    countries->SetField(1, "Sri Lanka");
    countries->SetField(2, "80E00");
    EXPECT_EQ(countries->Field(1).Text(), "Sri Lanka"); // the pending row reads back
    countries->Update();

    // After Update the cursor is still on India; the new row can be reached only through
    // LastModified.
    EXPECT_EQ(countries->Bookmark(), before); // the current row stays where it was
    EXPECT_EQ(countries->Field("Country").Text(), "India");
    countries->Bookmark(countries->LastModified());
    // USA East held the largest id before it was deleted, so a new id greater than it proves that
    // id was not reused.
    EXPECT_GT(countries->Field("Country ID").Integer(), usa);
    EXPECT_EQ(countries->Field("Zone").Text(), "80E00");
}

TEST_F(PlacesFile, FieldsAreWrittenAndReadByPosition) {
    auto places = db->OpenRecordset("Places");
    places->AddNew();
    // A double 2.0 written into Country ID reads back as the integer 2.
    places->SetField(1, DbValue::FromValue(Value(2.0)));
    places->SetField(7, "Bhaktapur");
    places->SetField(6, "85E25");
    places->SetField(5, "27N40");
    places->Update();
    places->Bookmark(places->LastModified());
    EXPECT_EQ(places->Field("Country ID"), DbValue(2));
    EXPECT_EQ(places->Field("PlaceName").Text(), "Bhaktapur");
    EXPECT_EQ(places->Field("Longitude").Text(), "85E25");
    EXPECT_EQ(places->Field("Latitude").Text(), "27N40");
    EXPECT_EQ(places->FieldName(7), "PlaceName");
    // Places has eight fields, at positions 0 to 7, so position 8 throws, as does an unknown name.
    EXPECT_THROW(places->Field(8), DatabaseError);
    EXPECT_THROW(places->Field("Altitude"), DatabaseError);
}

TEST_F(PlacesFile, EditChangesOnlyTheCurrentRowWhichStaysCurrentUnderItsNewKey) {
    auto places = db->OpenRecordset("Places");
    auto other = db->OpenRecordset("Places");
    places->Index("Place");
    places->Seek("=", {DbValue(static_cast<long long>(india)), "Delhi"});
    // A second recordset on the same table is placed on Delhi by its row id, to watch for the
    // first one's write.
    other->Bookmark(delhi);
    EXPECT_EQ(other->Field("Latitude").Text(), "28N37");

    places->Edit();
    places->SetField("PlaceName", "New Delhi");
    places->SetField("Latitude", "28N36");
    // The edited row keeps its id, which LastModified reports, and the count shows that exactly
    // one row took the new latitude.
    places->Update();
    EXPECT_EQ(places->LastModified(), delhi);
    EXPECT_EQ(other->Field("Latitude").Text(), "28N36"); // another recordset sees the write
    EXPECT_EQ(db->OpenQuery("SELECT count(*) FROM Places WHERE Latitude = '28N36'").Field(0).Integer(), 1);

    // The cursor stays on the row under its new key "New Delhi", which is still India's last name,
    // so the next row is Nepal's first.
    places->MoveNext();
    EXPECT_EQ(Name(*places), "Kathmandu");
}

TEST_F(PlacesFile, AfterDeleteNothingIsReadUntilTheNextMoveWhichGoesOnFromThere) {
    auto places = db->OpenRecordset("Places");
    places->Index("Place");
    // The lower-case seek lands on the first of the three Aurangabads; MoveNext then reaches the
    // upper-case one, which is deleted.
    places->Seek("=", {DbValue(static_cast<long long>(india)), "aurangabad"});
    auto first = places->Bookmark();
    places->MoveNext();
    auto second = places->Bookmark();
    places->Delete();
    EXPECT_THROW(places->Field("PlaceName"), DatabaseError);
    EXPECT_THROW(places->Edit(), DatabaseError);
    // The deleted row's id can no longer be used as a bookmark.
    EXPECT_THROW(places->Bookmark(second), DatabaseError);

    places->MoveNext(); // the equal key after the deleted one
    EXPECT_EQ(Name(*places), "Aurangabad");
    // The move goes on from the deleted row's place to the third Aurangabad, whose id is greater
    // than the deleted one's.
    EXPECT_GT(places->Bookmark(), second);
    places->MovePrevious();
    // Moving back skips the deleted row and returns to the first Aurangabad, and seven of the
    // eight rows remain.
    EXPECT_EQ(places->Bookmark(), first);
    EXPECT_EQ(places->RecordCount(), 7);
}

TEST_F(PlacesFile, AFailedWriteLeavesTheFileAsItWas) {
    auto places = db->OpenRecordset("Places");
    // A snapshot of every row in rowid order, compared row by row once both writes have failed.
    auto before = db->OpenQuery("SELECT * FROM Places ORDER BY rowid");

    places->AddNew();
    // The pending row lacks Longitude and PlaceName, which are NOT NULL, so Update throws with a
    // message naming the table, the call and the constraint.
    places->SetField("Country ID", 1);
    places->SetField("Latitude", "1N"); // no Longitude, no PlaceName
    try {
        places->Update();
        FAIL() << "a row without its name was written";
    } catch (const DatabaseError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("Places"), std::string::npos) << m;
        EXPECT_NE(m.find("Update"), std::string::npos) << m;
        EXPECT_NE(m.find("NOT NULL"), std::string::npos) << m;
    }
    // CancelUpdate drops the failed pending row, so the recordset can go on to an Edit.
    places->CancelUpdate();
    places->Bookmark(delhi);
    places->Edit();
    // Setting a NOT NULL field to null through Edit fails in the same way.
    places->SetField("PlaceName", DbValue());
    EXPECT_THROW(places->Update(), DatabaseError);

    auto after = db->OpenQuery("SELECT * FROM Places ORDER BY rowid");
    ASSERT_EQ(after.RecordCount(), before.RecordCount());
    for (long i = 0; i < after.RecordCount(); ++i)
        EXPECT_EQ(after.Row(i), before.Row(i));
}

TEST_F(PlacesFile, WritingWithoutAddNewOrEditIsAnError) {
    auto places = db->OpenRecordset("Places");
    // SetField and Update need AddNew or Edit first, and LastModified needs an earlier Update.
    EXPECT_THROW(places->SetField("PlaceName", "X"), DatabaseError);
    EXPECT_THROW(places->Update(), DatabaseError);
    EXPECT_THROW(places->LastModified(), DatabaseError);
    // The recordset opened on Delhi, so this Edit targets Delhi; reading it again after the move
    // shows that the pending "X" was never written.
    places->Edit();
    places->SetField("PlaceName", "X");
    places->MoveNext(); // a move drops the pending edit
    EXPECT_THROW(places->Update(), DatabaseError);
    places->Bookmark(delhi);
    EXPECT_EQ(Name(*places), "Delhi");
}

TEST(TextKeys, SeeksIgnoreCaseAndTrailingBlanksOfTheSoughtKey) {
    TempDir dir;
    auto dict = CreateDataFile(dir / "zvbData3.db", 3);
    // ZV1 and ZV10 show that a key padded with blanks still matches only its trimmed text and
    // never a longer key it prefixes.
    dict->Execute("INSERT INTO Dictionary VALUES ('_MESH', 'Aries', 'es\"k'), ('MANGAL', 'Mars', 'eaxy'),"
                  " ('ZV1', 'One', 'ZV1h'), ('ZV10', 'Ten', 'ZV10h')");
    auto rs = dict->OpenRecordset("Dictionary");
    rs->Index("ID");
    struct Case {
        std::string key;
        std::string eng;
    } cases[] = {
        {"_Mesh", "Aries"},
        {"_MESH" + std::string(20, ' '), "Aries"},
        {"_mesh   ", "Aries"},
        {"mangal", "Mars"},
        {"ZV1" + std::string(22, ' '), "One"},
        {"zv10", "Ten"},
        {"_Vrisha", ""},
        {std::string(25, ' '), ""},
    };
    for (const auto& c : cases) {
        rs->Seek("=", {c.key});
        EXPECT_EQ(!rs->NoMatch(), !c.eng.empty()) << "[" << c.key << "]";
        if (!rs->NoMatch()) {
            EXPECT_EQ(rs->Field("ENG").Text(), c.eng) << c.key;
        }
    }
    // The trailing blank of "zv1 " is ignored, so ">=" lands on ZV1 itself, while "<" excludes ZV1
    // and here lands on MANGAL's row.
    rs->Seek(">=", {"zv1 "});
    EXPECT_EQ(rs->Field("ENG").Text(), "One");
    rs->Seek("<", {"ZV1"});
    EXPECT_EQ(rs->Field("ENG").Text(), "Mars");
}

} // namespace

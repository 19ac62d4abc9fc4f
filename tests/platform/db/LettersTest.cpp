/*
 * Tests that names compare, sort and match by their letters, with case and accents folded, both
 * through the plain functions and through queries, recordset seeks and moves on a places file.
 * CompareLetters is checked in both directions for each pair, and BeginsWithLetters against
 * precomposed and decomposed spellings. The NamesAsLetters fixture fills the file with accented
 * zones and German places, whose sorted and searched lists are then compared with fixed orders.
 * The last tests check that the stored schema names no collation of ours, and that RegisterLetters
 * throws instead of half succeeding while a statement runs.
 */
#include "platform/db/Letters.h"
#include "PlacesFileFixture.h"
#include "platform/db/Database.h"
#include "platform/db/PlacesQueries.h"
#include "platform/db/TableRecordset.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <gtest/gtest.h>

#include <memory>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

// Reduces a comparison of any size to -1, 0 or 1, so that 5 gives (1) - (0) = 1.
int Sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(Letters, CompareWithoutCaseOrAccentsAndStayTotal) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"Åland Islands", "Albania", -1}, // among the A's, not after Z
        {"Zürich Zone", "zzzz", -1},
        {"Zürich Zone", "ZÜRICH ZONE", 0}, // case of non-ASCII letters
        {"Ürümqi", "urumqi", 1},           // equal letters; the accent decides, after them
        {"Köln", "Koln", 1},
        {"Koln", "Kolo", -1},
        {"Straße", "Strasse", 1},
        {"Straße", "Strassf", -1},
        {"Łódź", "Lodz", 1},
        {"Łódź", "Lodzia", -1},
        {"Ko\xCC\x88ln", "Köln", -1}, // decomposed: same letters, ordered apart
        {"Delhi", "DELHI", 0},        // ASCII as SQLite's NOCASE
        {"A_B", "AXB", -1},
        {"Москва", "МОСКВА", 0},
        {"Delhi", "Москва", -1},
    };
    // Each pair is checked both ways, so swapping the arguments must flip the sign.
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(CompareLetters(c.a, c.b)), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(Sign(CompareLetters(c.b, c.a)), -c.order) << c.b << " / " << c.a;
    }
    // FoldLetters drops both case and accents, while FoldCase only lowers case and keeps the
    // accents.
    EXPECT_EQ(FoldLetters("Ürümqi Đà Nẵng"), "urumqi da nang");
    EXPECT_EQ(FoldCase("Ürümqi"), "ürümqi");
    // Bytes that are not UTF-8 compare as they stand.
    EXPECT_EQ(Sign(CompareLetters("a\xFF", "a\xFF")), 0);
    // Only inequality is checked: no order is fixed for bytes that are not UTF-8.
    EXPECT_NE(CompareLetters("a\xFF", "a\xFE"), 0);
}

TEST(Letters, PrefixesMatchThePlainLatinSpelling) {
    // The empty prefix matches any name.
    for (const char* prefix : {"urumqi", "ÜRÜM", "Ür", "", "u"})
        EXPECT_TRUE(BeginsWithLetters("Ürümqi", prefix)) << prefix;
    // The last prefix is o followed by a combining diaeresis, which must match the precomposed ö.
    for (const char* prefix : {"koln", "köln", "KÖLN", "Ko\xCC\x88"})
        EXPECT_TRUE(BeginsWithLetters("Köln", prefix)) << prefix;
    // "koeln" fails because ö folds to o, not to oe.
    for (const char* prefix : {"koeln", "Ürümqi ", "x"})
        EXPECT_FALSE(BeginsWithLetters("Köln", prefix)) << prefix;
}

class NamesAsLetters : public PlacesFileTest {
protected:
    void SetUp() override {
        PlacesFileTest::SetUp();
        for (const char* zone : {"India", "Zürich Zone", "Nepal", "Åland Islands", "Albania"})
            AddZone(*db, zone, "15E00");
        // The id of Germany is kept because the place list and the Place index both key on the
        // zone first.
        germany = AddZone(*db, "Germany", "15E00");
        for (const char* place : {"Köln", "Kiel", "Kassel", "Ürümqi", "Ulm"})
            AddPlace(*db, germany, place, "50N56", "6E57");
    }
    std::int64_t germany = 0;
};

TEST_F(NamesAsLetters, ListsAndSearchesTreatAccentedLettersAsLetters) {
    // "Åland Islands" comes before "Albania" because the folded letters "aland" and "albania"
    // first differ at a against b.
    EXPECT_EQ(Column(ZoneListQuery(), 1),
              (std::vector<std::string>{"Åland Islands [15E00]", "Albania [15E00]", "Germany [15E00]",
                                        "India [15E00]", "Nepal [15E00]", "Zürich Zone [15E00]"}));
    // Ulm precedes Ürümqi because "ulm" and "urumqi" first differ at l against r.
    EXPECT_EQ(Column(PlaceListQuery(DbValue(static_cast<long long>(germany))), 7),
              (std::vector<std::string>{"Kassel", "Kiel", "Köln", "Ulm", "Ürümqi"}));
    for (const char* text : {"koln", "köln", "KÖLN"})
        EXPECT_EQ(Column(PlaceNamePrefixQuery(text), 0), std::vector<std::string>{"Köln"}) << text;
    EXPECT_EQ(Column(PlaceNamePrefixQuery("u"), 0), (std::vector<std::string>{"Ulm", "Ürümqi"}));
    EXPECT_EQ(Column(PlaceNamePrefixQuery("urumqi"), 0), std::vector<std::string>{"Ürümqi"});
    EXPECT_EQ(Column(CountryPrefixQuery("zur"), 1), std::vector<std::string>{"Zürich Zone"});
    EXPECT_EQ(Column(CountryPrefixQuery("a"), 1), (std::vector<std::string>{"Åland Islands", "Albania"}));
}

TEST_F(NamesAsLetters, SeeksAndMovesOnNameIndexesFollowTheLetters) {
    auto countries = db->OpenRecordset("Countries");
    countries->Index("Country");
    // Nothing lies at or after "zzzz": "Zürich Zone" sorts before it.
    countries->Seek(">=", {DbValue("zzzz")});
    EXPECT_TRUE(countries->NoMatch());
    countries->Seek(">=", {DbValue("zu")});
    ASSERT_FALSE(countries->NoMatch());
    EXPECT_EQ(countries->Field("Country").Text(), "Zürich Zone");
    countries->Seek("=", {DbValue("ZÜRICH ZONE")});
    EXPECT_FALSE(countries->NoMatch());

    std::vector<std::string> order;
    // Moving from the first row along the index gives the same letter order that the list query
    // gives.
    for (countries->MoveFirst(); !countries->Eof(); countries->MoveNext())
        order.push_back(countries->Field("Country").Text());
    EXPECT_EQ(order, (std::vector<std::string>{"Åland Islands", "Albania", "Germany", "India", "Nepal",
                                               "Zürich Zone"}));

    auto places = db->OpenRecordset("Places");
    places->Index("Place");
    // The Place index takes the zone id first and then the name. Kassel and Kiel sort before
    // "koln", so the seek lands on Köln and the next row is Ulm.
    places->Seek(">=", {DbValue(static_cast<long long>(germany)), DbValue("koln")});
    ASSERT_FALSE(places->NoMatch());
    EXPECT_EQ(places->Field("PlaceName").Text(), "Köln");
    places->MoveNext();
    EXPECT_EQ(places->Field("PlaceName").Text(), "Ulm");
}

// The files keep SQLite's own collation, so tools without ours read them.
TEST_F(NamesAsLetters, TheSchemaNamesNoCollationOfOurs) {
    // Joins the SQL of every schema object into one text, so the name is searched for in all of
    // them at once.
    auto q = db->OpenQuery("SELECT group_concat(sql, ' ') FROM sqlite_master");
    EXPECT_EQ(q.Field(0).Text().find("LETTERS"), std::string::npos);
}

// A connection that refuses the collation or the function (SQLite will not
// replace either while a statement runs) is an error, not a quiet half set-up.
TEST(Letters, AConnectionThatRefusesThemIsAnError) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    // The deleter closes the connection even when an ASSERT returns early.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
    RegisterLetters(db.get());
    sqlite3_stmt* running = nullptr;
    // UNION ALL gives two rows, so after one step the statement is still running.
    ASSERT_EQ(sqlite3_prepare_v2(db.get(), "SELECT letters_begins('Köln', 'ko') UNION ALL SELECT 2", -1,
                                 &running, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(running), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(running, 0), 1);
    try {
        // A second registration during the running statement must throw SQLITE_BUSY and name
        // LETTERS in its message.
        RegisterLetters(db.get());
        ADD_FAILURE() << "registering over a running statement was taken as done";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.Code(), SQLITE_BUSY);
        EXPECT_NE(std::string(e.what()).find("LETTERS"), std::string::npos) << e.what();
    }
    // Finalizing ends the running statement, which lets registration succeed again.
    sqlite3_finalize(running);
    // Once nothing runs, they can be added again.
    EXPECT_NO_THROW(RegisterLetters(db.get()));
}

} // namespace

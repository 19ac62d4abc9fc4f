#include "DbFixture.h"
#include "platform/db/DataControl.h"

#include <gtest/gtest.h>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

std::string OpenError(const std::filesystem::path& path, const std::string& password) {
    try {
        Database::Open(path, password);
    } catch (const DatabaseError& e) {
        return e.what();
    }
    return {};
}

TEST(Database, AKeyedFileOpensWithItsPasswordAndFailsClearlyOtherwise) {
    TempDir dir;
    auto path = dir / "zvbData1.db";
    {
        auto db = CreateDataFile(path, 1, "ab12345");
        db->Execute("INSERT INTO Grammar VALUES ('MANGLIK', 'e', 'h')");
    }
    auto db = Database::Open(path, "ab12345");
    EXPECT_EQ(db->OpenQuery("SELECT HND FROM Grammar").Field(0).Text(), "h");

    for (const std::string& wrong : {std::string("ab12346"), std::string()}) {
        std::string msg = OpenError(path, wrong);
        EXPECT_NE(msg.find(path.string()), std::string::npos) << msg;
        EXPECT_NE(msg.find("password"), std::string::npos) << msg;
        EXPECT_EQ(msg.find("ab1234"), std::string::npos) << "the message shows a password";
    }
}

TEST(Database, AMissingOrForeignFileFailsWithItsName) {
    TempDir dir;
    std::string msg = OpenError(dir / "zvbData9.db", "");
    EXPECT_NE(msg.find("zvbData9.db"), std::string::npos) << msg;
    EXPECT_FALSE(std::filesystem::exists(dir / "zvbData9.db")); // opening never creates

    std::ofstream(dir / "junk.db") << "this is not a database, just some text that is long enough";
    msg = OpenError(dir / "junk.db", "");
    EXPECT_NE(msg.find("junk.db"), std::string::npos) << msg;
}

TEST(Database, QueriesBindTheirValuesAndReadRowsByNameOrPosition) {
    TempDir dir;
    auto db = CreateDataFile(dir / "p.db", 2);
    AddZone(*db, "India", "82E30");
    AddZone(*db, "x' OR '1'='1", "0E0");
    auto q =
        db->OpenQuery("SELECT \"Country ID\", Country FROM Countries WHERE Country = ?", {"x' OR '1'='1"});
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Field("country").Text(), "x' OR '1'='1");
    EXPECT_EQ(q.Field(0), DbValue(2));
    q.MoveNext();
    EXPECT_TRUE(q.Eof());
    EXPECT_THROW(q.Field(0), DatabaseError);
    EXPECT_THROW(db->OpenQuery("SELECT * FROM Countries WHERE Country = ?", {}), DatabaseError);
    EXPECT_THROW(db->OpenQuery("SELECT * FROM Nowhere"), DatabaseError);
}

TEST(Database, ATransactionIsUndoneWhenItFails) {
    TempDir dir;
    auto db = CreateDataFile(dir / "p.db", 2);
    AddZone(*db, "India", "82E30");
    EXPECT_THROW(db->InTransaction([&] {
        AddZone(*db, "Nepal", "85E45");
        throw Error("later step failed");
    }),
                 Error);
    EXPECT_EQ(db->OpenQuery("SELECT count(*) FROM Countries").Field(0).Integer(), 1);
}

TEST(DataControl, ReadsATableOrASelectAndRereadsOnRefresh) {
    TempDir dir;
    auto path = dir / "zvbData2.db";
    auto db = CreateDataFile(path, 2);
    auto india = AddZone(*db, "India", "82E30");
    AddPlace(*db, india, "Delhi", "28N37", "77E13");

    DataControl data;
    int refreshes = 0;
    int id = data.Listen([&] { ++refreshes; });
    data.DatabaseName(path);
    data.Refresh(); // no record source: no rows
    EXPECT_EQ(data.Recordset().RecordCount(), 0);

    data.SetRecordSource("Places");
    data.Refresh();
    EXPECT_EQ(data.Recordset().FieldCount(), 8);
    EXPECT_EQ(data.Recordset().Field("PlaceName").Text(), "Delhi");

    AddPlace(*db, india, "Agra", "27N11", "78E01");
    EXPECT_EQ(data.Recordset().RecordCount(), 1); // rows stay as read until Refresh
    data.SetRecordSource(RecordSource{"SELECT PlaceName FROM Places WHERE Latitude = ?", {"27N11"}});
    data.Refresh();
    ASSERT_EQ(data.Recordset().RecordCount(), 1);
    EXPECT_EQ(data.Recordset().Field(0).Text(), "Agra");
    EXPECT_EQ(refreshes, 3);

    data.StopListening(id);
    data.SetRecordSource("Places; DROP TABLE Places");
    EXPECT_THROW(data.Refresh(), DatabaseError);
    EXPECT_EQ(db->OpenQuery("SELECT count(*) FROM Places").Field(0).Integer(), 2);
    EXPECT_EQ(refreshes, 3);
}

} // namespace

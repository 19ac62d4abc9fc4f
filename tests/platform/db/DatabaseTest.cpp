#include "DbFixture.h"
#include "platform/db/DataControl.h"
#include "platform/db/TableRecordset.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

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

// A file of the program's own texts is read without taking its lock: a
// program that holds the file (a database browser, an installer) does not
// stall a page, and nothing can be written through the connection.
TEST(Database, AnUnchangingFileIsReadWithoutItsLockAndRefusesWrites) {
    TempDir dir;
    // Characters that an SQLite URI reads specially, in a keyed file's path.
    const auto path = dir / "100% #1? done" / "zvbData1.db";
    auto writer = CreateDataFile(path, 1, "ab12345");
    writer->Execute("INSERT INTO Grammar VALUES ('MANGLIK', 'e', 'h')");

    auto texts = Database::Open(path, "ab12345", Database::Mode::Unchanging);
    EXPECT_TRUE(texts->ReadOnly());
    EXPECT_EQ(texts->Path(), path);
    texts->BusyTimeout(0);
    writer->ExecuteScript("BEGIN EXCLUSIVE");
    EXPECT_EQ(texts->OpenQuery("SELECT HND FROM Grammar").Field(0).Text(), "h");
    writer->ExecuteScript("ROLLBACK");

    EXPECT_THROW(texts->Execute("INSERT INTO Grammar VALUES ('KALSARP', 'e', 'h')"), DatabaseError);
    EXPECT_EQ(writer->OpenQuery("SELECT count(*) FROM Grammar").Field(0).Integer(), 1);
    try {
        Database::Open(path, "ab12346", Database::Mode::Unchanging);
        ADD_FAILURE() << "a wrong key opened the file";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("the password is wrong"), std::string::npos) << e.what();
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

// A lock that another connection holds is told as the file in use, whichever
// extended code the engine gives; a file that is no database is not in use.
TEST(Database, AFileAnotherConnectionHoldsIsToldInUse) {
    TempDir dir;
    const auto path = dir / "zvbData1.db";
    CreateDataFile(path, 1, "ab12345");
    auto holder = Database::Open(path, "ab12345");
    holder->ExecuteScript("BEGIN EXCLUSIVE");
    try {
        Database::Open(path, "ab12345");
        ADD_FAILURE() << "a file held exclusively opened";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open data file " + path.string() +
                                             ": it is in use by another program; try again when it has "
                                             "finished");
        EXPECT_TRUE(InUseByAnother(e.Code())) << e.Code();
    }

    const struct {
        int code;
        bool inUse;
    } codes[] = {
        {SQLITE_BUSY, true},
        {SQLITE_BUSY_RECOVERY, true},
        {SQLITE_BUSY_SNAPSHOT, true},
        {SQLITE_LOCKED, true},
        {SQLITE_LOCKED_SHAREDCACHE, true},
        {SQLITE_NOTADB, false},
        {SQLITE_CORRUPT, false},
        {SQLITE_READONLY, false},
        {SQLITE_CANTOPEN, false},
        {SQLITE_IOERR_LOCK, false},
        {0, false},
    };
    for (const auto& c : codes)
        EXPECT_EQ(InUseByAnother(c.code), c.inUse) << c.code;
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

std::int64_t Count(Database& db, const std::string& country) {
    return db.OpenQuery("SELECT count(*) FROM Countries WHERE Country = ?", {country}).Field(0).Integer();
}

// Adds a zone the way the zone editor does, through a recordset.
void SaveZone(Database& db, const std::string& country) {
    auto zones = db.OpenRecordset("Countries");
    zones->AddNew();
    zones->SetField("Country", DbValue(country));
    zones->SetField("Zone", DbValue("0E0"));
    zones->Update();
}

TEST(Database, ASaveThatAReaderBlocksChangesNothingAndLaterSavesReachTheFile) {
    TempDir dir;
    const auto path = dir / "zvbData2.db";
    auto db = CreateDataFile(path, 2);
    AddZone(*db, "India", "82E30");
    db->BusyTimeout(100);

    auto reader = Database::Open(path);
    reader->ExecuteScript("BEGIN; SELECT count(*) FROM Countries;");
    try {
        SaveZone(*db, "Nepal");
        ADD_FAILURE() << "the save went through while another program read the file";
    } catch (const DatabaseError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("zvbData2.db"), std::string::npos) << msg;
        EXPECT_NE(msg.find("in use by another program; nothing was saved"), std::string::npos) << msg;
    }
    EXPECT_FALSE(db->InTransactionNow());
    EXPECT_EQ(Count(*db, "Nepal"), 0);
    reader->ExecuteScript("COMMIT");

    SaveZone(*db, "Bhutan");
    EXPECT_EQ(Count(*db, "Bhutan"), 1);
    db.reset();
    reader.reset();
    auto reopened = Database::Open(path);
    EXPECT_EQ(Count(*reopened, "Bhutan"), 1) << "a save after the failed one was lost on closing";
    EXPECT_EQ(Count(*reopened, "Nepal"), 0);
}

// Another program's lock is waited for as long as an ordinary write of
// theirs lasts, at opening, for a read and for a write alike, and no longer:
// a window that waits longer looks frozen. The file is named as the user
// knows it, and a refused write says that nothing was saved.
TEST(Database, AnotherProgramsLockIsWaitedForBrieflyWhereverItIsMet) {
    using namespace std::chrono;
    TempDir dir;
    const auto path = dir / "zvbData2.db";
    auto db = CreateDataFile(path, 2);
    AddZone(*db, "India", "82E30");
    db->NameForUser("The places file " + path.string());
    const std::string inUse = " is in use by another program; try again when it has finished";
    const std::string named = "The places file " + path.string() + inUse + ".";
    const std::string unsaved = "The places file " + path.string() +
                                " is in use by another program; nothing was saved; try again when it has "
                                "finished.";
    auto holder = Database::Open(path);
    const struct {
        const char* road;
        const char* lock;
        std::function<void()> work;
        std::string message;
    } roads[] = {
        {"opening", "BEGIN EXCLUSIVE", [&] { Database::Open(path); },
         "Cannot open data file " + path.string() + ": it" + inUse},
        {"a read", "BEGIN EXCLUSIVE", [&] { db->OpenQuery("SELECT count(*) FROM Countries"); }, named},
        {"a seek", "BEGIN EXCLUSIVE",
         [&] {
             auto zones = db->OpenRecordset("Countries");
             zones->Index("Country");
             zones->Seek("=", {"India"});
         },
         named},
        {"a write while another reads", "BEGIN; SELECT count(*) FROM Countries;",
         [&] { SaveZone(*db, "Nepal"); }, unsaved},
        {"a write while another writes", "BEGIN IMMEDIATE", [&] { SaveZone(*db, "Nepal"); }, unsaved},
    };
    const auto timed = [](const std::function<void()>& work, std::string& error) {
        const auto start = steady_clock::now();
        error.clear();
        try {
            work();
        } catch (const DatabaseError& e) {
            error = e.what();
        }
        return duration_cast<milliseconds>(steady_clock::now() - start).count();
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        std::string error;
        // A lock let go within the wait is waited for.
        holder->ExecuteScript(r.lock);
        std::thread other([&] {
            std::this_thread::sleep_for(milliseconds(LockWaitMs / 4));
            holder->ExecuteScript("ROLLBACK");
        });
        const auto letGo = timed(r.work, error);
        other.join();
        EXPECT_EQ(error, "");
        EXPECT_GE(letGo, LockWaitMs / 4 - 50);

        // A lock held on is told after the wait, and not much later.
        std::this_thread::sleep_for(milliseconds(LockQuietMs + 100));
        holder->ExecuteScript(r.lock);
        const auto held = timed(r.work, error);
        holder->ExecuteScript("ROLLBACK");
        EXPECT_EQ(error, r.message);
        EXPECT_GE(held, LockWaitMs - 100);
        EXPECT_LT(held, 6000) << "the window would look frozen";
        std::this_thread::sleep_for(milliseconds(LockQuietMs + 100));
    }
    EXPECT_EQ(Count(*db, "Nepal"), 2) << "a refused write left a row";
}

// Just after a statement gave up on a lock, the next ones give up at once,
// so that letters typed meanwhile do not each wait again; a while later a
// statement waits again.
TEST(Database, StatementsJustAfterALockWasToldDoNotWaitAgain) {
    using namespace std::chrono;
    TempDir dir;
    const auto path = dir / "zvbData2.db";
    auto db = CreateDataFile(path, 2);
    auto holder = Database::Open(path);
    holder->ExecuteScript("BEGIN EXCLUSIVE");
    const auto failsAfter = [&] {
        const auto start = steady_clock::now();
        EXPECT_THROW(db->OpenQuery("SELECT count(*) FROM Countries"), DatabaseError);
        return duration_cast<milliseconds>(steady_clock::now() - start).count();
    };
    EXPECT_GE(failsAfter(), LockWaitMs - 100);
    EXPECT_LT(failsAfter(), LockQuietMs);
    std::this_thread::sleep_for(milliseconds(LockQuietMs + 100));
    EXPECT_GE(failsAfter(), LockWaitMs - 100);
    holder->ExecuteScript("ROLLBACK");
    EXPECT_NO_THROW(db->OpenQuery("SELECT count(*) FROM Countries"));
}

// A refused save is told apart from a refused read: a save stopped at any
// step (a read it makes first, its BEGIN, a write, its commit) saved
// nothing, and says so; a read alone, or one after the save went through,
// says the plain sentence.
TEST(Database, ASaveThatALockRefusesSaysNothingWasSavedAndAReadDoesNot) {
    TempDir dir;
    const auto path = dir / "zvbData2.db";
    auto db = CreateDataFile(path, 2);
    AddZone(*db, "India", "82E30");
    db->NameForUser("The places file " + path.string());
    db->BusyTimeout(100);
    const std::string head = "The places file " + path.string() + " is in use by another program; ";
    const std::string plain = head + "try again when it has finished.";
    const std::string unsaved = head + "nothing was saved; try again when it has finished.";
    auto holder = Database::Open(path);
    const std::string reading = "BEGIN; SELECT count(*) FROM Countries;";
    const struct {
        const char* road;
        std::string lock; // empty: the work takes it itself
        std::function<void()> work;
        const std::string& message;
    } roads[] = {
        {"a read", "BEGIN EXCLUSIVE", [&] { Count(*db, "India"); }, plain},
        {"a read that a save makes first", "BEGIN EXCLUSIVE",
         [&] {
             const SaveAttempt saving(*db);
             if (Count(*db, "Nepal") == 0) SaveZone(*db, "Nepal");
         },
         unsaved},
        {"a write of its own", "BEGIN EXCLUSIVE", [&] { AddZone(*db, "Nepal", "85E45"); }, unsaved},
        {"the save's BEGIN", "BEGIN IMMEDIATE", [&] { SaveZone(*db, "Nepal"); }, unsaved},
        {"the save's commit", reading, [&] { SaveZone(*db, "Nepal"); }, unsaved},
        {"an inner save's commit", reading,
         [&] {
             const SaveAttempt saving(*db);
             db->InTransaction([&] { SaveZone(*db, "Nepal"); });
         },
         unsaved},
        {"a read after the save went through", "",
         [&] {
             const SaveAttempt saving(*db);
             SaveZone(*db, "Tibet");
             holder->ExecuteScript("BEGIN EXCLUSIVE");
             Count(*db, "Tibet");
         },
         plain},
        {"a read after the refused saves", "BEGIN EXCLUSIVE", [&] { Count(*db, "India"); }, plain},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        if (!r.lock.empty()) holder->ExecuteScript(r.lock);
        try {
            r.work();
            ADD_FAILURE() << "the work went through another program's lock";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(std::string(e.what()), r.message);
        }
        holder->ExecuteScript("ROLLBACK");
        EXPECT_EQ(Count(*db, "Nepal"), 0) << "a refused save left a row";
    }
    EXPECT_EQ(Count(*db, "Tibet"), 1);
}

// The windows hear when a statement begins to wait for another program's
// lock and when that statement ends, once each, whether the lock is let go
// within the wait or held past it; a statement that does not wait, or gives
// up at once just after a lock was told, is not heard of.
TEST(Database, TheLockWaitHookHearsTheStartAndTheEndOfEveryWaitOnce) {
    using namespace std::chrono;
    TempDir dir;
    const auto path = dir / "zvbData2.db";
    auto db = CreateDataFile(path, 2);
    AddZone(*db, "India", "82E30");
    db->BusyTimeout(300);
    auto holder = Database::Open(path);

    std::vector<std::string> heard;
    std::atomic<bool> waiting = false;
    struct Restore {
        LockWaitHook earlier;
        ~Restore() { SetLockWaitHook(std::move(earlier)); }
    } restore{SetLockWaitHook({[&] {
                                   heard.push_back("started");
                                   waiting = true;
                               },
                               [&] {
                                   heard.push_back("ended");
                                   waiting = false;
                               }})};
    const std::vector<std::string> once = {"started", "ended"};
    const std::string reading = "BEGIN; SELECT count(*) FROM Countries;";
    const struct {
        const char* road;
        std::string lock;
        std::function<void()> work;
    } roads[] = {
        {"opening", "BEGIN EXCLUSIVE", [&] { Database::Open(path)->BusyTimeout(300); }},
        {"a read", "BEGIN EXCLUSIVE", [&] { Count(*db, "India"); }},
        {"a save's BEGIN", "BEGIN IMMEDIATE", [&] { SaveZone(*db, "Nepal"); }},
        {"a save's commit", reading, [&] { SaveZone(*db, "Nepal"); }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        // Let go once the wait has begun: the statement goes through.
        heard.clear();
        holder->ExecuteScript(r.lock);
        bool letGoDuringTheWait = false;
        std::thread other([&] {
            for (int i = 0; i < LockWaitMs && !waiting; ++i)
                std::this_thread::sleep_for(milliseconds(1));
            letGoDuringTheWait = waiting;
            holder->ExecuteScript("ROLLBACK");
        });
        EXPECT_NO_THROW(r.work());
        other.join();
        EXPECT_TRUE(letGoDuringTheWait) << "the start of the wait was not heard while it waited";
        EXPECT_EQ(heard, once);

        // Held past the wait: the end is heard before the error reaches the caller.
        std::this_thread::sleep_for(milliseconds(LockQuietMs + 100));
        heard.clear();
        holder->ExecuteScript(r.lock);
        try {
            r.work();
            ADD_FAILURE() << "the work went through another program's lock";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(heard, once) << e.what();
        }
        holder->ExecuteScript("ROLLBACK");
        std::this_thread::sleep_for(milliseconds(LockQuietMs + 100));
    }
    // Just after a lock was told, a statement gives up at once: no wait to show.
    holder->ExecuteScript("BEGIN EXCLUSIVE");
    EXPECT_THROW(Count(*db, "India"), DatabaseError);
    heard.clear();
    EXPECT_THROW(Count(*db, "India"), DatabaseError);
    EXPECT_EQ(heard, std::vector<std::string>());
    holder->ExecuteScript("ROLLBACK");
    // Without a lock nothing waits.
    heard.clear();
    SaveZone(*db, "Bhutan");
    Count(*db, "Bhutan");
    EXPECT_EQ(heard, std::vector<std::string>());
}

TEST(Database, TransactionsFollowWhatSqliteHolds) {
    TempDir dir;
    auto db = CreateDataFile(dir / "p.db", 2);
    // A failed inner step that the outer one gets past undoes only its own rows.
    db->InTransaction([&] {
        AddZone(*db, "Nepal", "85E45");
        try {
            db->InTransaction([&] {
                AddZone(*db, "Bhutan", "90E00");
                throw Error("inner step failed");
            });
        } catch (const Error&) {
        }
    });
    EXPECT_EQ(Count(*db, "Nepal"), 1);
    EXPECT_EQ(Count(*db, "Bhutan"), 0);
    EXPECT_FALSE(db->InTransactionNow());

    // A transaction this connection did not open is never silently nested into.
    db->ExecuteScript("BEGIN");
    EXPECT_THROW(db->InTransaction([&] { AddZone(*db, "Tibet", "91E00"); }), DatabaseError);
    db->ExecuteScript("ROLLBACK");
    db->InTransaction([&] { AddZone(*db, "Tibet", "91E00"); });
    EXPECT_EQ(Count(*db, "Tibet"), 1);
}

// What a nested save wrote reaches another connection on the same file when
// the outer save commits: the inner step's rows too, unless it was undone.
TEST(Database, ANestedSaveIsSeenFromAnotherConnectionAsItEnded) {
    const struct {
        bool innerFails;
        std::int64_t nepal, bhutan;
    } cases[] = {{false, 1, 1}, {true, 1, 0}};
    for (const auto& c : cases) {
        TempDir dir;
        const auto path = dir / "zvbData2.db";
        auto db = CreateDataFile(path, 2);
        auto other = Database::Open(path);
        db->InTransaction([&] {
            AddZone(*db, "Nepal", "85E45");
            try {
                db->InTransaction([&] {
                    AddZone(*db, "Bhutan", "90E00");
                    if (c.innerFails) throw Error("inner step failed");
                });
            } catch (const Error&) {
            }
            EXPECT_EQ(Count(*other, "Nepal"), 0) << "seen before the outer save committed";
        });
        EXPECT_EQ(Count(*other, "Nepal"), c.nepal) << c.innerFails;
        EXPECT_EQ(Count(*other, "Bhutan"), c.bhutan) << c.innerFails;
    }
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

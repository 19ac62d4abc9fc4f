#include "platform/db/DataFiles.h"
#include "ChildProcess.h"
#include "DbFixture.h"
#include "EnvironmentVariable.h"
#include "FullDisk.h"
#include "RecordingPrompter.h"
#include "platform/core/Services.h"
#include "platform/installation/InstallationIni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <tuple>
#include <unistd.h>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

// The open files and the prompter that asks about a damaged places file.
struct OpenedFiles : DataFileHandles, Services {};

// A program folder with the three files, keyed with the INI's passwords.
class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override {
        where.ProgramDir = dir / "bin";
        where.UserDataDir = dir / "home" / "Tormuna";
        WriteIni("aa11111", "bb22222", "cc33333");
        {
            auto rules = CreateDataFile(where.ProgramDir / "Data" / "zvbData1.db", 1, "aa11111");
            rules->Execute("INSERT INTO Dec VALUES (1, 'intro h', 'intro e')");
            auto places = CreateDataFile(where.ProgramDir / "Data" / "zvbData2.db", 2, "bb22222");
            AddZone(*places, "Nepal", "85E45");
            AddPlace(*places, AddZone(*places, "India", "82E30"), "Delhi", "28N37", "77E13");
            auto dict = CreateDataFile(where.ProgramDir / "Data" / "zvbData3.db", 3, "cc33333");
            dict->Execute("INSERT INTO Dictionary VALUES ('DIS', 'Heading', 'h')");
        }
    }

    void WriteIni(const std::string& p1, const std::string& p2, const std::string& p3) {
        std::filesystem::create_directories(where.ProgramDir);
        std::ofstream(where.ProgramDir / "tormuna.ini")
            << "; settings\n[Other]\nPassword1=zz\n[Data]\nPassword1=" << p1 << "\nPassword2 = " << p2
            << "\nPassword3=" << p3 << "\n";
    }

    std::string OpenError(OpenedFiles& s) {
        try {
            OpenDataFiles(s, where, s.Prompt);
        } catch (const Error& e) {
            return e.what();
        }
        return {};
    }

    TempDir dir;
    DataFileLocations where;
};

TEST_F(ProgramFolder, StartUpOpensTheTenRecordsetsIntoTheSession) {
    OpenedFiles s;
    OpenDataFiles(s, where, s.Prompt);
    ASSERT_TRUE(s.Files);
    EXPECT_EQ(s.TextTables, s.Files.get());
    auto& f = *s.Files;
    EXPECT_EQ(f.PlacesPath(), where.UserDataDir / "Data" / "zvbData2.db");
    EXPECT_EQ(f.CountriesRecordset->Index(), "Country");
    EXPECT_EQ(f.DictionaryRecordset->Index(), "ID");
    EXPECT_EQ(f.PredictionsRecordset->Index(), "Code");
    EXPECT_EQ(f.DictionaryVarshphalRecordset->Index(), "Primarykey");
    EXPECT_EQ(f.MatchRecordset->Index(), "ID");
    EXPECT_EQ(f.PlacesRecordset->Index(), "");
    EXPECT_EQ(f.GrammarRecordset->Index(), "");
    EXPECT_EQ(f.DecRecordset->Field("dec_h").Text(), "intro h");
    EXPECT_EQ(f.VarshaPhalRecordset->Name(), "Varsha_Phal");
    EXPECT_EQ(f.DataRecordset->Name(), "Data");

    f.CountriesRecordset->Seek("=", {"India"});
    EXPECT_EQ(f.CountriesRecordset->Field("Zone").Text(), "82E30");

    f.DictionaryRecordset->Index("");
    s.SelectCalcIndexes();
    EXPECT_EQ(f.DictionaryRecordset->Index(), "ID");
    EXPECT_EQ(f.DictionaryVarshphalRecordset->Index(), "PrimaryKey");
}

// The texts and the dictionary ship with the program and are only read;
// the places file is the user's and takes changes.
TEST_F(ProgramFolder, OnlyThePlacesFileIsOpenForWriting) {
    OpenedFiles s;
    OpenDataFiles(s, where, s.Prompt);
    auto& f = *s.Files;
    EXPECT_TRUE(f.RulesDatabase->ReadOnly());
    EXPECT_TRUE(f.DictionaryDatabase->ReadOnly());
    EXPECT_THROW(f.DictionaryDatabase->Execute("INSERT INTO Dictionary VALUES ('NEW', 'e', 'h')"),
                 DatabaseError);
    EXPECT_THROW(f.RulesDatabase->Execute("DELETE FROM Dec"), DatabaseError);
    EXPECT_EQ(f.DecRecordset->Field("dec_e").Text(), "intro e");
    f.DictionaryRecordset->Seek("=", {"DIS"});
    EXPECT_EQ(f.DictionaryRecordset->Field("ENG").Text(), "Heading");

    EXPECT_FALSE(f.PlacesDatabase->ReadOnly());
    EXPECT_EQ(f.PlacesDatabase->Execute("UPDATE Countries SET Zone = '85E46' WHERE Country = 'Nepal'"), 1);
}

TEST(DataFileHandles, SelectingTheChartIndexesFailsUntilTheFilesAreOpen) {
    const DataFileHandles none;
    try {
        none.SelectCalcIndexes();
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "The dictionary data file is not open");
    }
}

TEST_F(ProgramFolder, AMissingFileOrWrongPasswordOpensNothingAndNamesTheFile) {
    WriteIni("aa11111", "bb22222", "wrong99");
    OpenedFiles s;
    std::string msg = OpenError(s);
    EXPECT_NE(msg.find("zvbData3.db"), std::string::npos) << msg;
    EXPECT_EQ(msg.find("wrong99"), std::string::npos) << msg;
    EXPECT_FALSE(s.Files);
    EXPECT_EQ(s.TextTables, nullptr);

    WriteIni("aa11111", "bb22222", "cc33333");
    std::filesystem::remove(where.ProgramDir / "Data" / "zvbData1.db");
    msg = OpenError(s);
    EXPECT_NE(msg.find("zvbData1.db"), std::string::npos) << msg;
    EXPECT_FALSE(s.Files);

    DataFiles closed;
    EXPECT_THROW(closed.SelectCalcIndexes(), Error);
}

TEST_F(ProgramFolder, ThePlacesFileIsCopiedForTheUserOnceAndEditedThere) {
    {
        auto files = OpenDataFiles(where);
        auto& countries = *files->CountriesRecordset;
        countries.AddNew();
        countries.SetField("Country", "Bhutan");
        countries.SetField("Zone", "90E00");
        countries.Update();
    }
    auto installed = Database::Open(where.ProgramDir / "Data" / "zvbData2.db", "bb22222");
    EXPECT_EQ(installed->OpenQuery("SELECT count(*) FROM Countries").Field(0).Integer(), 2);

    // A newer installed file never replaces the user's edits.
    AddZone(*installed, "Tibet", "91E00");
    auto files = OpenDataFiles(where);
    auto q = files->PlacesDatabase->OpenQuery("SELECT Country FROM Countries ORDER BY rowid");
    std::vector<std::string> names;
    for (; !q.Eof(); q.MoveNext())
        names.push_back(q.Field(0).Text());
    EXPECT_EQ(names, (std::vector<std::string>{"Nepal", "India", "Bhutan"}));
}

TEST_F(ProgramFolder, AFailedFirstCopySaysWhyAndLeavesNoUserFile) {
    // The user's data folder on a disk with no room for the copy.
    const auto user = where.UserDataDir / "Data" / "zvbData2.db";
    FullDisk disk(user.parent_path());
    if (!disk.Mounted()) GTEST_SKIP() << "no small file system could be mounted (needs the superuser)";
    ASSERT_TRUE(disk.Fill());
    OpenedFiles s;
    const std::string message = OpenError(s);
    const std::string head = "Cannot copy " + (where.ProgramDir / "Data" / "zvbData2.db").string() + " to " +
                             user.string() + ": the disk is full (0 KB free, ";
    EXPECT_EQ(message.rfind(head, 0), 0u) << message;
    EXPECT_FALSE(std::filesystem::exists(user));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(user.parent_path()), {}), 1)
        << "only the filler";
}

// Whether the user's places file takes changes, said before any is made.
TEST_F(ProgramFolder, APlacesFileThatCannotBeSavedIsNamedWithTheCause) {
    auto files = OpenDataFiles(where);
    const auto path = files->PlacesPath();
    const auto folder = path.parent_path();
    if (!OrdinaryUserReaches(folder)) GTEST_SKIP() << "an ordinary user cannot reach " << folder;
    // Root writes whatever the modes say, so an ordinary user who owns the
    // file and its folder meets the refusals, in a child process.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    }
    const std::string seen = AsOrdinaryUser([&] {
        namespace fs = std::filesystem;
        std::string out = PlacesSaveProblem(path) + "\n";
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove);
        out += PlacesSaveProblem(path) + "\n";
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
        out += PlacesSaveProblem(path) + "\n";
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
        return out;
    });
    EXPECT_EQ(seen, "\nthe file " + path.string() + " cannot be written (Permission denied)\nthe folder " +
                        folder.string() + " cannot be written (Permission denied)\n");
}

TEST_F(ProgramFolder, TheSecondOpenGivesFreshRecordsetsButKeepsGrammarAndDec) {
    auto files = OpenDataFiles(where);
    auto places = files->PlacesRecordset;
    auto grammar = files->GrammarRecordset;
    auto dec = files->DecRecordset;
    places->Index("Place");
    files->ReopenRecordsets();
    EXPECT_NE(files->PlacesRecordset, places);
    EXPECT_EQ(files->PlacesRecordset->Index(), "");
    EXPECT_EQ(files->CountriesRecordset->Index(), "Country");
    EXPECT_EQ(files->GrammarRecordset, grammar);
    EXPECT_EQ(files->DecRecordset, dec);
    EXPECT_EQ(places->Index(), "Place"); // old holders keep a working recordset
    places->Seek(">=", {2, ""});
    EXPECT_EQ(places->Field("PlaceName").Text(), "Delhi");
}

std::string FileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a stray write or a failing disk leaves: one page of the file overwritten.
void OverwritePage(const std::filesystem::path& p, int page) {
    constexpr int pageSize = 4096;
    ASSERT_GE(std::filesystem::file_size(p), static_cast<std::uintmax_t>(page) * pageSize);
    std::fstream file(p, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(page - 1) * pageSize);
    file << std::string(pageSize, '\x5a');
    ASSERT_TRUE(file.flush());
}

// A user's places file that cannot serve is named, and set aside (renamed,
// never deleted) only on the user's yes; the program then starts from its
// own copy.
TEST_F(ProgramFolder, ADamagedPlacesFileIsSetAsideOnlyOnTheUsersYes) {
    const auto user = where.UserDataDir / "Data" / "zvbData2.db";
    const auto aside = [&](int n) {
        return where.UserDataDir / "Data" / ("zvbData2.damaged-" + std::to_string(n) + ".db");
    };
    struct Damage {
        const char* name;
        std::function<void()> apply;
        const char* reason;
    } damages[] = {
        {"not a database",
         [&] { std::ofstream(user, std::ios::binary | std::ios::trunc) << std::string(4096, 'x'); },
         "not a database"},
        {"a table gone", [&] { Database::Open(user, "bb22222")->Execute("DROP TABLE Countries"); },
         "there is no table \"Countries\""},
        {"a column missing",
         [&] {
             Database::Open(user, "bb22222")
                 ->ExecuteScript("DROP TABLE Places; CREATE TABLE Places (\"Place ID\", \"Country ID\")");
         },
         "no column \"Latitude\" at position 5"},
        // Met by the first reads, or only by the check of every page.
        {"a page of its tables' list overwritten", [&] { OverwritePage(user, 2); },
         "part of its contents is unreadable"},
        {"a page of rows overwritten",
         [&] {
             {
                 auto db = Database::Open(user, "bb22222");
                 db->InTransaction([&] {
                     for (int i = 0; i < 400; ++i)
                         AddPlace(*db, 1, "Place " + std::to_string(i), "28N37", "77E13");
                 });
             }
             OverwritePage(user, static_cast<int>(std::filesystem::file_size(user) / 4096) - 1);
         },
         "part of its contents is unreadable (page "},
    };
    int setAside = 0;
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        {
            auto files = OpenDataFiles(where);
            AddZone(*files->PlacesDatabase, "Bhutan", "90E00");
        }
        d.apply();
        const std::string damaged = FileBytes(user);

        // No: nothing is renamed, and the failure names the file and why.
        OpenedFiles s;
        RecordingPrompter prompt;
        prompt.Answers = {Prompter::Answer::No};
        s.Prompt = &prompt;
        const std::string msg = OpenError(s);
        EXPECT_NE(msg.find(user.string()), std::string::npos) << msg;
        EXPECT_NE(msg.find(d.reason), std::string::npos) << msg;
        EXPECT_EQ(msg.find('\n'), std::string::npos) << "not one statement: " << msg;
        ASSERT_EQ(prompt.Messages.size(), 1u);
        // The file's name on a line of its own, and what is wrong in one sentence.
        EXPECT_EQ(std::count(prompt.Messages[0].begin(), prompt.Messages[0].end(), '\n'), 4)
            << prompt.Messages[0];
        EXPECT_NE(prompt.Messages[0].find(user.string()), std::string::npos) << prompt.Messages[0];
        EXPECT_NE(prompt.Messages[0].find("renamed, not deleted"), std::string::npos);
        EXPECT_FALSE(s.Files);
        EXPECT_EQ(FileBytes(user), damaged);
        EXPECT_FALSE(std::filesystem::exists(aside(setAside + 1)));
        // Without anyone to ask, the same.
        EXPECT_THROW(OpenDataFiles(where), DatabaseError);

        // Yes: the damaged file moves aside, the program's copy takes over.
        prompt.Messages.clear();
        prompt.Answers = {Prompter::Answer::Yes};
        ASSERT_EQ(OpenError(s), "");
        ++setAside;
        EXPECT_EQ(FileBytes(aside(setAside)), damaged);
        ASSERT_EQ(prompt.Messages.size(), 2u);
        EXPECT_NE(prompt.Messages[1].find(aside(setAside).string()), std::string::npos) << prompt.Messages[1];
        auto q = s.Files->PlacesDatabase->OpenQuery("SELECT count(*) FROM Countries");
        EXPECT_EQ(q.Field(0).Integer(), 2); // the program's zones, without Bhutan
        EXPECT_EQ(s.Files->PlacesPath(), user);
    }
    EXPECT_EQ(setAside, 5); // each set-aside file kept its own name
}

// A places file that another program holds locked is in use, not damaged:
// the open says so, asks nothing and moves nothing; once the lock is let go
// the program starts on the same file.
TEST_F(ProgramFolder, APlacesFileAnotherProgramHoldsIsInUseAndNeverSetAside) {
    namespace fs = std::filesystem;
    const auto user = where.UserDataDir / "Data" / "zvbData2.db";
    const auto shipped = where.ProgramDir / "Data" / "zvbData2.db";
    const std::string inUse = " is in use by another program; try again when it has finished.";
    const std::string userInUse = "The places file " + user.string() + inUse;
    const std::string userUnsaved = "The places file " + user.string() +
                                    " is in use by another program; nothing was saved; try again when it "
                                    "has finished.";
    const struct {
        const char* name;
        std::function<void()> prepare;
        fs::path held;
        const char* lock;
        std::string message;
        long zonesAfter;
    } cases[] = {
        {"no read gets through", [] {}, user, "BEGIN EXCLUSIVE", userInUse, 3},
        // Reads pass, but the index cannot be made while the other writes.
        {"an index to make again",
         [&] { Database::Open(user, "bb22222")->Execute("DROP INDEX \"Countries:Country\""); }, user,
         "BEGIN IMMEDIATE", userInUse, 3},
        {"the first copy's source", [&] { fs::remove(user); }, shipped, "BEGIN EXCLUSIVE",
         "The places file supplied with the program, " + shipped.string() + "," + inUse, 2},
    };
    const auto folder = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(user.parent_path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            auto files = OpenDataFiles(where);
            if (files->PlacesDatabase->OpenQuery("SELECT count(*) FROM Countries").Field(0).Integer() == 2)
                AddZone(*files->PlacesDatabase, "Bhutan", "90E00");
        }
        c.prepare();
        const auto before = folder();
        const std::string bytes = fs::exists(user) ? FileBytes(user) : "";

        auto holder = Database::Open(c.held, "bb22222");
        holder->ExecuteScript(c.lock);
        OpenedFiles s;
        RecordingPrompter prompt; // would answer yes to setting it aside
        s.Prompt = &prompt;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(OpenError(s), c.message);
        // Beside the wait, the opening reads all three files: a sanitized build is slow at it.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(8000))
            << "the start would look frozen";
        EXPECT_TRUE(prompt.Messages.empty()) << prompt.Messages.front();
        EXPECT_FALSE(s.Files);
        EXPECT_EQ(folder(), before);
        EXPECT_TRUE((fs::exists(user) ? FileBytes(user) : "") == bytes) << "the places file was changed";

        holder->ExecuteScript("ROLLBACK");
        ASSERT_EQ(OpenError(s), "");
        EXPECT_TRUE(prompt.Messages.empty()) << prompt.Messages.front();
        EXPECT_EQ(s.Files->PlacesDatabase->OpenQuery("SELECT count(*) FROM Countries").Field(0).Integer(),
                  c.zonesAfter);
    }

    // The horoscope form's second open reads the file again: a lock taken
    // since start-up is told the same way, and the open files stay usable.
    auto files = OpenDataFiles(where);
    const auto places = files->PlacesRecordset;
    auto holder = Database::Open(user, "bb22222");
    holder->ExecuteScript("BEGIN EXCLUSIVE");
    try {
        files->ReopenRecordsets();
        ADD_FAILURE() << "the recordsets opened on a locked file";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(std::string(e.what()), userInUse);
    }
    EXPECT_EQ(files->PlacesRecordset, places);
    holder->ExecuteScript("ROLLBACK");
    files->ReopenRecordsets();
    files->CountriesRecordset->Seek("=", {"India"});
    EXPECT_FALSE(files->CountriesRecordset->NoMatch());

    // A lock taken in the middle of work is told in the same words, for a
    // read and for a write alike (which adds that nothing was saved), after
    // the opening's short wait: the windows' work waits no longer than their start.
    holder->ExecuteScript("BEGIN EXCLUSIVE");
    const std::tuple<const char*, std::function<void()>, const std::string&> work[] = {
        {"a read", [&] { files->CountriesRecordset->Seek("=", {"Nepal"}); }, userInUse},
        {"a write", [&] { AddZone(*files->PlacesDatabase, "Tibet", "91E00"); }, userUnsaved},
    };
    for (const auto& [what, run, told] : work) {
        std::this_thread::sleep_for(std::chrono::milliseconds(LockQuietMs + 100));
        const auto start = std::chrono::steady_clock::now();
        try {
            run();
            ADD_FAILURE() << what << " went through another program's lock";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(std::string(e.what()), told) << what;
        }
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_GE(waited, std::chrono::milliseconds(LockWaitMs - 100)) << what;
        EXPECT_LT(waited, std::chrono::milliseconds(6000)) << what << ": the window would look frozen";
    }
    holder->ExecuteScript("ROLLBACK");
}

// A places file that opens with the right password but not with the INI's is
// no damaged file: the program's own copy fails the same way, so the INI is
// named and the user's places stay where they are.
TEST_F(ProgramFolder, AWrongInstallationPasswordNamesTheIniAndTouchesNoUserFile) {
    const auto user = where.UserDataDir / "Data" / "zvbData2.db";
    {
        auto files = OpenDataFiles(where);
        AddZone(*files->PlacesDatabase, "Bhutan", "90E00");
    }
    const std::string bytes = FileBytes(user);
    const std::string ini = (where.ProgramDir / "tormuna.ini").string();
    const std::string shipped = (where.ProgramDir / "Data" / "zvbData2.db").string();
    const struct {
        const char* password;
        std::string message;
    } cases[] = {
        {"bb99999", "Neither the places file " + user.string() + " nor the one supplied with the program, " +
                        shipped + ", opens: the password in " + ini +
                        " ([Data] Password2) is wrong, or they are not databases. No file was changed."},
        {"", "Neither the places file " + user.string() + " nor the one supplied with the program, " +
                 shipped + ", opens: they are password-protected or not databases, and " + ini +
                 " gives no password ([Data] Password2). No file was changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        WriteIni("aa11111", c.password, "cc33333");
        OpenedFiles s;
        RecordingPrompter prompt;
        prompt.Answers = {Prompter::Answer::Yes};
        s.Prompt = &prompt;
        EXPECT_EQ(OpenError(s), c.message);
        EXPECT_TRUE(prompt.Messages.empty()) << prompt.Messages.front();
        EXPECT_FALSE(s.Files);
        EXPECT_EQ(FileBytes(user), bytes);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(user.parent_path()), {}), 1);
    }
    // With the right password again, the user's own zone is there.
    WriteIni("aa11111", "bb22222", "cc33333");
    auto files = OpenDataFiles(where);
    files->CountriesRecordset->Seek("=", {"Bhutan"});
    EXPECT_FALSE(files->CountriesRecordset->NoMatch());
}

// Indexes hold nothing of their own: a file without them is mended at once,
// without asking and without losing the user's rows.
TEST_F(ProgramFolder, MissingIndexesOfThePlacesFileAreMadeAgain) {
    const auto user = where.UserDataDir / "Data" / "zvbData2.db";
    auto indexes = [&] {
        auto db = Database::Open(user, "bb22222");
        std::vector<std::string> names;
        for (auto q = db->OpenQuery("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                    "ORDER BY name");
             !q.Eof(); q.MoveNext())
            names.push_back(q.Field(0).Text());
        return names;
    };
    {
        auto files = OpenDataFiles(where);
        AddZone(*files->PlacesDatabase, "Bhutan", "90E00");
    }
    const auto all = indexes();
    ASSERT_EQ(all.size(), 6u);
    {
        auto db = Database::Open(user, "bb22222");
        for (const auto& name : all)
            db->Execute("DROP INDEX " + QuoteName(name));
        db->Execute("CREATE INDEX \"places:placename\" ON Places (PlaceName)"); // another case: no new one
    }
    OpenedFiles s;
    RecordingPrompter prompt;
    s.Prompt = &prompt;
    ASSERT_EQ(OpenError(s), "");
    EXPECT_TRUE(prompt.Messages.empty());
    EXPECT_EQ(s.Files->CountriesRecordset->Index(), "Country");
    s.Files->CountriesRecordset->Seek("=", {"Bhutan"});
    EXPECT_FALSE(s.Files->CountriesRecordset->NoMatch());
    s.Files->PlacesRecordset->Index("Place");
    s.Files->PlacesRecordset->Seek(">=", {2, ""});
    EXPECT_EQ(s.Files->PlacesRecordset->Field("PlaceName").Text(), "Delhi");
    s.Files.reset();
    EXPECT_EQ(indexes(),
              (std::vector<std::string>{"Countries:Country", "Countries:Country ID", "Countries:PrimaryKey",
                                        "Places:Place", "Places:PrimaryKey", "places:placename"}));
}

// The program's own places file is checked before its first copy: its fault
// is named as the installation's, nothing is copied or asked, and once the
// installation is mended the program starts as on any first day.
TEST_F(ProgramFolder, ADamagedShippedPlacesFileIsNamedAndNeverCopied) {
    const auto shipped = where.ProgramDir / "Data" / "zvbData2.db";
    const auto user = where.UserDataDir / "Data" / "zvbData2.db";
    const std::string good = FileBytes(shipped);
    std::filesystem::create_directories(user.parent_path());
    const struct {
        const char* name;
        std::function<void()> apply;
        const char* reason;
    } damages[] = {
        {"not a database",
         [&] { std::ofstream(shipped, std::ios::binary | std::ios::trunc) << std::string(4096, 'x'); },
         "([Data] Password2)"},
        {"a table gone", [&] { Database::Open(shipped, "bb22222")->Execute("DROP TABLE Countries"); },
         "there is no table \"Countries\""},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        d.apply();
        for (bool userCopyDamaged : {false, true}) {
            if (userCopyDamaged) std::ofstream(user, std::ios::binary | std::ios::trunc) << "damaged copy";
            OpenedFiles s;
            RecordingPrompter prompt;
            s.Prompt = &prompt;
            const std::string msg = OpenError(s);
            EXPECT_NE(msg.find("supplied with the program, " + shipped.string()), std::string::npos) << msg;
            EXPECT_NE(msg.find(d.reason), std::string::npos) << msg;
            EXPECT_EQ(msg.find("bb22222"), std::string::npos) << "the message shows a password";
            EXPECT_TRUE(prompt.Messages.empty()) << prompt.Messages.front();
            EXPECT_EQ(std::filesystem::exists(user), userCopyDamaged);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(where.UserDataDir / "Data"), {}),
                      userCopyDamaged ? 1 : 0);
            std::filesystem::remove(user);
        }
        std::ofstream(shipped, std::ios::binary | std::ios::trunc) << good;
        OpenedFiles s;
        RecordingPrompter prompt;
        s.Prompt = &prompt;
        EXPECT_EQ(OpenError(s), "");
        EXPECT_TRUE(prompt.Messages.empty());
        s.Files.reset();
        std::filesystem::remove(user);
    }
}

// The installation INI is read as Qt reads INI files; when it cannot give a
// password, a data file that needs one names the INI and what is wrong with it.
TEST_F(ProgramFolder, TheInstallationIniIsReadAsQtReadsItAndNamedWhenItFails) {
    OpenDataFiles(where); // past the first start: the user's places file is there
    const auto iniPath = where.ProgramDir / "tormuna.ini";
    const std::string ini = iniPath.string();
    const std::string dictionary = (where.ProgramDir / "Data" / "zvbData3.db").string();
    const struct {
        const char* name;
        const char* text; // nullptr: no INI
        std::string message;
    } cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF[Data]\nPassword1=aa11111\nPassword2=bb22222\nPassword3=cc33333\n",
         ""},
        {"quoted passwords",
         "[Installation]\nAboutNotice=\"Notice, with a comma\"\n[Data]\nPassword1=\"aa11111\"\n"
         "Password2 = \"bb22222\"\nPassword3=\"cc33333\" ; the dictionary\n",
         ""},
        {"missing", nullptr,
         "Cannot open data file " + dictionary +
             ": it is password-protected or not a database, and the installation's settings file " + ini +
             ", which gives its password, is missing"},
        {"no password given", "[Data]\nPassword1=aa11111\nPassword2=bb22222\n",
         "Cannot open data file " + dictionary +
             ": it is password-protected or not a database, and the installation's settings file " + ini +
             " gives no password for it ([Data] Password3)"},
        {"a wrong password", "[Data]\nPassword1=aa11111\nPassword2=bb22222\nPassword3=cc99999\n",
         "Cannot open data file " + dictionary + ": the password that the installation's settings file " +
             ini + " gives for it ([Data] Password3) does not open it, or it is not a database"},
        {"a comma outside quotes", "[Data]\nPassword1=aa11111\nPassword2=bb22222\nPassword3=cc3,3333\n",
         "Cannot open data file " + dictionary +
             ": it is password-protected or not a database, and the installation's settings file " + ini +
             ", which gives its password, gives [Data] Password3 with a comma outside quotes (write it in "
             "double quotes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(iniPath);
        if (c.text) std::ofstream(iniPath, std::ios::binary) << c.text;
        OpenedFiles s;
        RecordingPrompter prompt;
        s.Prompt = &prompt;
        const std::string msg = OpenError(s);
        EXPECT_EQ(msg, c.message);
        for (const char* password : {"aa11111", "bb22222", "cc3"})
            EXPECT_EQ(msg.find(password), std::string::npos) << "the message shows a password";
        EXPECT_TRUE(prompt.Messages.empty());
    }
}

// A places file the user may not write is no damaged file: without a missing
// index it could not be given, it opens and serves; saving names the cause.
TEST_F(ProgramFolder, AReadOnlyPlacesFileWithAMissingIndexOpensWithoutIt) {
    const auto user = where.UserDataDir / "Data" / "zvbData2.db";
    {
        auto files = OpenDataFiles(where);
        AddZone(*files->PlacesDatabase, "Bhutan", "90E00");
        files->PlacesDatabase->Execute("DROP INDEX \"Countries:Country\"");
        files->PlacesDatabase->Execute("DROP INDEX \"Places:Place\"");
    }
    std::filesystem::permissions(user, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    const std::string bytes = FileBytes(user);
    if (!OrdinaryUserReaches(user.parent_path()))
        GTEST_SKIP() << "an ordinary user cannot reach " << user.parent_path();
    // Root writes any file whatever its mode, so the program runs as an
    // ordinary user for this, in a child process.
    const std::string seen = AsOrdinaryUser([&] {
        OpenedFiles s;
        RecordingPrompter prompt;
        s.Prompt = &prompt;
        std::string out = OpenError(s);
        if (!out.empty()) return "open failed: " + out;
        for (const auto& m : prompt.Messages)
            out += "asked: " + m + "\n";
        auto& countries = *s.Files->CountriesRecordset;
        countries.Seek("=", {"Bhutan"});
        out += countries.NoMatch() ? "Bhutan not found\n" : "Bhutan found\n";
        countries.MoveFirst();
        out += "first zone " + countries.Field("Country").Text() + "\n";
        auto& places = *s.Files->PlacesRecordset;
        places.Index("Place");
        places.Seek(">=", {2, ""});
        out += "place " + places.Field("PlaceName").Text() + "\n";
        out += "save: " + PlacesSaveProblem(user) + "\n";
        return out;
    });
    EXPECT_EQ(seen, "Bhutan found\nfirst zone Bhutan\nplace Delhi\nsave: the file " + user.string() +
                        " cannot be written (Permission denied)\n");
    EXPECT_EQ(FileBytes(user), bytes);
}

// Something other than a file at a data file's path is named for what it is,
// and is never set aside.
TEST_F(ProgramFolder, AFolderAtADataFilesPathIsNamedAsSuch) {
    for (const auto& file :
         {where.UserDataDir / "Data" / "zvbData2.db", where.ProgramDir / "Data" / "zvbData1.db"}) {
        SCOPED_TRACE(file.string());
        std::filesystem::remove_all(file);
        std::filesystem::create_directories(file / "inside");
        OpenedFiles s;
        RecordingPrompter prompt;
        s.Prompt = &prompt;
        EXPECT_EQ(OpenError(s),
                  "Cannot open data file " + file.string() + ": a folder stands there, not a file");
        EXPECT_TRUE(prompt.Messages.empty());
        EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
        std::filesystem::remove_all(file);
    }
}

// A journal left behind moves with its file, so that it is never played into
// the fresh copy; no earlier file set aside is overwritten.
TEST(SetAside, RenamesTheFileWithItsJournalToTheFirstFreeName) {
    TempDir dir;
    const auto file = dir / "zvbData2.db";
    std::ofstream(dir / "zvbData2.damaged-1.db") << "older";
    std::ofstream(file) << "damaged";
    std::ofstream(file.string() + "-journal") << "journal";
    EXPECT_EQ(SetAsideDamagedFile(file), dir / "zvbData2.damaged-2.db");
    EXPECT_EQ(FileBytes(dir / "zvbData2.damaged-1.db"), "older");
    EXPECT_EQ(FileBytes(dir / "zvbData2.damaged-2.db"), "damaged");
    EXPECT_EQ(FileBytes(dir / "zvbData2.damaged-2.db-journal"), "journal");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-journal"));
}

TEST(UserDataDir, FollowsXdgDataHomeElseHome) {
    EnvironmentVariable home("HOME", "/home/asha");
    {
        EnvironmentVariable xdg("XDG_DATA_HOME", "/tmp/xdg");
        EXPECT_EQ(DefaultUserDataDir(), std::filesystem::path("/tmp/xdg/Tormuna"));
    }
    EnvironmentVariable relative("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(DefaultUserDataDir(), std::filesystem::path("/home/asha/.local/share/Tormuna"));
}

} // namespace

#include "platform/db/DataFiles.h"
#include "DbFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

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

    std::string OpenError(Session& s) {
        try {
            OpenDataFiles(s, where);
        } catch (const Error& e) {
            return e.what();
        }
        return {};
    }

    TempDir dir;
    DataFileLocations where;
};

TEST_F(ProgramFolder, StartUpOpensTheTenRecordsetsIntoTheSession) {
    Session s;
    OpenDataFiles(s, where);
    ASSERT_TRUE(s.Files);
    EXPECT_EQ(s.TextTables, s.Files.get());
    auto& f = *s.Files;
    EXPECT_EQ(f.PlacesPath(), where.UserDataDir / "Data" / "zvbData2.db");
    EXPECT_EQ(f.CountriesRecordset->Index(), "Country");
    EXPECT_EQ(f.DictionaryRecordset->Index(), "ID");
    EXPECT_EQ(f.PredictionsRecordset->Index(), "Code");
    EXPECT_EQ(f.VarshphalRecordset->Index(), "Primarykey");
    EXPECT_EQ(f.MatchRecordset->Index(), "ID");
    EXPECT_EQ(f.PlacesRecordset->Index(), "");
    EXPECT_EQ(f.GrammarRecordset->Index(), "");
    EXPECT_EQ(f.DecRecordset->Field("dec_h").Text(), "intro h");
    EXPECT_EQ(f.VarshaPhalRecordset->Name(), "Varsha_Phal");
    EXPECT_EQ(f.DataRecordset->Name(), "Data");

    f.CountriesRecordset->Seek("=", {"India"});
    EXPECT_EQ(f.CountriesRecordset->Field("Zone").Text(), "82E30");

    f.DictionaryRecordset->Index("");
    s.TextTables->SelectCalcIndexes();
    EXPECT_EQ(f.DictionaryRecordset->Index(), "ID");
    EXPECT_EQ(f.VarshphalRecordset->Index(), "PrimaryKey");
}

TEST_F(ProgramFolder, AMissingFileOrWrongPasswordOpensNothingAndNamesTheFile) {
    WriteIni("aa11111", "bb22222", "wrong99");
    Session s;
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
        auto files = DataFiles::Open(where);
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
    auto files = DataFiles::Open(where);
    auto q = files->PlacesDatabase->OpenQuery("SELECT Country FROM Countries ORDER BY rowid");
    std::vector<std::string> names;
    for (; !q.Eof(); q.MoveNext())
        names.push_back(q.Field(0).Text());
    EXPECT_EQ(names, (std::vector<std::string>{"Nepal", "India", "Bhutan"}));
}

TEST_F(ProgramFolder, AFailedFirstCopySaysWhyAndLeavesNoUserFile) {
    // Something in the way of the copy: a folder where the partial copy goes.
    const auto user = where.UserDataDir / "Data" / "zvbData2.db";
    std::filesystem::create_directories(user.string() + ".partial/inside");
    Session s;
    const std::string message = OpenError(s);
    const std::string head =
        "Cannot copy " + (where.ProgramDir / "Data" / "zvbData2.db").string() + " to " + user.string() + ": ";
    ASSERT_EQ(message.rfind(head, 0), 0u) << message;
    EXPECT_GT(message.size(), head.size()) << "no cause given";
    EXPECT_FALSE(std::filesystem::exists(user));
}

// Whether the user's places file takes changes, said before any is made.
TEST_F(ProgramFolder, APlacesFileThatCannotBeSavedIsNamedWithTheCause) {
    auto files = DataFiles::Open(where);
    const auto path = files->PlacesPath();
    EXPECT_EQ(PlacesSaveProblem(path), "");
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const auto folder = path.parent_path();
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(PlacesSaveProblem(path),
              "the file " + path.string() + " cannot be written (Permission denied)");
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(PlacesSaveProblem(path),
              "the folder " + folder.string() + " cannot be written (Permission denied)");
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(ProgramFolder, TheSecondOpenGivesFreshRecordsetsButKeepsGrammarAndDec) {
    auto files = DataFiles::Open(where);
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

TEST(UserDataDir, FollowsXdgDataHomeElseHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(DefaultUserDataDir(), std::filesystem::path("/tmp/xdg/Tormuna"));
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", getenv("HOME") ? getenv("HOME") : "/root", 1);
    EXPECT_EQ(DefaultUserDataDir(), std::filesystem::path(getenv("HOME")) / ".local/share/Tormuna");
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace

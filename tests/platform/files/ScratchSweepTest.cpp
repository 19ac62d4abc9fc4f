#include "platform/files/ScratchSweep.h"
#include "DbFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace tormuna;
using namespace tormuna::testing;
namespace fs = std::filesystem;

namespace {

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

pid_t GonePid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// What stands at a name in the temporary folder before a sweep. A folder's
// entries are files, except "name/" (a folder) and "name@" (a link to a file
// elsewhere).
struct Row {
    enum Kind { Folder, LinkToFolder, PlainFile } kind;
    std::string name;
    std::vector<std::string> entries;
    bool removed;
};

// Makes each row in temp, its link targets in elsewhere; with old set, the
// folders last changed on 1 January 2000.
void Make(const fs::path& temp, const fs::path& elsewhere, const std::vector<Row>& rows, bool old) {
    std::ofstream(elsewhere / "document") << "the user's";
    for (const Row& row : rows) {
        const fs::path at = temp / row.name;
        if (row.kind == Row::PlainFile) {
            std::ofstream(at) << "%PDF-1.4 cut short";
            continue;
        }
        const fs::path folder = row.kind == Row::Folder ? at : elsewhere / row.name;
        fs::create_directory(folder);
        for (const std::string& e : row.entries) {
            if (e.ends_with("/"))
                fs::create_directory(folder / e.substr(0, e.size() - 1));
            else if (e.ends_with("@"))
                fs::create_symlink(elsewhere / "document", folder / e.substr(0, e.size() - 1));
            else
                std::ofstream(folder / e) << "%PDF-1.4 cut short";
        }
        if (row.kind == Row::LinkToFolder) fs::create_symlink(folder, at);
        if (old) {
            const struct timespec times[2] = {{946684800, 0}, {946684800, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
        }
    }
}

// A removed row is gone; a kept one stands as it was made, and so does
// whatever its links name.
void Check(const fs::path& temp, const fs::path& elsewhere, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path at = temp / row.name;
        const bool gone = !fs::exists(fs::symlink_status(at));
        EXPECT_EQ(gone, row.removed);
        if (gone || row.kind == Row::PlainFile) continue;
        std::set<std::string> made;
        for (std::string e : row.entries) {
            if (e.ends_with("/") || e.ends_with("@")) e.pop_back();
            made.insert(e);
        }
        EXPECT_EQ(Names(row.kind == Row::Folder ? at : elsewhere / row.name), made);
    }
    std::ifstream document(elsewhere / "document");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(document), {}), "the user's");
}

} // namespace

// A print job's scratch folder is removed only when its name is exactly
// the job's (prefix, a process that is gone, QTemporaryDir's six letters),
// it is a real folder, and it holds nothing but what the job writes there.
TEST(ScratchSweepTest, OnlyThePagesOfKilledPrintJobsAreRemoved) {
    TempDir temp, elsewhere;
    const std::string gone = "tormuna-pages-" + std::to_string(GonePid());
    const std::string running = "tormuna-pages-" + std::to_string(::getpid());
    const std::vector<Row> rows = {
        {Row::Folder, gone + "-AbCdEf", {"pages.pdf"}, true},
        {Row::Folder, gone + "-GhIjKl", {"pages.pdf", "probe"}, true},
        {Row::Folder, gone + "-MnOpQr", {}, true},
        {Row::Folder, running + "-AbCdEf", {"pages.pdf"}, false},
        {Row::Folder, gone + "-archive", {"pages.pdf"}, false},
        {Row::Folder, gone + "-AbCde", {"pages.pdf"}, false},
        {Row::Folder, gone + "-AbC123", {"pages.pdf"}, false},
        {Row::Folder, gone + "-AbCdEf-old", {"pages.pdf"}, false},
        {Row::Folder, "tormuna-pages-0" + gone.substr(14) + "-AbCdEf", {"pages.pdf"}, false},
        {Row::Folder, "tormuna-pages--AbCdEf", {"pages.pdf"}, false},
        {Row::Folder, gone + "-StUvWx", {"pages.pdf", "notes.txt"}, false},
        {Row::Folder, gone + "-YzAbCd", {"pages.pdf/"}, false},
        {Row::Folder, gone + "-EfGhIj", {"pages.pdf@"}, false},
        {Row::LinkToFolder, gone + "-KlMnOp", {"pages.pdf"}, false},
        {Row::PlainFile, gone + "-QrStUv", {}, false},
    };
    Make(temp.Path(), elsewhere.Path(), rows, false);
    ClearLeftOverPages(temp.Path());
    Check(temp.Path(), elsewhere.Path(), rows);
}

// Scratch folders of earlier versions' saves: named as QTemporaryDir names
// them after the application (or "qt_temp" for one without a name), holding
// only numbered work and check copies, last changed before the system
// started.
TEST(ScratchSweepTest, OnlyScratchFoldersOfEarlierSavesAreRemoved) {
    struct Case {
        std::string application;
        std::vector<Row> rows;
    };
    const std::vector<Case> cases = {
        {"",
         {{Row::Folder, "qt_temp-Old123", {"work0.ini", "check0.ini"}, true},
          {Row::Folder, "qt_temp-Old124", {"work.ini"}, false},
          {Row::Folder, "qt_temp-Old125", {"work1.ini@"}, false},
          {Row::Folder, "qt_temp-Old126", {"work1.ini/"}, false},
          {Row::LinkToFolder, "qt_temp-Old127", {"work1.ini"}, false},
          {Row::PlainFile, "qt_temp-Old128", {}, false}}},
        {"Tormuna",
         {{Row::Folder, "Tormuna-Old123", {"check7.ini"}, true},
          {Row::Folder, "qt_temp-Old123", {"work0.ini"}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.application);
        TempDir temp, elsewhere;
        Make(temp.Path(), elsewhere.Path(), c.rows, true);
        RemoveOldScratchFolders(temp.Path(), c.application);
        Check(temp.Path(), elsewhere.Path(), c.rows);
    }
}

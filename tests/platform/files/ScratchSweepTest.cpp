#include "platform/files/ScratchSweep.h"
#include "ChildProcess.h"
#include "DbFixture.h"
#include "EnvironmentVariable.h"
#include "common/Error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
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

// The print jobs' scratch folders that stand in folder.
std::set<std::string> PagesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().starts_with(PagesFolderPrefix)) names.insert(e.path().filename());
    return names;
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// While it stands, every lock of the jobs and the sweeps fails with error,
// as on a file system that keeps no locks (ENOLCK, EOPNOTSUPP, ENOSYS,
// EINVAL) or as if another always held it (EWOULDBLOCK).
class LocksFail {
public:
    explicit LocksFail(int error) : was_(SetPagesLockCall(Fail)) { error_ = error; }
    ~LocksFail() { SetPagesLockCall(was_); }
    LocksFail(const LocksFail&) = delete;
    LocksFail& operator=(const LocksFail&) = delete;

private:
    static int Fail(int, int) {
        errno = error_;
        return -1;
    }
    static inline int error_ = 0;
    LockCall was_;
};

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
        // A lock that no job holds: the job has ended, whatever its number
        // names now.
        {Row::Folder, gone + "-LoCkAb", {"pages.pdf", "lock"}, true},
        {Row::Folder, running + "-LoCkCd", {"pages.pdf", "probe", "lock"}, true},
        {Row::Folder, gone + "-LoCkEf", {"pages.pdf", "lock@"}, false},
        {Row::Folder, gone + "-LoCkGh", {"lock/"}, false},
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

// A job's folder stays while the job lives, even under a process id that
// names no process here (a job in another process namespace, or on another
// machine sharing the folder), and goes once the job is killed.
TEST(ScratchSweepTest, AJobKeepsItsPagesWhileItLivesWhateverItsProcessIdSays) {
    TempDir temp;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t job = ::fork();
    if (job == 0) {
        ::close(ready[0]);
        ::alarm(60);
        try {
            PagesScratch scratch(temp.Path());
            std::ofstream(scratch.Path() / PagesFile) << "%PDF-1.4 being written";
            const std::string name = scratch.Path().filename().string();
            if (::write(ready[1], name.data(), name.size()) == static_cast<ssize_t>(name.size())) {
                ::close(ready[1]);
                ::pause();
            }
        } catch (...) {
        }
        ::_exit(1);
    }
    ::close(ready[1]);
    char buffer[256];
    const ssize_t n = ::read(ready[0], buffer, sizeof buffer);
    ::close(ready[0]);
    const std::string made(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    ASSERT_TRUE(made.starts_with("tormuna-pages-" + std::to_string(job) + "-")) << made;
    const fs::path seen =
        temp / ("tormuna-pages-" + std::to_string(GonePid()) + made.substr(made.rfind('-')));
    fs::rename(temp / made, seen);

    ClearLeftOverPages(temp.Path());
    const bool kept = fs::is_directory(fs::symlink_status(seen));
    EXPECT_TRUE(kept) << "the live job's folder was swept";
    if (kept) {
        EXPECT_EQ(Names(seen), (std::set<std::string>{"lock", "pages.pdf"}));
    }

    ::kill(job, SIGKILL);
    ::waitpid(job, nullptr, 0);
    ClearLeftOverPages(temp.Path());
    EXPECT_FALSE(fs::exists(fs::symlink_status(seen)));
}

// Where the file system keeps no locks, a job still gets its folder, and
// only that one: the lock file stands unlocked beside the pages, and the
// folder goes when the job ends. The sweep, whose locks fail the same way,
// tells the jobs that have ended by their process id, as it told earlier
// versions' folders; the folders that tries of the last version left there,
// each with its lock file, go with them.
TEST(ScratchSweepTest, WhereTheFileSystemKeepsNoLocksAJobIsToldByItsProcessId) {
    for (const int error : {ENOLCK, EOPNOTSUPP, ENOSYS, EINVAL}) {
        SCOPED_TRACE(std::strerror(error));
        TempDir temp, elsewhere;
        const LocksFail locks(error);
        {
            const PagesScratch scratch(temp.Path());
            EXPECT_EQ(PagesIn(temp.Path()), std::set<std::string>{scratch.Path().filename().string()});
            EXPECT_TRUE(scratch.Path().filename().string().starts_with("tormuna-pages-" +
                                                                       std::to_string(::getpid()) + "-"));
            EXPECT_EQ(Names(scratch.Path()), std::set<std::string>{"lock"});
            std::ofstream(scratch.Path() / PagesFile) << "%PDF-1.4 being written";
            ClearLeftOverPages(temp.Path());
            EXPECT_EQ(Names(scratch.Path()), (std::set<std::string>{"lock", "pages.pdf"}));
        }
        EXPECT_EQ(Names(temp.Path()), std::set<std::string>());

        const std::string gone = "tormuna-pages-" + std::to_string(GonePid());
        const std::string running = "tormuna-pages-" + std::to_string(::getpid());
        const std::vector<Row> rows = {
            {Row::Folder, gone + "-LoCkAb", {"lock"}, true},
            {Row::Folder, gone + "-LoCkCd", {"pages.pdf", "probe", "lock"}, true},
            {Row::Folder, running + "-LoCkEf", {"pages.pdf", "lock"}, false},
            {Row::Folder, running + "-LoCkGh", {"lock"}, false},
            {Row::Folder, gone + "-AbCdEf", {"pages.pdf"}, true},
            {Row::Folder, running + "-AbCdEf", {"pages.pdf"}, false},
            {Row::Folder, gone + "-LoCkIj", {"pages.pdf", "lock@"}, false},
            {Row::Folder, gone + "-LoCkKl", {"pages.pdf", "lock", "notes.txt"}, false},
        };
        Make(temp.Path(), elsewhere.Path(), rows, false);
        ClearLeftOverPages(temp.Path());
        Check(temp.Path(), elsewhere.Path(), rows);
    }
}

// A lock that cannot be taken for any other cause refuses the job, naming
// the cause, and each of its tries removes what it made: nothing is left.
// The sweep keeps every folder whose lock it cannot take, whatever its
// process id.
TEST(ScratchSweepTest, AJobWhoseLockIsNeverHadLeavesNothing) {
    TempDir temp, elsewhere;
    const LocksFail locks(EWOULDBLOCK);
    std::string message;
    try {
        const PagesScratch scratch(temp.Path());
        message = "made " + scratch.Path().string();
    } catch (const Error& e) {
        message = e.what();
    }
    EXPECT_EQ(message, "No temporary folder for the pages: cannot write in " + temp.Path().string() + ": " +
                           std::strerror(EWOULDBLOCK));
    EXPECT_EQ(Names(temp.Path()), std::set<std::string>());

    const std::string gone = "tormuna-pages-" + std::to_string(GonePid());
    const std::vector<Row> rows = {
        {Row::Folder, gone + "-LoCkAb", {"pages.pdf", "lock"}, false},
        {Row::Folder, gone + "-AbCdEf", {"pages.pdf"}, true},
    };
    Make(temp.Path(), elsewhere.Path(), rows, false);
    ClearLeftOverPages(temp.Path());
    Check(temp.Path(), elsewhere.Path(), rows);
}

// A scratch folder's name is made of ASCII letters only, each of the 52
// with its chance, and a folder of any of them is one the sweep knows.
TEST(ScratchSweepTest, AScratchFolderIsNamedInLettersTheSweepKnows) {
    const std::string letters = PagesFolderLetters();
    EXPECT_EQ(letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    TempDir temp, elsewhere;
    const std::string gone = "tormuna-pages-" + std::to_string(GonePid()) + "-";
    std::vector<Row> rows;
    for (const char c : letters)
        rows.push_back({Row::Folder, gone + std::string(6, c), {"pages.pdf", "lock"}, true});
    Make(temp.Path(), elsewhere.Path(), rows, false);
    ClearLeftOverPages(temp.Path());
    Check(temp.Path(), elsewhere.Path(), rows);
}

// A temporary folder that cannot take the pages is named with the cause,
// and no scratch is made anywhere else instead: not in the working folder,
// not in the root folder.
TEST(ScratchSweepTest, ATemporaryFolderThatCannotTakeThePagesIsNamed) {
    TempDir dir;
    fs::create_directory(dir / "shut");
    std::ofstream(dir / "file") << "not a folder";
    const std::string d = dir.Path().string(), no = "No temporary folder for the pages: ";
    // The root folder, from as deep as the temporary folder is.
    std::string up = d;
    for (fs::path p = dir.Path(); p != p.root_path(); p = p.parent_path())
        up += "/..";
    const struct {
        std::string tmpdir;
        bool ordinaryUser; // the superuser writes any folder
        std::string message;
    } cases[] = {
        {d + "/missing", false, no + "cannot write in " + d + "/missing: No such file or directory"},
        {d + "/file", false, no + "cannot write in " + d + "/file: Not a directory"},
        {d + "/shut", true, no + "cannot write in " + d + "/shut: Permission denied"},
        {"tmp", false, no + "TMPDIR \"tmp\" is not a full path"},
        {".", false, no + "TMPDIR \".\" is not a full path"},
        {"/", false, no + "TMPDIR \"/\" is the root folder"},
        {up, false, no + "TMPDIR \"" + up + "\" is the root folder"},
    };
    const std::set<std::string> inWorkingFolder = PagesIn("."), inRoot = PagesIn("/");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tmpdir);
        EnvironmentVariable temp("TMPDIR", c.tmpdir);
        const auto make = []() -> std::string {
            try {
                const PagesScratch scratch(TemporaryFolder());
                return "made " + scratch.Path().string();
            } catch (const Error& e) {
                return e.what();
            }
        };
        EXPECT_EQ(c.ordinaryUser ? AsOrdinaryUser(make) : make(), c.message);
        EXPECT_EQ(PagesIn("."), inWorkingFolder);
        EXPECT_EQ(PagesIn("/"), inRoot);
    }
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

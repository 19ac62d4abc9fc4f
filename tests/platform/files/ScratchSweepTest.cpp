#include "platform/files/ScratchSweep.h"
#include "ChildProcess.h"
#include "DbFixture.h"
#include "EnvironmentVariable.h"
#include "common/Error.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <set>
#include <sys/file.h>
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
    explicit LocksFail(int error) : was_(SetLockCall(Fail)) { error_ = error; }
    ~LocksFail() { SetLockCall(was_); }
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
// elsewhere); a file "lock" holds record.
struct Row {
    enum Kind { Folder, LinkToFolder, PlainFile } kind;
    std::string name;
    std::vector<std::string> entries;
    bool removed;
    std::string record = {};
};

// The record of a job here that had its lock, as process pid.
std::string Ended(pid_t pid) {
    return PagesJobRecord(pid, ThisProcessPlace(), true);
}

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
                std::ofstream(folder / e) << (e == PagesLockFile ? row.record : "%PDF-1.4 cut short");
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
// the job's (prefix, its process id, QTemporaryDir's six letters), it is a
// real folder, and it holds nothing but what the job writes there. Each
// folder's record says that its job had its lock, which nobody holds now.
TEST(ScratchSweepTest, OnlyThePagesOfKilledPrintJobsAreRemoved) {
    TempDir temp, elsewhere;
    const pid_t gonePid = GonePid();
    const std::string gone = "tormuna-pages-" + std::to_string(gonePid);
    const std::string running = "tormuna-pages-" + std::to_string(::getpid());
    const std::string ended = Ended(gonePid);
    const std::vector<Row> rows = {
        {Row::Folder, gone + "-AbCdEf", {"pages.pdf", "lock"}, true, ended},
        {Row::Folder, gone + "-GhIjKl", {"pages.pdf", "probe", "lock"}, true, ended},
        {Row::Folder, gone + "-MnOpQr", {"lock"}, true, ended},
        // A lock that no job holds: the job has ended, whatever its number
        // names now.
        {Row::Folder, running + "-LoCkCd", {"pages.pdf", "probe", "lock"}, true, Ended(::getpid())},
        {Row::Folder, gone + "-LoCkEf", {"pages.pdf", "lock@"}, false},
        {Row::Folder, gone + "-LoCkGh", {"lock/"}, false},
        {Row::Folder, gone + "-archive", {"pages.pdf", "lock"}, false, ended},
        {Row::Folder, gone + "-AbCde", {"pages.pdf", "lock"}, false, ended},
        {Row::Folder, gone + "-AbC123", {"pages.pdf", "lock"}, false, ended},
        {Row::Folder, gone + "-AbCdEf-old", {"pages.pdf", "lock"}, false, ended},
        {Row::Folder, "tormuna-pages-0" + gone.substr(14) + "-AbCdEf", {"pages.pdf", "lock"}, false, ended},
        {Row::Folder, "tormuna-pages--AbCdEf", {"pages.pdf", "lock"}, false, ended},
        {Row::Folder, gone + "-StUvWx", {"pages.pdf", "lock", "notes.txt"}, false, ended},
        {Row::Folder, gone + "-YzAbCd", {"pages.pdf/", "lock"}, false, ended},
        {Row::Folder, gone + "-EfGhIj", {"pages.pdf@", "lock"}, false, ended},
        {Row::LinkToFolder, gone + "-KlMnOp", {"pages.pdf", "lock"}, false, ended},
        {Row::PlainFile, gone + "-QrStUv", {}, false},
    };
    Make(temp.Path(), elsewhere.Path(), rows, false);
    ClearLeftOverPages(temp.Path());
    Check(temp.Path(), elsewhere.Path(), rows);
}

// A real job's folder stays while the job lives and goes once it is
// killed, whether the job and the sweep each have locks or not. A job
// without a lock says so in its record and is told by its process id, never
// by the lock that nobody took; a job with its lock says so once it has it.
TEST(ScratchSweepTest, AJobKeepsItsPagesWhileItLivesAndLosesThemWhenKilled) {
    const struct {
        bool jobLocks, sweepLocks;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("job ") + (c.jobLocks ? "with" : "without") + " locks, sweep " +
                     (c.sweepLocks ? "with" : "without"));
        TempDir temp;
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t job = ::fork();
        if (job == 0) {
            ::close(ready[0]);
            ::alarm(60);
            std::optional<LocksFail> noLocks;
            if (!c.jobLocks) noLocks.emplace(ENOLCK);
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
        const fs::path folder = temp / made;
        std::ifstream record(folder / PagesLockFile);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(record), {}),
                  PagesJobRecord(job, ThisProcessPlace(), c.jobLocks));

        std::optional<LocksFail> noLocks;
        if (!c.sweepLocks) noLocks.emplace(ENOLCK);
        ClearLeftOverPages(temp.Path());
        const bool kept = fs::is_directory(fs::symlink_status(folder));
        EXPECT_TRUE(kept) << "the live job's folder was swept";
        if (kept) {
            EXPECT_EQ(Names(folder), (std::set<std::string>{"lock", "pages.pdf"}));
        }
        ::kill(job, SIGKILL);
        ::waitpid(job, nullptr, 0);
        ClearLeftOverPages(temp.Path());
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
    }
}

// What a sweep knows of a job is what the job's record lets it know. The
// job's process id means something only on the same machine, in the same
// system start and in the same pid namespace; its lock tells only where the
// job had it, and only on the same machine, whose kernel keeps the locks of
// every namespace: another machine's file system may keep locks of its own.
// Each job's record here has one thing changed from this process's place.
TEST(ScratchSweepTest, AJobIsToldEndedOnlyByWhatItsRecordLetsTheSweepKnow) {
    const ProcessPlace here = ThisProcessPlace();
    ASSERT_FALSE(here.boot.empty() || here.host.empty() || here.pidNamespace.empty());
    ProcessPlace otherStart = here, otherHost = here, otherNamespace = here;
    otherStart.boot[0] = here.boot[0] == 'a' ? 'b' : 'a';
    otherHost.host += "-2";
    otherNamespace.pidNamespace = std::to_string(std::stoull(here.pidNamespace) + 1);
    const pid_t gone = GonePid(), live = ::getpid();
    enum Lock { None, HeldByJob, LeftFree };
    const struct {
        const char* what;
        ProcessPlace place;
        pid_t pid;
        Lock lock;
        bool sweepLocks, removed;
    } cases[] = {
        {"a lockless job killed here", here, gone, None, true, true},
        {"a lockless job running here", here, live, None, true, false},
        {"a lockless job in another namespace", otherNamespace, gone, None, true, false},
        {"a lockless job in another namespace, a lockless sweep", otherNamespace, gone, None, false, false},
        {"a job with its lock in another namespace, a lockless sweep", otherNamespace, gone, HeldByJob, false,
         false},
        {"a job with its lock in another namespace", otherNamespace, gone, HeldByJob, true, false},
        {"a job that had its lock in another namespace", otherNamespace, live, LeftFree, true, true},
        {"a job that had its lock in another system start", otherStart, gone, LeftFree, true, false},
        {"a job that had its lock on another host", otherHost, gone, LeftFree, true, false},
        {"a lockless job of another system start", otherStart, gone, None, false, false},
        {"a lockless job on another host", otherHost, gone, None, false, false},
        {"a job that had its lock killed here, a lockless sweep", here, gone, LeftFree, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir temp;
        const fs::path folder = temp / ("tormuna-pages-" + std::to_string(c.pid) + "-AbCdEf");
        fs::create_directory(folder);
        std::ofstream(folder / PagesFile) << "%PDF-1.4 being written";
        std::ofstream(folder / PagesLockFile) << PagesJobRecord(c.pid, c.place, c.lock != None);
        const int holder = ::open((folder / PagesLockFile).c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(holder, 0);
        if (c.lock == HeldByJob) {
            ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
        }
        {
            std::optional<LocksFail> noLocks;
            if (!c.sweepLocks) noLocks.emplace(ENOLCK);
            ClearLeftOverPages(temp.Path());
        }
        ::close(holder);
        EXPECT_EQ(!fs::exists(folder), c.removed);
    }

    // A folder whose record tells nothing stays: an earlier version's, with
    // or without its lock file, one whose job was killed before its record
    // was written whole, one of another process's record.
    TempDir temp, elsewhere;
    const std::string name = "tormuna-pages-" + std::to_string(gone);
    const std::string ended = Ended(gone);
    const std::vector<Row> rows = {
        {Row::Folder, name + "-AbCdEf", {"pages.pdf"}, false},
        {Row::Folder, name + "-GhIjKl", {"pages.pdf", "lock"}, false, ""},
        {Row::Folder, name + "-MnOpQr", {}, false},
        {Row::Folder, name + "-StUvWx", {"lock"}, false, ended.substr(0, ended.find("pidns"))},
        {Row::Folder, name + "-YzAbCd", {"pages.pdf", "lock"}, false, ended + "lock held\n"},
        {Row::Folder, name + "-EfGhIj", {"pages.pdf", "lock"}, false, Ended(live)},
        {Row::Folder, name + "-KlMnOp", {"pages.pdf", "lock"}, true, ended},
    };
    Make(temp.Path(), elsewhere.Path(), rows, false);
    ClearLeftOverPages(temp.Path());
    Check(temp.Path(), elsewhere.Path(), rows);
}

// Where the file system keeps no locks, a job still gets its folder, and
// only that one: the lock file stands unlocked beside the pages, its record
// saying no lock, and the folder goes when the job ends. The sweep, whose
// locks fail the same way, tells the jobs of this place that have ended by
// their process id.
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
            std::ifstream record(scratch.Path() / PagesLockFile);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(record), {}),
                      PagesJobRecord(::getpid(), ThisProcessPlace(), false));
            std::ofstream(scratch.Path() / PagesFile) << "%PDF-1.4 being written";
            ClearLeftOverPages(temp.Path());
            EXPECT_EQ(Names(scratch.Path()), (std::set<std::string>{"lock", "pages.pdf"}));
        }
        EXPECT_EQ(Names(temp.Path()), std::set<std::string>());

        const pid_t gonePid = GonePid();
        const std::string gone = "tormuna-pages-" + std::to_string(gonePid);
        const std::string running = "tormuna-pages-" + std::to_string(::getpid());
        const std::string goneRecord = PagesJobRecord(gonePid, ThisProcessPlace(), false);
        const std::string runningRecord = PagesJobRecord(::getpid(), ThisProcessPlace(), false);
        const std::vector<Row> rows = {
            {Row::Folder, gone + "-LoCkAb", {"lock"}, true, goneRecord},
            {Row::Folder, gone + "-LoCkCd", {"pages.pdf", "probe", "lock"}, true, goneRecord},
            {Row::Folder, running + "-LoCkEf", {"pages.pdf", "lock"}, false, runningRecord},
            {Row::Folder, running + "-LoCkGh", {"lock"}, false, runningRecord},
            {Row::Folder, gone + "-LoCkIj", {"pages.pdf", "lock@"}, false},
            {Row::Folder, gone + "-LoCkKl", {"pages.pdf", "lock", "notes.txt"}, false, goneRecord},
        };
        Make(temp.Path(), elsewhere.Path(), rows, false);
        ClearLeftOverPages(temp.Path());
        Check(temp.Path(), elsewhere.Path(), rows);
    }
}

// A lock that cannot be taken for any other cause refuses the job, naming
// what failed, and each of its tries removes what it made: nothing is left.
// The sweep keeps every folder whose job had its lock, as that lock cannot
// be taken; a job that had none is told by its process id.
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
    EXPECT_EQ(message, "No temporary folder for the pages: cannot lock a scratch folder in " +
                           temp.Path().string() + ": " + std::strerror(EWOULDBLOCK));
    EXPECT_EQ(Names(temp.Path()), std::set<std::string>());

    const pid_t gonePid = GonePid();
    const std::string gone = "tormuna-pages-" + std::to_string(gonePid);
    const std::vector<Row> rows = {
        {Row::Folder, gone + "-LoCkAb", {"pages.pdf", "lock"}, false, Ended(gonePid)},
        {Row::Folder,
         gone + "-AbCdEf",
         {"pages.pdf", "lock"},
         true,
         PagesJobRecord(gonePid, ThisProcessPlace(), false)},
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
    const pid_t gonePid = GonePid();
    const std::string gone = "tormuna-pages-" + std::to_string(gonePid) + "-";
    std::vector<Row> rows;
    for (const char c : letters)
        rows.push_back({Row::Folder, gone + std::string(6, c), {"pages.pdf", "lock"}, true, Ended(gonePid)});
    Make(temp.Path(), elsewhere.Path(), rows, false);
    ClearLeftOverPages(temp.Path());
    Check(temp.Path(), elsewhere.Path(), rows);
}

// A temporary folder that cannot take the pages is named with the cause,
// by the check made before Qt's application object is made as by the job
// itself, and no scratch is made anywhere else instead: not in the working
// folder, not in the root folder. TMPDIR's text is read as Qt reads it:
// "L/../sub" is the folder "sub" beside L, wherever L leads.
TEST(ScratchSweepTest, ATemporaryFolderThatCannotTakeThePagesIsNamed) {
    TempDir dir;
    fs::create_directory(dir / "shut");
    std::ofstream(dir / "file") << "not a folder";
    fs::create_directories(dir / "deep/dir");
    fs::create_directories(dir / "deep/sub");
    fs::create_directory_symlink(dir / "deep/dir", dir / "L");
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
        {d + "/L/../sub", false, no + "cannot write in " + d + "/sub: No such file or directory"},
        {"tmp", false, no + "TMPDIR \"tmp\" is not a full path"},
        {".", false, no + "TMPDIR \".\" is not a full path"},
        {"/", false, no + "TMPDIR \"/\" is the root folder"},
        {up, false, no + "TMPDIR \"" + up + "\" is the root folder"},
    };
    // Else the ordinary user's "Permission denied" comes from the way there,
    // not from the folder.
    const bool reached = OrdinaryUserReaches(d);
    const std::set<std::string> inWorkingFolder = PagesIn("."), inRoot = PagesIn("/");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tmpdir);
        if (c.ordinaryUser && !reached) continue;
        EnvironmentVariable temp("TMPDIR", c.tmpdir);
        const auto checked = [] { return "checked " + WritableTemporaryFolder().string(); };
        const auto made = [] {
            const PagesScratch scratch(TemporaryFolder());
            return "made " + scratch.Path().string();
        };
        const std::function<std::string()> attempts[] = {checked, made};
        for (const auto& attempt : attempts) {
            const auto said = [&]() -> std::string {
                try {
                    return attempt();
                } catch (const Error& e) {
                    return e.what();
                }
            };
            EXPECT_EQ(c.ordinaryUser ? AsOrdinaryUser(said) : said(), c.message);
        }
        EXPECT_EQ(PagesIn("."), inWorkingFolder);
        EXPECT_EQ(PagesIn("/"), inRoot);
    }
    if (!reached)
        GTEST_SKIP() << "an ordinary user cannot reach " << d << ": the unwritable folder is not tried";
}

// The folder the pages go to is the one Qt takes for its runtime folder:
// TMPDIR's text cleaned as Qt cleans it, then followed through its links.
TEST(ScratchSweepTest, TheTemporaryFolderIsTheOneQtReads) {
    TempDir dir;
    fs::create_directories(dir / "deep/dir");
    fs::create_directories(dir / "deep/sub");
    fs::create_directory(dir / "sub");
    fs::create_directory_symlink(dir / "deep/dir", dir / "L");
    const std::string d = dir.Path().string();
    const struct {
        std::string tmpdir, folder;
    } cases[] = {
        {d + "/L/../sub", d + "/sub"},
        {d + "/deep/sub/", d + "/deep/sub"},
        {d + "/./deep//sub", d + "/deep/sub"},
        {d + "/L", d + "/L"},
        {d + "/L/", d + "/L"},
        {"", "/tmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tmpdir);
        EnvironmentVariable temp("TMPDIR", c.tmpdir);
        const fs::path folder = WritableTemporaryFolder();
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(fs::canonical(folder).string(), QDir::tempPath().toStdString());
    }
}

// Qt takes XDG_RUNTIME_DIR for its runtime folder only where its own
// conditions hold; elsewhere it makes "runtime-<user>" in the temporary
// folder, which must then be checked. The judgement made before Qt is there
// says why not, and agrees with Qt's own, asked of the same folder after it.
TEST(ScratchSweepTest, TheRuntimeFolderIsJudgedAsQtJudgesIt) {
    TempDir dir;
    const fs::path d = dir.Path();
    for (const char* folder : {"own", "open", "others", "shut", "tmp"})
        fs::create_directory(d / folder);
    ASSERT_EQ(::chmod((d / "own").c_str(), 0700), 0);
    ASSERT_EQ(::chmod((d / "open").c_str(), 0755), 0);
    ASSERT_EQ(::chmod((d / "others").c_str(), 0700), 0);
    ASSERT_EQ(::chmod((d / "shut").c_str(), 0555), 0);
    fs::create_directory_symlink(d / "own", d / "link");
    std::ofstream(d / "file") << "not a folder";
    // The superuser gives a folder away; anyone else finds one of another's at the root.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown((d / "others").c_str(), kNobody, kNobody), 0);
    }
    const std::string others = root ? (d / "others").string() : "/";
    const std::string x = "XDG_RUNTIME_DIR ";
    const struct {
        std::optional<std::string> runtime;
        bool ordinaryUser;
        std::string refusal;
    } cases[] = {
        {std::nullopt, false, "XDG_RUNTIME_DIR is unset"},
        {"", false, "XDG_RUNTIME_DIR is unset"},
        {(d / "own").string(), false, ""},
        {(d / "own/").string(), false, ""},
        {(d / "new").string(), false, ""},
        {(d / "open").string(), false, x + (d / "open").string() + " has mode 0755, not 0700"},
        {others, false, x + others + " belongs to another user"},
        {(d / "link").string(), false, x + (d / "link").string() + " is a link"},
        {(d / "file").string(), false, x + (d / "file").string() + " is not a folder"},
        {(d / "missing/new").string(), false,
         x + (d / "missing/new").string() + " cannot be made: No such file or directory"},
        {(d / "file/new").string(), false,
         x + (d / "file/new").string() + " cannot be made: Not a directory"},
        {(d / "shut/new").string(), true,
         x + (d / "shut/new").string() + " cannot be made: Permission denied"},
    };
    const bool reached = OrdinaryUserReaches(d);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runtime.value_or("(unset)"));
        if (c.ordinaryUser && !reached) continue;
        // In a child: Qt makes what it takes, and the user may be another.
        const auto judged = [&] {
            std::optional<EnvironmentVariable> runtime;
            if (c.runtime)
                runtime.emplace("XDG_RUNTIME_DIR", *c.runtime);
            else
                runtime.emplace("XDG_RUNTIME_DIR", std::nullopt);
            const EnvironmentVariable temp("TMPDIR", (d / "tmp").string());
            const std::string ours = RuntimeFolderRefusal();
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
            const QString qts = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
            const bool taken = c.runtime && !c.runtime->empty() && qts.toStdString() == *c.runtime;
            return ours + "|" + (taken ? "taken" : "not taken");
        };
        const std::string said = c.ordinaryUser ? AsOrdinaryUser(judged) : InChildProcess(judged);
        EXPECT_EQ(said, c.refusal + "|" + (c.refusal.empty() ? "taken" : "not taken"));
    }

    // Qt 6.4 makes one that is not a full path in the working folder.
    EnvironmentVariable runtime("XDG_RUNTIME_DIR", "runtime");
    try {
        const std::string refusal = RuntimeFolderRefusal();
        ADD_FAILURE() << "taken, or refused as \"" << refusal << "\"";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "XDG_RUNTIME_DIR \"runtime\" is not a full path");
    }
    if (!reached)
        GTEST_SKIP() << "an ordinary user cannot reach " << d << ": the unwritable folder is not tried";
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

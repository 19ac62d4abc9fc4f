#include "platform/files/SaveFile.h"
#include "ChildProcess.h"
#include "DbFixture.h"
#include "FullDisk.h"
#include "common/Error.h"
#include "platform/files/JobLiveness.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace tormuna;
using namespace tormuna::testing;
namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

std::string SaveError(const fs::path& target, const std::string& bytes) {
    try {
        WriteWholeFile(target, bytes);
    } catch (const Error& e) {
        return e.what();
    }
    return {};
}

// The message of a save run in a child process, as the given user (0: as
// this one); a save that waits on what it found is reported as hung.
std::string SaveErrorInChild(const fs::path& target, const std::string& bytes, uid_t user = 0) {
    return InChildProcess([&] { return SaveError(target, bytes); }, user);
}

// A process id that belonged to a process now gone.
pid_t GonePid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

fs::perms Mode(const fs::path& p) {
    return fs::symlink_status(p).permissions() & fs::perms::mask;
}

} // namespace

// The file is replaced whole: shorter bytes leave nothing of the longer old
// ones, its permissions stay, a link stays a link, and nothing else is left
// in the folder.
TEST(SaveFileTest, ReplacesTheWholeFileAndKeepsWhatSurroundsIt) {
    TempDir dir;
    const fs::path file = dir / "Ravi";
    WriteWholeFile(file, std::string(5000, 'x'));
    ::chmod(file.c_str(), 0640);
    fs::create_symlink(file, dir / "link");

    WriteWholeFile(dir / "link", "short");
    EXPECT_EQ(Bytes(file), "short");
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"Ravi", "link"}));

    // Written in pieces, the file appears only on commit.
    {
        SaveFile piecewise(dir / "new");
        piecewise.Write("one ");
        piecewise.Write("two");
        EXPECT_FALSE(fs::exists(dir / "new"));
        piecewise.Commit();
    }
    EXPECT_EQ(Bytes(dir / "new"), "one two");
    // Not committed: nothing is left.
    { SaveFile(dir / "abandoned").Write("lost"); }
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"Ravi", "link", "new"}));
}

TEST(SaveFileTest, AFileThatCannotBeWrittenSaysWhyAndLeavesAllAsItWas) {
    TempDir dir;
    fs::create_directories(dir / "taken");
    const struct {
        fs::path target;
        const char* reason;
    } cases[] = {{dir / "taken", "Is a directory"}, {dir / "missing" / "Ravi", "No such file or directory"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SaveError(c.target, "bytes"), "Cannot write " + c.target.string() + ": " + c.reason);
        EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"taken"});
        EXPECT_TRUE(fs::is_empty(dir / "taken"));
    }
}

// A full disk shows itself at a write, at the sync or at the close; wherever
// it does, the old file keeps its bytes, a new one does not appear, and the
// reason is the system's.
TEST(SaveFileTest, OnAFullDiskTheOldFileStaysAsItWas) {
    TempDir dir;
    FullDisk disk(dir / "disk");
    if (!disk.Mounted()) GTEST_SKIP() << "no small file system could be mounted (needs the superuser)";
    const fs::path old = disk.Path() / "Ravi";
    WriteWholeFile(old, "Horo\r\nRavi\r\n");
    ASSERT_TRUE(disk.Fill());
    const struct {
        fs::path target;
        std::string bytes;
    } cases[] = {
        {old, "Horo\r\nRavi Kumar\r\n"}, {old, std::string(20000, 'x')}, {disk.Path() / "New", "Horo"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SaveError(c.target, c.bytes),
                  "Cannot write " + c.target.string() + ": No space left on device");
        EXPECT_EQ(Bytes(old), "Horo\r\nRavi\r\n");
        EXPECT_EQ(Names(disk.Path()), (std::set<std::string>{"Ravi", "filler"}));
    }
}

// What stands at the path and may not be replaced is left exactly as it was,
// and the message names it and says why. A read-only file is refused to the
// superuser too: its owner marked it so.
TEST(SaveFileTest, WhatMayNotBeReplacedIsRefusedAndKept) {
    TempDir dir;
    const fs::path readOnly = dir / "Ravi";
    WriteWholeFile(readOnly, "Horo\r\nRavi\r\n");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const fs::path socket = dir / "socket";
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const fs::path device = dir / "null";
    const bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    fs::create_symlink(fifo, dir / "link-to-pipe");

    const struct {
        fs::path target;
        std::string message;
    } cases[] = {
        {readOnly, "Cannot write " + readOnly.string() + ": Permission denied"},
        {fifo, "Cannot write " + fifo.string() + ": it is a pipe (FIFO), not a file, and is left as it is"},
        {dir / "link-to-pipe", "Cannot write " + (dir / "link-to-pipe").string() +
                                   ": it is a pipe (FIFO), not a file, and is left as it is"},
        {socket, "Cannot write " + socket.string() + ": it is a socket, not a file, and is left as it is"},
        {device, "Cannot write " + device.string() + ": it is a device, not a file, and is left as it is"},
    };
    for (const auto& c : cases) {
        if (c.target == device && !haveDevice) continue;
        EXPECT_EQ(SaveErrorInChild(c.target, "new bytes"), c.message);
    }
    ::close(sock);
    EXPECT_EQ(Bytes(readOnly), "Horo\r\nRavi\r\n");
    EXPECT_EQ(Mode(readOnly), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_socket(socket));
    if (haveDevice) {
        EXPECT_TRUE(fs::is_character_file(device));
    }
    EXPECT_TRUE(fs::is_symlink(dir / "link-to-pipe"));
    std::set<std::string> names{"Ravi", "pipe", "socket", "link-to-pipe"};
    if (haveDevice) names.insert("null");
    EXPECT_EQ(Names(dir.Path()), names);
}

// A writable file in a folder that is not: the folder is named, the file kept.
TEST(SaveFileTest, AReadOnlyFolderIsNamedAsTheCause) {
    TempDir dir;
    const fs::path folder = dir / "kept";
    fs::create_directories(folder);
    WriteWholeFile(folder / "Ravi", "old");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EQ(SaveError(folder / "Ravi", "new"),
              "Cannot write in the folder " + folder.string() + ": Permission denied");
    EXPECT_EQ(Bytes(folder / "Ravi"), "old");
    EXPECT_EQ(Names(folder), std::set<std::string>{"Ravi"});
    fs::permissions(folder, fs::perms::owner_all);
}

// An ordinary user meets the system's own refusals, with the same messages.
TEST(SaveFileTest, AnOrdinaryUserIsRefusedTheSameWay) {
    if (::geteuid() != 0) GTEST_SKIP() << "switching to an ordinary user needs the superuser";
    const uid_t nobody = kNobody;
    TempDir dir;
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    if (!OrdinaryUserReaches(dir.Path())) GTEST_SKIP() << "an ordinary user cannot reach " << dir.Path();
    const fs::path mine = dir / "mine";
    fs::create_directories(mine);
    ASSERT_EQ(::chown(mine.c_str(), nobody, nobody), 0);
    WriteWholeFile(mine / "Ravi", "old");
    ASSERT_EQ(::chown((mine / "Ravi").c_str(), nobody, nobody), 0);
    ::chmod((mine / "Ravi").c_str(), 0444);
    WriteWholeFile(dir / "Asha", "root's");

    EXPECT_EQ(SaveErrorInChild(mine / "Ravi", "new", nobody),
              "Cannot write " + (mine / "Ravi").string() + ": Permission denied");
    EXPECT_EQ(SaveErrorInChild(dir / "Asha", "new", nobody),
              "Cannot write " + (dir / "Asha").string() + ": Permission denied");
    ::chmod((mine / "Ravi").c_str(), 0644);
    ::chmod((dir / "Asha").c_str(), 0666);
    EXPECT_EQ(SaveErrorInChild(dir / "Asha", "new", nobody),
              "Cannot write in the folder " + dir.Path().string() + ": Permission denied");
    EXPECT_EQ(Bytes(mine / "Ravi"), "old");
    EXPECT_EQ(Bytes(dir / "Asha"), "root's");
    // Where it may write, it does, and the file stays the user's.
    EXPECT_EQ(SaveErrorInChild(mine / "Ravi", "new", nobody), "");
    EXPECT_EQ(Bytes(mine / "Ravi"), "new");
    struct stat st {};
    ASSERT_EQ(::stat((mine / "Ravi").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, nobody);
}

// A link to a file not yet made makes that file and stays a link; a link
// into a folder that does not exist is refused by its own name.
TEST(SaveFileTest, ADanglingLinkGetsItsFileMade) {
    TempDir dir;
    fs::create_directories(dir / "real");
    fs::create_symlink(dir / "real" / "places.db", dir / "places");
    fs::create_symlink("real/Ravi", dir / "relative");
    fs::create_symlink(dir / "gone" / "x", dir / "nowhere");
    WriteWholeFile(dir / "places", "first");
    WriteWholeFile(dir / "relative", "second");
    EXPECT_TRUE(fs::is_symlink(dir / "places"));
    EXPECT_TRUE(fs::is_symlink(dir / "relative"));
    EXPECT_EQ(Bytes(dir / "real" / "places.db"), "first");
    EXPECT_EQ(Bytes(dir / "real" / "Ravi"), "second");
    EXPECT_EQ(SaveError(dir / "nowhere", "third"),
              "Cannot write " + (dir / "nowhere").string() + ": it is a link to " +
                  (dir / "gone" / "x").string() + ", whose folder cannot be used: No such file or directory");
    EXPECT_TRUE(fs::is_symlink(dir / "nowhere"));
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"real", "places", "relative", "nowhere"}));
    EXPECT_EQ(Names(dir / "real"), (std::set<std::string>{"places.db", "Ravi"}));
}

// While it stands, every lock of the saves and the sweeps fails with
// ENOLCK, as on a file system that keeps no locks.
class NoLocks {
public:
    NoLocks()
        : was_(SetLockCall([](int, int) {
              errno = ENOLCK;
              return -1;
          })) {}
    ~NoLocks() { SetLockCall(was_); }
    NoLocks(const NoLocks&) = delete;
    NoLocks& operator=(const NoLocks&) = delete;

private:
    LockCall was_;
};

// The new file of a save that has surely ended is cleared by the next save;
// that of a save still running, or of one the next cannot judge, is left.
// A new file's name says where its save ran (this machine in this system
// start, and its pid namespace) and whether it held the file's lock: the
// lock tells on this machine whatever the namespace, the process id only in
// the same namespace. A name of an earlier version tells neither.
TEST(SaveFileTest, TheNextSaveClearsTheLeftOversOfASaveThatSurelyEnded) {
    // Where this process saves, as a save's own new file names it.
    std::string machine, space;
    {
        TempDir dir;
        const SaveFile save(dir / "Ravi");
        const std::string name = save.NewFile().filename().string();
        EXPECT_TRUE(name.starts_with("Ravi." + std::to_string(::getpid()) + "-")) << name;
        EXPECT_TRUE(name.ends_with(".locked.new")) << name;
        const auto first = name.find('-'), second = name.find('-', first + 1),
                   third = name.find('-', second + 1);
        ASSERT_NE(third, std::string::npos) << name;
        machine = name.substr(first + 1, second - first - 1);
        space = name.substr(second + 1, third - second - 1);
    }
    std::string otherMachine = machine;
    otherMachine[0] = machine[0] == 'a' ? 'b' : 'a';
    const std::string otherSpace = std::to_string(std::stoull(space) + 1);
    const std::string gone = std::to_string(GonePid()), live = std::to_string(::getpid());
    const auto name = [](const std::string& pid, const std::string& at, const std::string& ns, bool locked) {
        return "Ravi." + pid + "-" + at + "-" + ns + "-12345" + (locked ? ".locked" : "") + ".new";
    };
    enum Lock { None, HeldBySave, LeftFree };
    const struct {
        const char* what;
        std::string name;
        Lock lock;
        bool sweepLocks, removed;
    } cases[] = {
        {"a save killed here without a lock", name(gone, machine, space, false), None, true, true},
        {"a save killed here with its lock", name(gone, machine, space, true), LeftFree, true, true},
        {"a save killed here with its lock, a lockless sweep", name(gone, machine, space, true), LeftFree,
         false, true},
        {"a save running here without a lock", name(live, machine, space, false), None, true, false},
        {"a save without a lock in another namespace", name(gone, machine, otherSpace, false), None, true,
         false},
        {"a save with its lock in another namespace", name(gone, machine, otherSpace, true), HeldBySave, true,
         false},
        {"a save with its lock in another namespace, a lockless sweep", name(gone, machine, otherSpace, true),
         HeldBySave, false, false},
        {"a save that had its lock in another namespace", name(live, machine, otherSpace, true), LeftFree,
         true, true},
        {"a save that had its lock on another machine", name(gone, otherMachine, space, true), LeftFree, true,
         false},
        {"a save without a lock on another machine", name(gone, otherMachine, space, false), None, false,
         false},
        {"an earlier version's save", "Ravi." + gone + "-12345.new", LeftFree, true, false},
        {"another file's save", "Asha." + gone + "-" + machine + "-" + space + "-1.new", None, true, false},
        {"not a save's", "Ravi.notes.new", None, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteWholeFile(dir / "Ravi", "old");
        std::ofstream(dir / c.name) << "part";
        const int holder = ::open((dir / c.name).c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(holder, 0);
        if (c.lock == HeldBySave) {
            ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
        }
        {
            std::optional<NoLocks> noLocks;
            if (!c.sweepLocks) noLocks.emplace();
            WriteWholeFile(dir / "Ravi", "new");
        }
        ::close(holder);
        EXPECT_EQ(Bytes(dir / "Ravi"), "new");
        EXPECT_EQ(!fs::exists(dir / c.name), c.removed);
    }
}

// Where the file system keeps no locks, a save killed half-way leaves its
// new file, named as one without a lock, and the next save clears it.
TEST(SaveFileTest, WhereTheFileSystemKeepsNoLocksTheNextSaveClearsAKilledOnesFile) {
    TempDir dir;
    const NoLocks noLocks;
    WriteWholeFile(dir / "Ravi", "old");
    const pid_t child = ::fork();
    if (child == 0) {
        SaveFile killed(dir / "Ravi");
        killed.Write("half");
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::set<std::string> left = Names(dir.Path());
    ASSERT_EQ(left.size(), 2u);
    const std::string copy = *left.begin() == "Ravi" ? *left.rbegin() : *left.begin();
    EXPECT_TRUE(copy.starts_with("Ravi." + std::to_string(child) + "-")) << copy;
    EXPECT_FALSE(copy.ends_with(".locked.new")) << copy;
    WriteWholeFile(dir / "Ravi", "new");
    EXPECT_EQ(Bytes(dir / "Ravi"), "new");
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"Ravi"});
}

// A name as long as the system takes still leaves room for the new file's
// name beside it, and the left-overs of such a save are still found.
TEST(SaveFileTest, TheLongestNameTheSystemTakesIsSavedAndItsLeftOversCleared) {
    const std::string hindi = "\u0915\u093f"; // six bytes
    for (const std::string& name :
         {std::string(NAME_MAX, 'a'), std::string(NAME_MAX - 3, 'b') + "\u0915", std::string(230, 'c'), [&] {
              std::string s;
              while (s.size() + hindi.size() <= NAME_MAX)
                  s += hindi;
              return s;
          }()}) {
        SCOPED_TRACE(name.size());
        TempDir dir;
        WriteWholeFile(dir / name, "old");
        // A save of the same file killed half-way leaves its new file behind.
        const pid_t child = ::fork();
        if (child == 0) {
            SaveFile killed(dir / name);
            ::_exit(0);
        }
        ASSERT_GT(child, 0);
        ::waitpid(child, nullptr, 0);
        ASSERT_EQ(Names(dir.Path()).size(), 2u);
        WriteWholeFile(dir / name, "new");
        EXPECT_EQ(Bytes(dir / name), "new");
        EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{name}));
    }
}

// The file is in place but the folder's sync failed: the message says both.
TEST(SaveFileTest, AFailedFolderSyncSaysTheFileIsReplacedButUnconfirmed) {
    TempDir dir;
    WriteWholeFile(dir / "Ravi", "old");
    const auto sync = detail::SyncFolder;
    detail::SyncFolder = [](int) { return EIO; };
    std::string message;
    try {
        WriteWholeFile(dir / "Ravi", "new");
    } catch (const UnconfirmedWrite& e) {
        message = e.what();
    } catch (const std::exception& e) {
        message = std::string("other error: ") + e.what();
    }
    detail::SyncFolder = sync;
    EXPECT_EQ(message, (dir / "Ravi").string() +
                           " was saved, but the system could not confirm that it is safely on the disk: "
                           "Input/output error");
    EXPECT_EQ(Bytes(dir / "Ravi"), "new");
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"Ravi"});
}

namespace {

// One step of the commit replaced while it lives.
template <typename Step> class ReplacedStep {
public:
    ReplacedStep(Step& step, Step with) : step_(step), old_(step) { step = with; }
    ~ReplacedStep() { step_ = old_; }
    ReplacedStep(const ReplacedStep&) = delete;
    ReplacedStep& operator=(const ReplacedStep&) = delete;

private:
    Step& step_;
    Step old_;
};

fs::path PathOf(int fd) {
    return fs::read_symlink("/proc/self/fd/" + std::to_string(fd));
}

} // namespace

// A failed sync of the new file or a failed rename is an error: the old file
// keeps its bytes and nothing else is left in the folder.
TEST(SaveFileTest, AFailedSyncOrRenameIsAnErrorAndKeepsTheOldFile) {
    const struct {
        int (*sync)(int);
        int (*rename)(const char*, const char*);
        const char* reason;
    } cases[] = {
        {[](int) { return EIO; }, detail::RenameFile, "Input/output error"},
        {detail::SyncFile, [](const char*, const char*) { return EXDEV; }, "Invalid cross-device link"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        WriteWholeFile(dir / "Ravi", "old");
        ReplacedStep sync(detail::SyncFile, c.sync);
        ReplacedStep rename(detail::RenameFile, c.rename);
        EXPECT_EQ(SaveError(dir / "Ravi", "new"),
                  "Cannot write " + (dir / "Ravi").string() + ": " + c.reason);
        EXPECT_EQ(Bytes(dir / "Ravi"), "old");
        EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"Ravi"});
    }
}

// The new file is synced before it takes the target's place, and the folder
// after.
TEST(SaveFileTest, TheNewFileIsSyncedBeforeTheRenameAndTheFolderAfter) {
    struct Step {
        std::string what;
        fs::path path, to;
    };
    static std::vector<Step> steps;
    steps.clear();
    ReplacedStep sync(
        detail::SyncFile, +[](int fd) {
            steps.push_back({"sync", PathOf(fd), {}});
            return ::fsync(fd) == 0 ? 0 : errno;
        });
    ReplacedStep rename(
        detail::RenameFile, +[](const char* from, const char* to) {
            steps.push_back({"rename", from, to});
            return ::rename(from, to) == 0 ? 0 : errno;
        });
    ReplacedStep folder(
        detail::SyncFolder, +[](int fd) {
            steps.push_back({"folder", PathOf(fd), {}});
            return 0;
        });
    TempDir dir;
    WriteWholeFile(dir / "Ravi", "new");
    EXPECT_EQ(Bytes(dir / "Ravi"), "new");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].what, "sync");
    EXPECT_EQ(steps[0].path.parent_path(), fs::canonical(dir.Path()));
    EXPECT_TRUE(steps[0].path.filename().string().starts_with("Ravi.")) << steps[0].path;
    EXPECT_EQ(steps[0].path.extension(), ".new");
    EXPECT_EQ(steps[1].what, "rename");
    EXPECT_EQ(steps[1].path.filename(), steps[0].path.filename());
    EXPECT_EQ(steps[1].to, dir / "Ravi");
    EXPECT_EQ(steps[2].what, "folder");
    EXPECT_EQ(steps[2].path, fs::canonical(dir.Path()));
}

#include "platform/files/ScratchSweep.h"

#include "common/Error.h"
#include "platform/files/JobLiveness.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tormuna {

namespace {

// The names in a folder, read whole before any is removed.
std::vector<std::string> Names(int folder) {
    std::vector<std::string> names;
    const int own = ::dup(folder);
    if (own < 0) return names;
    DIR* dir = ::fdopendir(own);
    if (dir == nullptr) {
        ::close(own);
        return names;
    }
    while (const dirent* e = ::readdir(dir))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names.emplace_back(e->d_name);
    ::closedir(dir);
    return names;
}

// QTemporaryDir's six characters for "XXXXXX": ASCII letters since Qt 5.10.
bool RandomPart(std::string_view s, bool digitsToo) {
    if (s.size() != 6) return false;
    for (const char c : s)
        if (!(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z') && !(digitsToo && c >= '0' && c <= '9'))
            return false;
    return true;
}

// A process id as a number is written: digits, no leading zero.
pid_t ProcessId(std::string_view s) {
    if (s.empty() || s.size() > 10 || s.front() == '0') return 0;
    long long n = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (error != std::errc() || end != s.data() + s.size() || n > INT_MAX) return 0;
    return static_cast<pid_t>(n);
}

constexpr std::string_view LockHeldLine = "lock held\n";

// What a job's lock file says of it.
struct JobRecord {
    pid_t pid = 0;
    ProcessPlace place;
    bool lockHeld = false;
};

// The record as the job wrote it, line by line; anything else, or a record
// still being written, tells nothing.
std::optional<JobRecord> ReadRecord(int fd) {
    char buffer[1024];
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    if (n <= 0 || n == static_cast<ssize_t>(sizeof buffer)) return std::nullopt;
    std::string_view text(buffer, static_cast<std::size_t>(n));
    JobRecord record;
    if (text.ends_with(LockHeldLine)) {
        record.lockHeld = true;
        text.remove_suffix(LockHeldLine.size());
    }
    std::string* const values[] = {nullptr, &record.place.boot, &record.place.pidNamespace,
                                   &record.place.host};
    const std::string_view keys[] = {"pid ", "boot ", "pidns ", "host "};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos || !text.starts_with(keys[i])) return std::nullopt;
        const std::string_view value = text.substr(keys[i].size(), end - keys[i].size());
        if (values[i] != nullptr)
            *values[i] = value;
        else
            record.pid = ProcessId(value);
        text.remove_prefix(end + 1);
    }
    if (!text.empty() || record.pid <= 0) return std::nullopt;
    return record;
}

// Whether the print job that made folder as process pid has surely ended,
// told by the record in its lock file, which is left open in lock. A folder
// without a record cannot be told: an earlier version's, whose job may not
// have had the lock it made, or one whose job was killed before it wrote
// the record.
bool PagesJobEnded(int folder, const std::vector<std::string>& files, pid_t pid, int& lock) {
    if (std::find(files.begin(), files.end(), PagesLockFile) == files.end()) return false;
    // Opened for writing: a shared folder's file system grants an exclusive
    // lock only then.
    lock = ::openat(folder, PagesLockFile, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (lock < 0 || ::fstat(lock, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const std::optional<JobRecord> record = ReadRecord(lock);
    return record && record->pid == pid && JobEnded(record->place, pid, record->lockHeld, lock);
}

// Removes name in temp when it is a real folder of the user's, last changed
// before changedBefore (0: at any time), holding only regular files whose
// names ours takes, and, for a print job's folder (job: its process id, 0
// for none), its job has surely ended. The folder is held open from the
// first look to the last removal, so that what was checked is what is
// removed; only the names seen are removed, so a file made after the look
// keeps the folder.
void RemoveIfOurs(int temp, const std::string& name, bool (*ours)(std::string_view file),
                  std::time_t changedBefore, pid_t job) {
    const int folder = ::openat(temp, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) return;
    struct stat st {};
    bool remove = ::fstat(folder, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
                  (changedBefore == 0 || st.st_mtime < changedBefore);
    const std::vector<std::string> files = remove ? Names(folder) : std::vector<std::string>();
    for (const std::string& file : files) {
        struct stat fst {};
        remove = remove && ours(file) && ::fstatat(folder, file.c_str(), &fst, AT_SYMLINK_NOFOLLOW) == 0 &&
                 S_ISREG(fst.st_mode);
    }
    int lock = -1;
    if (remove && job > 0) remove = PagesJobEnded(folder, files, job, lock);
    if (remove) {
        for (const std::string& file : files)
            ::unlinkat(folder, file.c_str(), 0);
        // Fails, keeping the folder, if anything came in meanwhile.
        ::unlinkat(temp, name.c_str(), AT_REMOVEDIR);
    }
    if (lock >= 0) ::close(lock);
    ::close(folder);
}

// Calls fn(folder, name) for each name in temp, with temp held open.
template <class Fn> void EachName(const std::filesystem::path& temp, Fn fn) {
    const int folder = ::open(temp.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    for (const std::string& name : Names(folder))
        fn(folder, name);
    ::close(folder);
}

bool PagesFileName(std::string_view name) {
    return name == PagesFile || name == PagesProbeFile || name == PagesLockFile;
}

std::string NoTemporaryFolder(const std::string& why, const std::string& forWhat = "the pages") {
    return "No temporary folder for " + forWhat + ": " + why;
}

// A path's text as QDir::cleanPath leaves it: "." and ".." taken off the
// text, whatever links it names, and no slash at the end.
std::filesystem::path CleanPath(const std::filesystem::path& path) {
    std::filesystem::path clean = path.lexically_normal();
    if (clean.has_relative_path() && clean.filename().empty()) clean = clean.parent_path();
    return clean;
}

// The letters of a scratch folder's name, the form the sweep knows, and the
// pick of one: an index into them, never the NUL that ends them.
constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
std::uniform_int_distribution<int> LetterPick() {
    return std::uniform_int_distribution<int>(0, sizeof Letters - 2);
}

// Six of those letters.
std::string RandomLetters() {
    static thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick = LetterPick();
    std::string s(6, 'A');
    for (char& c : s)
        c = Letters[pick(random)];
    return s;
}

// The whole text at the end of fd; 0 or the error.
int WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// When the system started, or 0 when that cannot be told.
std::time_t BootTime() {
    std::ifstream stat("/proc/stat");
    for (std::string word; stat >> word;)
        if (word == "btime") {
            long long seconds = 0;
            return stat >> seconds ? static_cast<std::time_t>(seconds) : 0;
        }
    return 0;
}

bool OldScratchFile(std::string_view name) {
    for (const std::string_view stem : {"work", "check"}) {
        if (!name.starts_with(stem) || !name.ends_with(".ini")) continue;
        const std::string_view number = name.substr(stem.size(), name.size() - stem.size() - 4);
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos) return true;
    }
    return false;
}

// Why a folder made in folder, or a file written there, would fail: 0 when
// it is a folder this process may write in.
int FolderWriteError(const std::filesystem::path& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return errno;
    return 0;
}

} // namespace

void ClearLeftOverPages(const std::filesystem::path& temp) {
    const std::string_view prefix = PagesFolderPrefix;
    EachName(temp, [&](int folder, const std::string& name) {
        std::string_view rest = name;
        if (!rest.starts_with(prefix)) return;
        rest.remove_prefix(prefix.size());
        const auto dash = rest.find('-');
        if (dash == std::string_view::npos) return;
        const pid_t pid = ProcessId(rest.substr(0, dash));
        if (pid > 0 && RandomPart(rest.substr(dash + 1), false))
            RemoveIfOurs(folder, name, PagesFileName, 0, pid);
    });
}

std::string RuntimeFolderRefusal() {
    const char* set = std::getenv("XDG_RUNTIME_DIR");
    if (set == nullptr || *set == '\0') return "XDG_RUNTIME_DIR is unset";
    const std::string folder = set;
    // Qt 6.4 takes such a one as it is, and makes it in the working folder.
    if (folder.front() != '/') throw Error("XDG_RUNTIME_DIR \"" + folder + "\" is not a full path");
    // Qt's own conditions (QStandardPaths::RuntimeLocation), judged without
    // making anything.
    const std::string named = "XDG_RUNTIME_DIR " + folder;
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        int error = errno;
        if (error == ENOENT) {
            // Qt makes a missing one, which it can where it can write in the
            // folder above, as the kernel reads the text.
            std::filesystem::path above = folder;
            while (above.has_relative_path() && above.filename().empty())
                above = above.parent_path();
            above = above.parent_path();
            error = FolderWriteError(above);
            if (error == 0) return "";
        }
        return named + " cannot be made: " + std::strerror(error);
    }
    if (S_ISLNK(st.st_mode)) return named + " is a link";
    if (!S_ISDIR(st.st_mode)) return named + " is not a folder";
    if (st.st_uid != ::geteuid()) return named + " belongs to another user";
    if ((st.st_mode & 0777) != 0700) {
        char octal[4] = {};
        std::to_chars(octal, octal + 3, static_cast<unsigned>(st.st_mode & 0777), 8);
        return named + " has mode 0" + octal + ", not 0700";
    }
    return "";
}

std::filesystem::path TemporaryFolder(const std::string& forWhat) {
    const char* set = std::getenv("TMPDIR");
    if (set == nullptr || *set == '\0') return "/tmp";
    const std::filesystem::path given = set;
    if (!given.is_absolute())
        throw Error(NoTemporaryFolder("TMPDIR \"" + given.string() + "\" is not a full path", forWhat));
    // Qt reads TMPDIR so (QDir::tempPath), and its runtime folder goes there:
    // through a link, "L/../sub" is another folder for the kernel.
    const std::filesystem::path temp = CleanPath(given);
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(temp, ec);
    if (temp == "/" || (!ec && real == "/"))
        throw Error(NoTemporaryFolder("TMPDIR \"" + given.string() + "\" is the root folder", forWhat));
    return temp;
}

std::filesystem::path WritableTemporaryFolder(const std::string& forWhat) {
    const std::filesystem::path temp = TemporaryFolder(forWhat);
    // The causes a folder made there would fail with.
    if (const int error = FolderWriteError(temp); error != 0)
        throw Error(
            NoTemporaryFolder("cannot write in " + temp.string() + ": " + std::strerror(error), forWhat));
    return temp;
}

std::string PagesJobRecord(pid_t pid, const ProcessPlace& place, bool lockHeld) {
    std::string record = "pid " + std::to_string(pid) + "\nboot " + place.boot + "\npidns " +
                         place.pidNamespace + "\nhost " + place.host + "\n";
    if (lockHeld) record += LockHeldLine;
    return record;
}

PagesScratch::PagesScratch(const std::filesystem::path& temp) {
    const pid_t pid = ::getpid();
    const std::string stem = PagesFolderPrefix + std::to_string(pid) + "-";
    const std::string record = PagesJobRecord(pid, ThisProcessPlace(), false);
    int error = 0;
    bool lockRefused = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        lockRefused = false;
        path_ = temp / (stem + RandomLetters());
        if (::mkdir(path_.c_str(), 0700) != 0) {
            error = errno;
            if (error == EEXIST) continue;
            break;
        }
        lock_ =
            ::open((path_ / PagesLockFile).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // An earlier version's sweep may have taken the empty folder: a new
        // one then.
        if (lock_ < 0) {
            error = errno;
            if (error == ENOENT) continue;
            ::rmdir(path_.c_str());
            break;
        }
        // The record comes before the lock is tried and says no lock, so
        // that a sweep goes by the lock only once the job has it; where the
        // file system keeps no locks, the job's process id tells, and only
        // where the record's place is the sweep's.
        error = WriteAll(lock_, record);
        if (error == 0) {
            if (TakeLock(lock_, LOCK_EX | LOCK_NB) == 0)
                error = WriteAll(lock_, LockHeldLine);
            else if (!NoLocksHere(errno)) {
                error = errno;
                lockRefused = true;
            }
        }
        struct stat st {};
        if (error == 0 && ::fstat(lock_, &st) == 0 && st.st_nlink > 0) return;
        // What this try made goes: nobody else writes in the folder, and a
        // sweep that took it meanwhile removes only what it saw.
        ::close(lock_);
        lock_ = -1;
        ::unlink((path_ / PagesLockFile).c_str());
        ::rmdir(path_.c_str());
        // Another holds the new lock, or an earlier version's sweep took the folder.
        if (error != 0 && !lockRefused) break;
        if (error == 0) error = ENOENT;
    }
    path_.clear();
    throw Error(NoTemporaryFolder((lockRefused ? "cannot lock a scratch folder in " : "cannot write in ") +
                                  temp.string() + ": " + std::strerror(error)));
}

PagesScratch::~PagesScratch() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    // Only once nothing is left: up to here the folder is the job's.
    ::close(lock_);
}

std::string PagesFolderLetters() {
    std::string all;
    const std::uniform_int_distribution<int> pick = LetterPick();
    for (int i = pick.min(); i <= pick.max(); ++i)
        all += Letters[i];
    return all;
}

void RemoveOldScratchFolders(const std::filesystem::path& temp, const std::string& application) {
    const std::time_t boot = BootTime();
    if (boot == 0) return;
    const std::string prefix = (application.empty() ? std::string("qt_temp") : application) + "-";
    EachName(temp, [&](int folder, const std::string& name) {
        // Letters or digits: which Qt made the earlier versions' names is not known.
        if (name.starts_with(prefix) && RandomPart(std::string_view(name).substr(prefix.size()), true))
            RemoveIfOurs(folder, name, OldScratchFile, boot, 0);
    });
}

} // namespace tormuna

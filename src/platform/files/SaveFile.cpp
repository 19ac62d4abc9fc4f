#include "platform/files/SaveFile.h"
#include "platform/files/JobLiveness.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tormuna {

namespace fs = std::filesystem;

namespace detail {
int (*SyncFile)(int fd) = [](int fd) { return ::fsync(fd) == 0 ? 0 : errno; };
int (*RenameFile)(const char* from, const char* to) = [](const char* from, const char* to) {
    return ::rename(from, to) == 0 ? 0 : errno;
};
int (*SyncFolder)(int fd) = [](int fd) { return ::fsync(fd) == 0 ? 0 : errno; };
} // namespace detail

namespace {

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Links in the last part of the path are followed, so that the file a link
// names is written and the link stays, also when that file is not made yet.
fs::path FollowLinks(const fs::path& target) {
    fs::path p = target;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        if (hops >= 40) throw WriteError(target, std::strerror(ELOOP));
        std::error_code ec;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) throw WriteError(target, ec.message());
        p = next.is_absolute() ? next : FolderOf(p) / next;
    }
}

// The owner's mark decides, not only the system's leave: with every write
// bit clear the file or folder is read-only even to the superuser.
int WriteDenied(const fs::path& path, const struct stat& st) {
    if ((st.st_mode & 0222) == 0) return EACCES;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

const char* Kind(mode_t mode) {
    if (S_ISFIFO(mode)) return "a pipe (FIFO)";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

// What stands at the target, checked before anything is made; the file to write.
fs::path CheckedTarget(const fs::path& asked) {
    struct stat st {};
    // Looked at, never opened: opening a pipe waits for its reader.
    if (::stat(asked.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) throw WriteError(asked, std::strerror(EISDIR));
        if (!S_ISREG(st.st_mode))
            throw WriteError(asked,
                             std::string("it is ") + Kind(st.st_mode) + ", not a file, and is left as it is");
    } else if (errno != ENOENT) {
        throw WriteError(asked, std::strerror(errno));
    }
    const fs::path file = FollowLinks(asked);
    if (::stat(file.c_str(), &st) == 0) {
        if (const int denied = WriteDenied(file, st)) throw WriteError(file, std::strerror(denied));
    }
    const fs::path folder = FolderOf(file);
    if (::stat(folder.c_str(), &st) != 0) {
        const int error = errno;
        if (file != asked)
            throw WriteError(asked, "it is a link to " + file.string() +
                                        ", whose folder cannot be used: " + std::strerror(error));
        throw WriteError(file, std::strerror(error));
    }
    if (!S_ISDIR(st.st_mode)) throw WriteError(file, std::strerror(ENOTDIR));
    if (const int denied = WriteDenied(folder, st)) throw WriteError::InFolder(folder, std::strerror(denied));
    return file;
}

// A new file's name: the target's stem, then ".<pid>-<machine>-<pidns>-<n>",
// where the save ran (16 hex digits of the system start and the host name,
// and its pid namespace's inode, 0 where not known) and a number of its own,
// then ".locked" once the save holds the file's lock, then ".new".
constexpr std::string_view LockedMark = ".locked";
constexpr std::string_view NewMark = ".new";
// What that adds to the stem at most.
constexpr std::size_t kSuffixRoom = 1 + 10 + 1 + 16 + 1 + 20 + 1 + 10 + LockedMark.size() + NewMark.size();

// The file's name, cut so that the scratch name still fits in NAME_MAX bytes;
// a cut never splits a UTF-8 letter.
std::string ScratchStem(const fs::path& file) {
    std::string name = file.filename().string();
    if (name.size() + kSuffixRoom <= NAME_MAX) return name;
    std::size_t keep = NAME_MAX - kSuffixRoom;
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    name.resize(keep);
    return name;
}

// The machine in its system start, short enough for a file name; zeros
// where either is not known, which no place's mark is.
std::string MachineMark(const ProcessPlace& place) {
    if (place.boot.empty() || place.host.empty()) return std::string(16, '0');
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char c : place.boot + "\n" + place.host)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash == 0 ? 1 : hash));
    return text;
}

std::string Suffix(const ProcessPlace& place) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    return std::to_string(::getpid()) + "-" + MachineMark(place) + "-" +
           (place.pidNamespace.empty() ? std::string("0") : place.pidNamespace) + "-" +
           std::to_string(seed ^ counter++);
}

bool Digits(std::string_view s) {
    return !s.empty() && s.size() <= 20 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// New files of saves that have surely ended, as JobEnded tells by what their
// names say. A name of an earlier version's form, "<stem>.<pid>-<n>.new",
// tells neither where its save ran nor whether it held its lock, and stays.
void RemoveLeftOvers(const fs::path& file) {
    const std::string prefix = ScratchStem(file) + ".";
    const ProcessPlace here = ThisProcessPlace();
    const std::string machine = MachineMark(here);
    std::error_code ec;
    for (fs::directory_iterator it(FolderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() + NewMark.size() || !name.starts_with(prefix) ||
            !name.ends_with(NewMark))
            continue;
        std::string_view middle(name);
        middle.remove_prefix(prefix.size());
        middle.remove_suffix(NewMark.size());
        const bool locked = middle.ends_with(LockedMark);
        if (locked) middle.remove_suffix(LockedMark.size());
        std::string_view parts[4];
        for (std::string_view& part : parts) {
            const auto dash = middle.find('-');
            part = middle.substr(0, dash);
            middle = dash == std::string_view::npos ? std::string_view() : middle.substr(dash + 1);
        }
        if (!middle.empty() || !Digits(parts[0]) || parts[0].front() == '0' || parts[1] != machine ||
            !Digits(parts[2]) || !Digits(parts[3]))
            continue;
        const long pid = std::strtol(std::string(parts[0]).c_str(), nullptr, 10);
        if (pid <= 0 || pid > INT_MAX) continue;
        // The mark is this machine's: the save ran here, in this system start.
        const ProcessPlace save{here.boot, here.host, std::string(parts[2])};
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            JobEnded(save, static_cast<pid_t>(pid), locked, fd))
            ::unlink(it->path().c_str());
        ::close(fd);
    }
}

} // namespace

void CheckWritable(const fs::path& target) {
    CheckedTarget(target);
}

SaveFile::SaveFile(const fs::path& target) : target_(CheckedTarget(target)) {
    RemoveLeftOvers(target_);
    // An existing file keeps its owner and permissions; a new one gets the usual ones.
    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const ProcessPlace place = ThisProcessPlace();
    for (int attempt = 0; fd_ < 0; ++attempt) {
        temp_ = FolderOf(target_) / (ScratchStem(target_) + "." + Suffix(place) + std::string(NewMark));
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
        if (fd_ < 0 && (errno != EEXIST || attempt > 100)) {
            const int error = errno;
            temp_.clear();
            if (error == EACCES || error == EROFS)
                throw WriteError::InFolder(FolderOf(target_), std::strerror(error));
            Fail(error);
        }
    }
    // Held while the file is written, so that no other save takes it for a
    // left-over, and then named so; a file whose save has no lock, or whose
    // renaming fails, is told by its process id alone.
    if (TakeLock(fd_, LOCK_EX | LOCK_NB) == 0) {
        std::string held = temp_.string();
        held.insert(held.size() - NewMark.size(), LockedMark);
        if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, held.c_str(), RENAME_NOREPLACE) == 0) temp_ = held;
    }
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
        ::fchown(fd_, old.st_uid, old.st_gid) != 0) {
        // Only the superuser may give a file away; the saver then owns it.
    }
    if (exists && ::fchmod(fd_, old.st_mode & 07777) != 0) Fail(errno);
}

SaveFile::~SaveFile() {
    Cancel();
}

void SaveFile::Cancel() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

void SaveFile::Fail(int error) {
    Cancel();
    throw WriteError(target_, std::strerror(error));
}

void SaveFile::Write(std::string_view bytes) {
    if (fd_ < 0) throw WriteError(target_, "the file is closed");
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) Fail(n < 0 ? errno : ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void SaveFile::Commit() {
    if (fd_ < 0) throw WriteError(target_, "the file is closed");
    // Some file systems report a full disk only here.
    if (const int error = detail::SyncFile(fd_)) Fail(error);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail(errno);
    if (const int error = detail::RenameFile(temp_.c_str(), target_.c_str())) Fail(error);
    temp_.clear();
    // The rename itself lasts only once the folder is on the disk too.
    const int dir = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) throw UnconfirmedWrite(target_, std::strerror(errno));
    const int error = detail::SyncFolder(dir);
    ::close(dir);
    if (error != 0 && error != EINVAL && error != EROFS)
        throw UnconfirmedWrite(target_, std::strerror(error));
}

void WriteWholeFile(const fs::path& target, std::string_view bytes) {
    SaveFile file(target);
    file.Write(bytes);
    file.Commit();
}

} // namespace tormuna

#include "platform/files/SaveFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace tormuna {

namespace fs = std::filesystem;

namespace {

// A link is followed, so that the file it names is replaced and the link stays.
fs::path FinalTarget(const fs::path& target) {
    std::error_code ec;
    if (!fs::is_symlink(target, ec)) return target;
    fs::path real = fs::canonical(target, ec);
    return ec ? target : real;
}

std::string Suffix() {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    return std::to_string(::getpid()) + "-" + std::to_string(seed ^ counter++);
}

} // namespace

SaveFile::SaveFile(const fs::path& target) : target_(FinalTarget(target)) {
    // An existing file keeps its permissions; a new one gets the usual ones.
    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    for (int attempt = 0; fd_ < 0; ++attempt) {
        temp_ = target_;
        temp_ += "." + Suffix() + ".new";
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
        if (fd_ < 0 && (errno != EEXIST || attempt > 100)) {
            const int error = errno;
            temp_.clear();
            Fail(error);
        }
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
    if (::fsync(fd_) != 0) Fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail(errno);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) Fail(errno);
    temp_.clear();
    // The rename itself lasts only once the folder is on the disk too.
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    const bool synced = ::fsync(dir) == 0 || errno == EINVAL || errno == EROFS;
    const int error = errno;
    ::close(dir);
    if (!synced) throw WriteError(target_, std::strerror(error));
}

void WriteWholeFile(const fs::path& target, std::string_view bytes) {
    SaveFile file(target);
    file.Write(bytes);
    file.Commit();
}

} // namespace tormuna

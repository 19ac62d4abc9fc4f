#pragma once
// A tiny file system mounted for one test and filled up, so that writes fail
// the way they do on a full disk. Mounting needs the superuser; a test that
// cannot have one skips.
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace tormuna::testing {

class FullDisk {
public:
    explicit FullDisk(const std::filesystem::path& at) : path_(at) {
        std::filesystem::create_directories(at);
        mounted_ = ::geteuid() == 0 && ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=16k") == 0;
    }
    ~FullDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::filesystem::path& Path() const { return path_; }

    // Takes every free block; true when the disk then refused a write for want of space.
    bool Fill() const {
        const std::string filler = (path_ / "filler").string();
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        const std::string block(512, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }

private:
    std::filesystem::path path_;
    bool mounted_ = false;
};

} // namespace tormuna::testing

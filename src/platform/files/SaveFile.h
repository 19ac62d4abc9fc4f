#pragma once
// Writing a file whole or not at all. The bytes go to a new file beside the
// target, which replaces the target only once every step has been seen to
// succeed: each write, the sync to the disk, the close and the rename. On
// any failure the new file is removed and the target keeps its old bytes.
//
// Only a regular file is ever replaced. A file or folder marked read-only
// (no write bit at all) is refused even to the superuser, whom the system
// would let write it; a pipe, device or socket is refused by its type, never
// opened; a link is followed, so the file it names is written and the link
// stays, and a link to a file not yet made makes it.
#include "common/Error.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tormuna {

// A file that could not be written: the message names it, Reason is the system's.
class WriteError : public Error {
public:
    WriteError(const std::filesystem::path& file, const std::string& reason)
        : Error("Cannot write " + file.string() + ": " + reason), Reason(reason) {}
    // A save refused because of the folder it goes to, not the file.
    static WriteError InFolder(const std::filesystem::path& folder, const std::string& reason) {
        return WriteError("Cannot write in the folder " + folder.string() + ": " + reason, reason, 0);
    }
    std::string Reason;

private:
    WriteError(const std::string& message, const std::string& reason, int) : Error(message), Reason(reason) {}
};

// The file was replaced, but the system could not confirm that the change
// will outlast a crash (the folder's sync failed).
class UnconfirmedWrite : public Error {
public:
    UnconfirmedWrite(const std::filesystem::path& file, const std::string& reason)
        : Error(file.string() +
                " was saved, but the system could not confirm that it is safely on the disk: " + reason),
          Reason(reason) {}
    std::string Reason;
};

class SaveFile {
public:
    // Checks the target and creates the new file in its folder. Every step
    // throws WriteError when it fails. Left-over new files of saves that
    // have surely ended are removed first; the new file's name says where
    // its save runs and, once the save holds the file's lock, says so.
    explicit SaveFile(const std::filesystem::path& target);
    // A file not committed is removed again.
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    void Write(std::string_view bytes);
    // Puts the new file in the target's place; after a failure nothing is
    // left of it. Throws UnconfirmedWrite when only the folder's sync failed.
    void Commit();

    // The new file beside it, until Commit puts it in its place.
    const std::filesystem::path& NewFile() const { return temp_; }

private:
    [[noreturn]] void Fail(int error);
    void Cancel();

    std::filesystem::path target_;
    std::filesystem::path temp_;
    int fd_ = -1;
};

// The whole file in one go.
void WriteWholeFile(const std::filesystem::path& target, std::string_view bytes);

// Throws the WriteError a save to target would meet at its start (a
// read-only file or folder, a pipe or device, a missing folder), so that
// long work is not done for a file that cannot take it.
void CheckWritable(const std::filesystem::path& target);

namespace detail {
// The steps of a commit that a disk seldom fails: the new file's sync, its
// rename onto the target and the folder's sync; each gives 0 or an errno.
// Replaceable by tests.
extern int (*SyncFile)(int fd);
extern int (*RenameFile)(const char* from, const char* to);
extern int (*SyncFolder)(int fd);
} // namespace detail

} // namespace tormuna

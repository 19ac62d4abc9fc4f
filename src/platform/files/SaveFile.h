#pragma once
// Writing a file whole or not at all. The bytes go to a new file beside the
// target, which replaces the target only once every step has been seen to
// succeed: each write, the sync to the disk, the close and the rename. On
// any failure the new file is removed and the target keeps its old bytes.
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
    std::string Reason;
};

class SaveFile {
public:
    // Creates the new file in the target's folder. Every step throws
    // WriteError when it fails.
    explicit SaveFile(const std::filesystem::path& target);
    // A file not committed is removed again.
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    void Write(std::string_view bytes);
    // Puts the new file in the target's place; after a failure nothing is left of it.
    void Commit();

    const std::filesystem::path& Target() const { return target_; }

private:
    [[noreturn]] void Fail(int error);
    void Cancel();

    std::filesystem::path target_;
    std::filesystem::path temp_;
    int fd_ = -1;
};

// The whole file in one go.
void WriteWholeFile(const std::filesystem::path& target, std::string_view bytes);

} // namespace tormuna

#include "platform/files/ScratchSweep.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <string_view>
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

bool ProcessGone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes name in temp when it is a real folder of the user's, last changed
// before changedBefore (0: at any time), holding only regular files whose
// names ours takes. The folder is held open from the first look to the last
// removal, so that what was checked is what is removed.
void RemoveIfOurs(int temp, const std::string& name, bool (*ours)(std::string_view file),
                  std::time_t changedBefore) {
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
    if (remove) {
        for (const std::string& file : files)
            ::unlinkat(folder, file.c_str(), 0);
        // Fails, keeping the folder, if anything came in meanwhile.
        ::unlinkat(temp, name.c_str(), AT_REMOVEDIR);
    }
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
    return name == PagesFile || name == PagesProbeFile;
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
        if (pid > 0 && RandomPart(rest.substr(dash + 1), false) && ProcessGone(pid))
            RemoveIfOurs(folder, name, PagesFileName, 0);
    });
}

void RemoveOldScratchFolders(const std::filesystem::path& temp, const std::string& application) {
    const std::time_t boot = BootTime();
    if (boot == 0) return;
    const std::string prefix = (application.empty() ? std::string("qt_temp") : application) + "-";
    EachName(temp, [&](int folder, const std::string& name) {
        // Letters or digits: which Qt made the earlier versions' names is not known.
        if (name.starts_with(prefix) && RandomPart(std::string_view(name).substr(prefix.size()), true))
            RemoveIfOurs(folder, name, OldScratchFile, boot);
    });
}

} // namespace tormuna

#pragma once
// Scratch folders in the temporary folder, and the sweeps of those that work
// killed half-way left there. A folder is removed only when it is surely one
// of ours and surely left over: its exact name form, a real folder (not a
// link) of the user's, holding nothing but regular files of the names that
// work writes there. Those files are removed by name and the folder only once
// empty, so nothing else is ever taken with it; anything else, however alike,
// stays.
#include <filesystem>
#include <string>

namespace tormuna {

// A PDF print job's scratch folder: this prefix, the job's process id, "-",
// and six ASCII letters (as QTemporaryDir puts for "XXXXXX"); it holds these
// three files.
inline constexpr const char* PagesFolderPrefix = "tormuna-pages-";
inline constexpr const char* PagesFile = "pages.pdf";
inline constexpr const char* PagesProbeFile = "probe";
// Held locked (flock) by the job for its whole life. The kernel lets go of
// it when the job ends, however it ends, and the lock is seen from every
// process namespace, and across machines on a shared folder, where the
// process id in the name means nothing. Where the file system keeps no locks
// (flock fails with ENOLCK, EOPNOTSUPP, ENOSYS or EINVAL) the job goes on
// without one, and its folder is told live by its process id, as earlier
// versions' were.
inline constexpr const char* PagesLockFile = "lock";

// The temporary folder: TMPDIR when set, else /tmp. Throws Error naming it
// when it is not a full path or is the root folder, so that scratch never
// lands in the working folder or in /.
std::filesystem::path TemporaryFolder();

// TemporaryFolder() when it is a folder that is there and the user can
// write; else throws Error as a print job there would. For a check before
// Qt's application object is made: while XDG_RUNTIME_DIR is unset, Qt makes
// its runtime folder "runtime-<user>" in the temporary folder then, in the
// working folder for TMPDIR=".", in the root folder for one that is missing.
std::filesystem::path WritableTemporaryFolder();

// A print job's scratch folder in temp, made with its lock taken (where the
// file system keeps locks); removed with what it holds when destroyed. A try
// that fails removes what it made, so a job leaves no folder but its own.
// Throws Error naming temp when no folder can be made there.
class PagesScratch {
public:
    explicit PagesScratch(const std::filesystem::path& temp);
    ~PagesScratch();
    PagesScratch(const PagesScratch&) = delete;
    PagesScratch& operator=(const PagesScratch&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    int lock_ = -1;
};

// Removes from temp the scratch folders of print jobs that have ended: their
// lock can be taken. Each job clears those of the jobs killed before it. A
// folder without a lock file was made by an earlier version, which knew no
// lock; it goes only once its process is gone as this machine's namespace
// sees it, as those versions swept it, and so does a folder whose lock the
// file system cannot take. A job of this version makes its lock file first
// and makes a new folder if a sweep took the first meanwhile.
void ClearLeftOverPages(const std::filesystem::path& temp);

// For the tests only. The call that takes the jobs' locks (flock) is
// replaced by call, which can fail as a file system without locks does;
// gives the call it replaced.
using LockCall = int (*)(int fd, int operation);
LockCall SetPagesLockCall(LockCall call);

// For the tests only: every letter a scratch folder's name can be given, in
// the order of the random pick.
std::string PagesFolderLetters();

// Saves of earlier versions made their scratch copies in a folder
// "<application>-XXXXXX" (QTemporaryDir's own name; "qt_temp" for an
// application without a name), holding work<n>.ini and check<n>.ini; a save
// that was killed left it there. Removes from temp those last changed before
// the system started, which no save still running can be using.
//
// Only earlier versions made such folders: once no installation runs them
// (a release or two after this one), this sweep can go.
void RemoveOldScratchFolders(const std::filesystem::path& temp, const std::string& application);

} // namespace tormuna

#pragma once
// Scratch folders in the temporary folder, and the sweeps of those that work
// killed half-way left there. A folder is removed only when it is surely one
// of ours and surely left over: its exact name form, a real folder (not a
// link) of the user's, holding nothing but regular files of the names that
// work writes there. Those files are removed by name and the folder only once
// empty, so nothing else is ever taken with it; anything else, however alike,
// stays.
#include "platform/files/JobLiveness.h"

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace tormuna {

// A PDF print job's scratch folder: this prefix, the job's process id, "-",
// and six ASCII letters (as QTemporaryDir puts for "XXXXXX"); it holds these
// three files.
inline constexpr const char* PagesFolderPrefix = "tormuna-pages-";
inline constexpr const char* PagesFile = "pages.pdf";
inline constexpr const char* PagesProbeFile = "probe";
// Held locked (flock) by the job for its whole life, where the file system
// keeps locks. It holds the job's record, written before the lock is tried:
// its process id and where that id has a meaning (PagesJobRecord), and, once
// the job has its lock, the line "lock held". Where flock fails with ENOLCK,
// EOPNOTSUPP, ENOSYS or EINVAL the job goes on without a lock and its record
// says so.
inline constexpr const char* PagesLockFile = "lock";

// A job's record: what its lock file holds.
std::string PagesJobRecord(pid_t pid, const ProcessPlace& place, bool lockHeld);

// The temporary folder: TMPDIR when set, else /tmp. Throws Error naming it
// when it is not a full path or is the root folder, so that scratch never
// lands in the working folder or in /; the message says what the folder was
// wanted for. TMPDIR's text is cleaned as Qt cleans it ("." and ".." taken
// off the text, not through the links it names), so that the pages and Qt's
// runtime folder go to the one folder that was checked.
std::filesystem::path TemporaryFolder(const std::string& forWhat = "the pages");

// TemporaryFolder() when it is a folder that is there and the user can
// write; else throws Error as a print job there would. For a check before
// Qt's application object is made, where Qt makes its runtime folder
// "runtime-<user>" in the temporary folder (see RuntimeFolderRefusal): in the
// working folder for TMPDIR=".", in the root folder for one that is missing.
std::filesystem::path WritableTemporaryFolder(const std::string& forWhat = "the pages");

// Why Qt, as its application object is made, will not take XDG_RUNTIME_DIR
// for its runtime folder and will make "runtime-<user>" in the temporary
// folder instead: "XDG_RUNTIME_DIR is unset", or what Qt finds wrong with
// that folder. Empty where Qt takes it: a folder of the user's, not a link,
// of mode 0700, or a missing one that Qt can make. Throws Error for an
// XDG_RUNTIME_DIR that is not a full path, which Qt makes in the working
// folder.
std::string RuntimeFolderRefusal();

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

// Removes from temp the scratch folders of print jobs that have surely
// ended, as JobEnded tells by their records. Each job clears those of the
// jobs killed before it on its machine. A folder without a record stays:
// an earlier version's, whose job may have gone on without the lock it
// made, or one whose job was killed before it wrote the record; so does
// one of another machine, system start or pid namespace that is not told
// by its lock, however old, as no age tells that a stopped job has ended.
void ClearLeftOverPages(const std::filesystem::path& temp);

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

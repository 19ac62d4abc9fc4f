#pragma once
// Scratch folders that work killed half-way left in the temporary folder.
// A folder is removed only when it is surely one of ours and surely left
// over: its exact name form, a real folder (not a link) of the user's,
// holding nothing but regular files of the names that work writes there.
// Those files are removed by name and the folder only once empty, so
// nothing else is ever taken with it; anything else, however alike, stays.
#include <filesystem>
#include <string>

namespace tormuna {

// A PDF print job's scratch folder: this prefix, the job's process id, "-",
// and what QTemporaryDir puts for "XXXXXX"; it holds these two files.
inline constexpr const char* PagesFolderPrefix = "tormuna-pages-";
inline constexpr const char* PagesFile = "pages.pdf";
inline constexpr const char* PagesProbeFile = "probe";

// Removes from temp the scratch folders of print jobs whose process is gone;
// each job clears those of the jobs killed before it.
void ClearLeftOverPages(const std::filesystem::path& temp);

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

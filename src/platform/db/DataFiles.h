#pragma once
#include "common/Value.h"
#include "platform/core/Prompter.h"
#include "platform/db/DataFileHandles.h"
#include "platform/db/Database.h"
#include "platform/db/TableRecordset.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace tormuna {

// Where the data files are: the program folder holds Data/ and the
// installation INI; the places file is the user's own copy.
struct DataFileLocations {
    std::filesystem::path ProgramDir;
    std::filesystem::path UserDataDir; // e.g. ~/.local/share/Tormuna
};

// The user's data folder: $XDG_DATA_HOME/Tormuna, else ~/.local/share/Tormuna.
std::filesystem::path DefaultUserDataDir();

// The installation INI: the program folder's tormuna.ini.
std::filesystem::path InstallationIniPath(const DataFileLocations& where);

// The three passwords of the installation INI ([Data] Password1..3); empty
// when the INI or a key is missing. platform/installation reads them.
struct DataPasswords {
    std::string Rules;      // zvbData1.db
    std::string Places;     // zvbData2.db
    std::string Dictionary; // zvbData3.db
    std::filesystem::path IniFile;
    // What is wrong with the INI ("is missing", "cannot be read (...)"...),
    // named when a data file then refuses to open; empty when it was read.
    std::string IniProblem;
};
// Why a data file refused its password (number: 1 to 3), told as the
// installation's fault: the INI missing or unreadable, giving no password,
// or giving one that does not open the file. Never shows the password.
std::string InstallationPasswordReason(const DataPasswords& pw, int number);

// The places file the program edits: the user's copy, made from the program
// folder's file on first start and never overwritten afterwards. The
// program's file is checked before it is copied: a fault in it is named as
// the installation's, and nothing is copied.
std::filesystem::path EnsureUserPlacesFile(const DataFileLocations& where, const DataPasswords& pw);

// "the disk is full (...)" when the folder's disk has less than needed
// bytes free, else empty: a failed write rarely names that cause itself.
std::string DiskFullCause(const std::filesystem::path& folder, std::uintmax_t needed);

// Why changes to the places file could not be saved (the file or its folder
// is read-only, or the disk is mounted read-only); empty when they can.
std::string PlacesSaveProblem(const std::filesystem::path& placesFile);

// Renames a damaged places file, with its journal files, to the first free
// name "zvbData2.damaged-N.db" beside it; gives the new path.
std::filesystem::path SetAsideDamagedFile(const std::filesystem::path& file);

// A key's texts as the dictionary holds them, kept after the first lookup.
struct DictionaryTexts {
    bool Found = false;
    Value English;
    Value Hindi; // in the display font's codes
};

// The dictionary's texts already looked up, by sought key: a report asks for
// the same few hundred keys thousands of times. They hold while the file's
// change count is the one they were read at; a row written (only tests write
// the dictionary) makes them all stale.
class KeptDictionaryTexts {
public:
    // The texts of key, kept or else given by read() and kept.
    template <class Read>
    const DictionaryTexts& Find(const std::string& key, const Database& file, Read read) {
        if (readAt_ != file.ChangeCount()) {
            texts_.clear();
            readAt_ = file.ChangeCount();
        }
        auto it = texts_.find(key);
        if (it == texts_.end()) it = texts_.emplace(key, read()).first;
        return it->second;
    }

private:
    std::unordered_map<std::string, DictionaryTexts> texts_;
    std::int64_t readAt_ = -1;
};

// The three data files and the ten table recordsets opened on them at
// start-up; they stay open until the program ends.
class DataFiles : public ChartTextTables {
public:
    // Opens everything or nothing: a missing or unreadable file or table
    // throws with its name and leaves nothing open. When the user's places
    // file is damaged, prompt (if given) asks whether to set it aside and
    // start again from the program's copy; without a yes the open fails.
    // Without a prompt the failure says what the user can do instead.
    // pw: the installation's passwords (OpenDataFiles reads them from its INI).
    static std::shared_ptr<DataFiles> Open(const DataFileLocations& where, const DataPasswords& pw,
                                           Prompter* prompt = nullptr);

    // The horoscope form's second open: fresh recordsets on the open files,
    // except "Grammar" and "Dec", which keep theirs.
    void ReopenRecordsets();

    void SelectCalcIndexes() override;

    const std::filesystem::path& PlacesPath() const { return placesPath_; }

    std::shared_ptr<Database> DictionaryDatabase;
    std::shared_ptr<Database> PlacesDatabase;
    std::shared_ptr<Database> RulesDatabase;

    std::shared_ptr<TableRecordset> PlacesRecordset;
    std::shared_ptr<TableRecordset> CountriesRecordset;
    std::shared_ptr<TableRecordset> DictionaryRecordset;
    std::shared_ptr<TableRecordset> PredictionsRecordset;
    std::shared_ptr<TableRecordset> DictionaryVarshphalRecordset;
    std::shared_ptr<TableRecordset> MatchRecordset;
    std::shared_ptr<TableRecordset> GrammarRecordset;
    std::shared_ptr<TableRecordset> DataRecordset;
    std::shared_ptr<TableRecordset> DecRecordset;
    std::shared_ptr<TableRecordset> VarshaPhalRecordset;

    // The dictionary's texts already looked up, read again once a row is written.
    KeptDictionaryTexts DictionaryTextsRead;

private:
    void OpenRecordsets(bool withGrammarAndDec);
    std::filesystem::path placesPath_;
};

// The shared recordsets of the places file; an error when it is not open.
TableRecordset& PlacesTable(const DataFileHandles& s);
TableRecordset& CountriesTable(const DataFileHandles& s);

// The zone at the recordset's current row as the zone lists show it: "India [82E30]".
std::string ZoneListText(const TableRecordset& countries);
// The zone lists' text of the zone of that name; empty when there is none.
std::string ZoneListTextOf(const DataFileHandles& s, const std::string& country);

} // namespace tormuna

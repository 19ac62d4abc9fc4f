#include "platform/db/DataFiles.h"

#include "platform/db/PlacesSchema.h"
#include "platform/files/SaveFile.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <optional>
#include <regex>
#include <strings.h>
#include <unistd.h>

namespace tormuna {

namespace fs = std::filesystem;

namespace {

std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The places file cannot serve: it does not open, lacks a table or a column
// at its position, or SQLite finds it damaged.
class DamagedPlacesFile : public DatabaseError {
public:
    DamagedPlacesFile(const fs::path& file, const std::string& reason, int code = 0)
        : DatabaseError("The places file " + file.string() + " is damaged: " + reason, code), Reason(reason) {
    }
    std::string Reason;
};

// Another program holds the file locked past the wait. It is busy, not
// damaged: nothing is offered, and nothing is renamed under that program.
DatabaseError FileInUse(const std::string& file, int code) {
    return DatabaseError(file + " is " + InUseReason() + ".", code);
}

// SQLite's check reports in lines of its own ("*** in database main ***",
// "Page 551: btreeInitPage() returns error code 11"); the user hears one
// statement, with the first page named so that a helper can find it.
std::string UnreadablePart(const std::string& report) {
    const std::string reason = "part of its contents is unreadable";
    static const std::regex page("[Pp]age ([0-9]+)");
    std::smatch found;
    return std::regex_search(report, found, page) ? reason + " (page " + found[1].str() + ")" : reason;
}

DatabaseError PlacesFileInUse(const fs::path& file, int code) {
    return FileInUse("The places file " + file.string(), code);
}

// The columns that windows write by position must stand at those positions.
void CheckPlacesTables(Database& db) {
    const std::vector<std::pair<const char*, std::vector<std::pair<std::size_t, const char*>>>> tables = {
        {"Countries", {{0, "Country ID"}, {1, "Country"}, {2, "Zone"}}},
        {"Places", {{0, "Place ID"}, {1, "Country ID"}, {5, "Latitude"}, {6, "Longitude"}, {7, "PlaceName"}}},
    };
    for (const auto& [table, columns] : tables) {
        if (!db.HasTable(table))
            throw DamagedPlacesFile(db.Path(), "there is no table \"" + std::string(table) + "\"");
        const auto names = db.TableColumns(table);
        for (const auto& [pos, name] : columns)
            if (pos >= names.size() || strcasecmp(names[pos].c_str(), name) != 0)
                throw DamagedPlacesFile(db.Path(), "the table \"" + std::string(table) +
                                                       "\" has no column \"" + name + "\" at position " +
                                                       std::to_string(pos));
    }
    const QueryResult check = db.OpenQuery("PRAGMA quick_check(1)");
    if (check.RecordCount() != 1 || check.Row(0).at(0).Text() != "ok")
        throw DamagedPlacesFile(db.Path(),
                                UnreadablePart(check.RecordCount() ? check.Row(0).at(0).Text() : ""));
}

// The quoted column names in the last parentheses of a CREATE INDEX statement.
std::vector<std::string> IndexColumns(const std::string& statement) {
    std::vector<std::string> columns;
    const auto from = statement.rfind('(');
    for (auto open = statement.find('"', from); open != std::string::npos;) {
        const auto close = statement.find('"', open + 1);
        if (close == std::string::npos) break;
        columns.push_back(statement.substr(open + 1, close - open - 1));
        open = statement.find('"', close + 1);
    }
    return columns;
}

// Indexes are made from the rows; one that is missing is made again.
void CreateMissingIndexes(Database& db) {
    std::vector<std::string> have;
    for (auto q = db.OpenQuery("SELECT name FROM sqlite_master WHERE type = 'index'"); !q.Eof(); q.MoveNext())
        have.push_back(q.Field(0).Text());
    const std::string schema = PlacesSchema;
    for (std::size_t from = 0, end; from < schema.size(); from = end + 1) {
        end = std::min(schema.find(';', from), schema.size());
        std::string statement;
        for (std::size_t line = from, stop; line < end; line = stop + 1) {
            stop = std::min(schema.find('\n', line), end);
            const std::string text = Trim(schema.substr(line, stop - line));
            if (!text.empty() && !text.starts_with("--")) statement += text + " ";
        }
        if (!statement.starts_with("CREATE INDEX") && !statement.starts_with("CREATE UNIQUE INDEX")) continue;
        const auto open = statement.find('"'), close = statement.find('"', open + 1);
        const std::string name = statement.substr(open + 1, close - open - 1);
        if (std::any_of(have.begin(), have.end(),
                        [&](const std::string& n) { return strcasecmp(n.c_str(), name.c_str()) == 0; }))
            continue;
        try {
            db.ExecuteScript(statement);
        } catch (const DatabaseError& e) {
            if (InUseByAnother(e.Code())) throw;
            // A file that cannot be written is not damaged: it is read without the index.
            const int code = e.Code() & 0xff;
            if (!db.ReadOnly() && code != SQLITE_READONLY && code != SQLITE_CANTOPEN && code != SQLITE_PERM)
                throw DamagedPlacesFile(db.Path(), "the index \"" + name +
                                                       "\" is missing and cannot be made again (" + e.what() +
                                                       ")");
            db.DeclareIndex(name, IndexColumns(statement));
        }
    }
}

std::shared_ptr<Database> OpenPlacesFile(const fs::path& path, const std::string& password) {
    std::shared_ptr<Database> db;
    try {
        db = Database::Open(path, password);
        // Other programs open it too: a lock of theirs met at any later read
        // or write is told in the same words as at opening.
        db->NameForUser("The places file " + path.string());
        CheckPlacesTables(*db);
        CreateMissingIndexes(*db);
    } catch (const DamagedPlacesFile&) {
        throw;
    } catch (const DatabaseError& e) {
        if (InUseByAnother(e.Code())) throw PlacesFileInUse(path, e.Code());
        // A file that is there but does not open is damaged; a missing one is not.
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) throw;
        if ((e.Code() & 0xff) == SQLITE_CORRUPT) throw DamagedPlacesFile(path, UnreadablePart(""), e.Code());
        std::string reason = e.what();
        const std::string lead = "Cannot open data file " + path.string() + ": ";
        if (reason.rfind(lead, 0) == 0) reason = reason.substr(lead.size());
        throw DamagedPlacesFile(path, reason, e.Code());
    }
    return db;
}

// Whether the file does not open with the password the way a damaged or
// foreign file would not.
bool RefusesThePassword(const fs::path& file, const std::string& password) {
    try {
        Database::Open(file, password, Database::Mode::ReadOnly);
        return false;
    } catch (const DatabaseError& e) {
        return e.Code() == SQLITE_NOTADB;
    }
}

} // namespace

fs::path InstallationIniPath(const DataFileLocations& where) {
    return where.ProgramDir / "tormuna.ini";
}

namespace {

// The program's own places file must serve before it is copied or offered
// in place of the user's: its faults are the installation's.
void CheckShippedPlacesFile(const fs::path& shipped, const DataPasswords& pw) {
    std::string reason;
    try {
        auto db = Database::Open(shipped, pw.Places, Database::Mode::ReadOnly);
        CheckPlacesTables(*db);
        return;
    } catch (const DamagedPlacesFile& e) {
        reason = e.Reason;
    } catch (const DatabaseError& e) {
        if (InUseByAnother(e.Code()))
            throw FileInUse("The places file supplied with the program, " + shipped.string() + ",", e.Code());
        std::error_code ec;
        if (!fs::is_regular_file(shipped, ec)) throw;
        reason = (e.Code() & 0xff) == SQLITE_CORRUPT ? UnreadablePart("") : e.what();
        const std::string lead = "Cannot open data file " + shipped.string() + ": ";
        if (reason.rfind(lead, 0) == 0) reason = reason.substr(lead.size());
        if (e.Code() == SQLITE_NOTADB) reason = InstallationPasswordReason(pw, 2);
    }
    throw DatabaseError("The places file supplied with the program, " + shipped.string() +
                        ", cannot be used: " + reason +
                        ". The installation needs repair; no file of yours was changed.");
}

// Asks before anything is renamed; without a yes the damage stands as the
// reason the program cannot start.
std::shared_ptr<Database> ReplaceDamagedPlacesFile(const DataFileLocations& where, const fs::path& user,
                                                   const DamagedPlacesFile& damage, const DataPasswords& pw,
                                                   Prompter* prompt) {
    const fs::path shipped = where.ProgramDir / "Data" / "zvbData2.db";
    std::error_code ec;
    if (fs::equivalent(user, shipped, ec)) throw damage;
    if (damage.Code() == SQLITE_NOTADB && RefusesThePassword(shipped, pw.Places)) {
        // The program's own copy fails the same way: the password is the
        // installation's fault, and the user's file is left alone.
        const std::string ini = InstallationIniPath(where).string();
        throw DatabaseError(
            "Neither the places file " + user.string() + " nor the one supplied with the program, " +
            shipped.string() + ", opens: " +
            (!pw.Places.empty()
                 ? "the password in " + ini + " ([Data] Password2) is wrong, or they are not databases"
             : pw.IniProblem.empty() ? "they are password-protected or not databases, and " + ini +
                                           " gives no password ([Data] Password2)"
                                     : "they are password-protected or not databases, and " + ini +
                                           ", which gives the password, " + pw.IniProblem) +
            ". No file was changed.");
    }
    // A damaged installation is no cure: it is named before anything is asked.
    CheckShippedPlacesFile(shipped, pw);
    // Nobody to ask (a tool run from a script): what is wrong and what to do.
    if (!prompt)
        throw DatabaseError("The places file " + user.string() + " cannot be used: " + damage.Reason +
                                ". Move it away, or start Tormuna, which offers to set it aside and start "
                                "with the places supplied with the program.",
                            damage.Code());
    const std::string question = "The places file\n" + user.string() + "\ncannot be used: " + damage.Reason +
                                 ".\n\nSet it aside (it is renamed, not deleted) and start with the places "
                                 "supplied with the program? Places you added or changed stay in the file "
                                 "set aside.";
    if (prompt->Show(question, Prompter::Buttons::YesNo) != Prompter::Answer::Yes) throw damage;
    const fs::path aside = SetAsideDamagedFile(user);
    EnsureUserPlacesFile(where, pw);
    std::shared_ptr<Database> db;
    try {
        db = OpenPlacesFile(user, pw.Places);
    } catch (const DamagedPlacesFile& again) {
        throw DatabaseError("The places file supplied with the program, " + shipped.string() +
                            ", cannot be used either: " + again.Reason);
    }
    prompt->Show("The damaged places file was set aside as\n" + aside.string() +
                 "\n\nTormuna starts with the places supplied with the program.");
    return db;
}

} // namespace

fs::path SetAsideDamagedFile(const fs::path& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        fs::path aside = file;
        aside.replace_filename(file.stem().string() + ".damaged-" + std::to_string(n) +
                               file.extension().string());
        if (fs::exists(aside, ec) || fs::exists(aside.string() + "-journal", ec) ||
            fs::exists(aside.string() + "-wal", ec))
            continue;
        fs::rename(file, aside, ec);
        if (ec) throw Error("Cannot rename " + file.string() + " to " + aside.string() + ": " + ec.message());
        // A journal or log left beside a fresh copy would be played into it.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            const fs::path companion = file.string() + suffix;
            if (fs::exists(companion, ec)) fs::rename(companion, aside.string() + suffix, ec);
            if (ec) throw Error("Cannot rename " + companion.string() + ": " + ec.message());
        }
        return aside;
    }
}

fs::path DefaultUserDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "Tormuna";
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw Error("Cannot find the user's data folder: HOME is not set");
    return fs::path(home) / ".local" / "share" / "Tormuna";
}

fs::path EnsureUserPlacesFile(const DataFileLocations& where, const DataPasswords& pw) {
    fs::path user = where.UserDataDir / "Data" / "zvbData2.db";
    std::error_code ec;
    if (fs::exists(user, ec)) return user;
    fs::path source = where.ProgramDir / "Data" / "zvbData2.db";
    CheckDataFilePath(source);
    CheckShippedPlacesFile(source, pw);
    fs::create_directories(user.parent_path(), ec);
    if (ec) throw Error("Cannot create the folder " + user.parent_path().string() + ": " + ec.message());
    // Written whole or not at all, so a broken copy never looks like the user's file.
    try {
        std::ifstream in(source, std::ios::binary);
        if (!in) throw WriteError(user, "the places file supplied with the program cannot be read");
        SaveFile copy(user);
        std::string chunk(64 * 1024, '\0');
        while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
            copy.Write(std::string_view(chunk.data(), static_cast<std::size_t>(in.gcount())));
        if (in.bad()) throw WriteError(user, "the places file supplied with the program cannot be read");
        copy.Commit();
    } catch (const WriteError& e) {
        // A full disk is worth naming with its numbers.
        std::string cause = e.Reason;
        std::error_code sizeError;
        const auto needed = fs::file_size(source, sizeError);
        if (std::string full = DiskFullCause(user.parent_path(), needed); !sizeError && !full.empty())
            cause = full;
        throw Error("Cannot copy " + source.string() + " to " + user.string() + ": " + cause);
    }
    return user;
}

std::string DiskFullCause(const fs::path& folder, std::uintmax_t needed) {
    std::error_code ec;
    const auto free = fs::space(folder, ec).available;
    if (ec || free >= needed) return {};
    return "the disk is full (" + std::to_string(free / 1024) + " KB free, " +
           std::to_string(needed / 1024 + 1) + " KB needed)";
}

std::string PlacesSaveProblem(const fs::path& placesFile) {
    // SQLite writes its journal beside the file, so the folder must take new files too.
    const fs::path folder = placesFile.parent_path().empty() ? fs::path(".") : placesFile.parent_path();
    if (::access(placesFile.c_str(), W_OK) != 0)
        return "the file " + placesFile.string() + " cannot be written (" + std::strerror(errno) + ")";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "the folder " + folder.string() + " cannot be written (" + std::strerror(errno) + ")";
    return {};
}

std::shared_ptr<DataFiles> DataFiles::Open(const DataFileLocations& where, const DataPasswords& pw,
                                           Prompter* prompt) {
    auto files = std::make_shared<DataFiles>();
    fs::path data = where.ProgramDir / "Data";
    files->placesPath_ = EnsureUserPlacesFile(where, pw);
    // A keyed file spends most of its opening on deriving the key, so the
    // three open side by side. Every open is waited for; the first failure in
    // file order is reported and the others are closed again with `files`.
    auto open = [&pw](fs::path path, int number) {
        return std::async(std::launch::async, [path = std::move(path), number, pw] {
            try {
                // The program's own texts: nothing writes them, unlike the places file.
                return Database::Open(path, number == 1 ? pw.Rules : pw.Dictionary,
                                      Database::Mode::Unchanging);
            } catch (const DatabaseError& e) {
                if (e.Code() != SQLITE_NOTADB) throw;
                throw DatabaseError("Cannot open data file " + path.string() + ": " +
                                        InstallationPasswordReason(pw, number),
                                    e.Code());
            }
        });
    };
    auto dictionary = open(data / "zvbData3.db", 3);
    auto places = std::async(std::launch::async, [path = files->placesPath_, password = pw.Places] {
        return OpenPlacesFile(path, password);
    });
    auto rules = open(data / "zvbData1.db", 1);
    std::exception_ptr failure;
    std::optional<DamagedPlacesFile> damaged;
    auto take = [&](std::future<std::shared_ptr<Database>>& f, std::shared_ptr<Database>& into) {
        try {
            into = f.get();
        } catch (const DamagedPlacesFile& e) {
            damaged = e;
            if (!failure) failure = std::current_exception();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    };
    take(dictionary, files->DictionaryDatabase);
    take(places, files->PlacesDatabase);
    take(rules, files->RulesDatabase);
    // A damaged places file is mended only when the other two opened.
    const bool othersOpen = files->DictionaryDatabase && files->RulesDatabase;
    if (failure && !(damaged && othersOpen)) std::rethrow_exception(failure);
    if (damaged)
        files->PlacesDatabase = ReplaceDamagedPlacesFile(where, files->placesPath_, *damaged, pw, prompt);
    files->OpenRecordsets(true);
    return files;
}

void DataFiles::OpenRecordsets(bool withGrammarAndDec) {
    auto places = PlacesDatabase->OpenRecordset("Places");
    auto countries = PlacesDatabase->OpenRecordset("Countries");
    countries->Index("Country");
    auto dictionary = DictionaryDatabase->OpenRecordset("Dictionary");
    auto predictions = DictionaryDatabase->OpenRecordset("Predictions");
    auto varshphal = DictionaryDatabase->OpenRecordset("Varshphal");
    auto match = DictionaryDatabase->OpenRecordset("Match");
    auto grammar = withGrammarAndDec ? RulesDatabase->OpenRecordset("Grammar") : GrammarRecordset;
    auto rulesData = RulesDatabase->OpenRecordset("Data");
    auto dec = withGrammarAndDec ? RulesDatabase->OpenRecordset("Dec") : DecRecordset;
    auto varshaPhal = RulesDatabase->OpenRecordset("Varsha_Phal");

    dictionary->Index("ID");
    predictions->Index("Code");
    varshphal->Index("Primarykey");
    match->Index("ID");

    PlacesRecordset = places;
    CountriesRecordset = countries;
    DictionaryRecordset = dictionary;
    PredictionsRecordset = predictions;
    DictionaryVarshphalRecordset = varshphal;
    MatchRecordset = match;
    GrammarRecordset = grammar;
    DataRecordset = rulesData;
    DecRecordset = dec;
    VarshaPhalRecordset = varshaPhal;
}

void DataFiles::ReopenRecordsets() {
    OpenRecordsets(false);
}

void DataFiles::SelectCalcIndexes() {
    if (!DictionaryRecordset || !PredictionsRecordset || !DictionaryVarshphalRecordset)
        throw Error("The dictionary data file is not open");
    DictionaryRecordset->Index("ID");
    PredictionsRecordset->Index("Code");
    DictionaryVarshphalRecordset->Index("PrimaryKey");
}

TableRecordset& PlacesTable(const DataFileHandles& s) {
    if (!s.Files || !s.Files->PlacesRecordset) throw Error("The places file is not open.");
    return *s.Files->PlacesRecordset;
}

TableRecordset& CountriesTable(const DataFileHandles& s) {
    if (!s.Files || !s.Files->CountriesRecordset) throw Error("The places file is not open.");
    return *s.Files->CountriesRecordset;
}

std::string ZoneListText(const TableRecordset& countries) {
    return countries.Field("Country").Text() + " [" + countries.Field("Zone").Text() + "]";
}

std::string ZoneListTextOf(const DataFileHandles& s, const std::string& country) {
    TableRecordset& countries = CountriesTable(s);
    countries.Index("Country");
    countries.Seek("=", {DbValue(country)});
    return countries.NoMatch() ? std::string() : ZoneListText(countries);
}

std::string InstallationPasswordReason(const DataPasswords& pw, int number) {
    const std::string ini = "the installation's settings file " + pw.IniFile.string();
    const std::string key = "[Data] Password" + std::to_string(number);
    const std::string& password = number == 1 ? pw.Rules : number == 2 ? pw.Places : pw.Dictionary;
    if (!password.empty())
        return "the password that " + ini + " gives for it (" + key +
               ") does not open it, or it is not a database";
    if (!pw.IniProblem.empty())
        return "it is password-protected or not a database, and " + ini + ", which gives its password, " +
               pw.IniProblem;
    return "it is password-protected or not a database, and " + ini + " gives no password for it (" + key +
           ")";
}

} // namespace tormuna

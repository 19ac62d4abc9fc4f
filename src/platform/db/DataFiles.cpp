#include "platform/db/DataFiles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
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

} // namespace

fs::path DefaultUserDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "Tormuna";
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw Error("Cannot find the user's data folder: HOME is not set");
    return fs::path(home) / ".local" / "share" / "Tormuna";
}

fs::path EnsureUserPlacesFile(const DataFileLocations& where) {
    fs::path user = where.UserDataDir / "Data" / "zvbData2.db";
    std::error_code ec;
    if (fs::exists(user, ec)) return user;
    fs::path source = where.ProgramDir / "Data" / "zvbData2.db";
    if (!fs::is_regular_file(source, ec)) throw DatabaseError("Data file not found: " + source.string());
    fs::create_directories(user.parent_path(), ec);
    if (ec) throw Error("Cannot create the folder " + user.parent_path().string() + ": " + ec.message());
    // Copy beside the target and rename, so a broken copy never looks like the user's file.
    fs::path partial = user;
    partial += ".partial";
    fs::copy_file(source, partial, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(partial, user, ec);
    if (ec) {
        // The cause is what the user can act on; a full disk shows itself
        // only as a failed write, so the free space is looked at too.
        std::string cause = ec.message();
        fs::remove(partial, ec);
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

DataPasswords ReadDataPasswords(const fs::path& iniFile) {
    DataPasswords result;
    std::ifstream in(iniFile);
    if (!in) return result;
    std::string line, section;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = Trim(line.substr(1, line.size() - 2));
            continue;
        }
        if (strcasecmp(section.c_str(), "Data") != 0) continue;
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = Trim(line.substr(0, eq));
        std::string value = Trim(line.substr(eq + 1));
        if (strcasecmp(key.c_str(), "Password1") == 0) result.Rules = value;
        if (strcasecmp(key.c_str(), "Password2") == 0) result.Places = value;
        if (strcasecmp(key.c_str(), "Password3") == 0) result.Dictionary = value;
    }
    return result;
}

std::shared_ptr<DataFiles> DataFiles::Open(const DataFileLocations& where) {
    DataPasswords pw = ReadDataPasswords(where.ProgramDir / "tormuna.ini");
    auto files = std::make_shared<DataFiles>();
    fs::path data = where.ProgramDir / "Data";
    files->placesPath_ = EnsureUserPlacesFile(where);
    // A keyed file spends most of its opening on deriving the key, so the
    // three open side by side. Every open is waited for; the first failure in
    // file order is reported and the others are closed again with `files`.
    auto open = [](fs::path path, std::string password) {
        return std::async(std::launch::async, [path = std::move(path), password = std::move(password)] {
            return Database::Open(path, password);
        });
    };
    auto dictionary = open(data / "zvbData3.db", pw.Dictionary);
    auto places = open(files->placesPath_, pw.Places);
    auto rules = open(data / "zvbData1.db", pw.Rules);
    std::exception_ptr failure;
    auto take = [&](std::future<std::shared_ptr<Database>>& f, std::shared_ptr<Database>& into) {
        try {
            into = f.get();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    };
    take(dictionary, files->DictionaryDatabase);
    take(places, files->PlacesDatabase);
    take(rules, files->RulesDatabase);
    if (failure) std::rethrow_exception(failure);
    files->OpenRecordsets(true);
    return files;
}

void DataFiles::OpenRecordsets(bool withGrammarAndDec) {
    auto places = PlacesDatabase->OpenRecordset("Places");
    auto countries = PlacesDatabase->OpenRecordset("Countries");
    auto dictionary = DictionaryDatabase->OpenRecordset("Dictionary");
    auto predictions = DictionaryDatabase->OpenRecordset("Predictions");
    auto varshphal = DictionaryDatabase->OpenRecordset("Varshphal");
    auto match = DictionaryDatabase->OpenRecordset("Match");
    auto grammar = withGrammarAndDec ? RulesDatabase->OpenRecordset("Grammar") : GrammarRecordset;
    auto rulesData = RulesDatabase->OpenRecordset("Data");
    auto dec = withGrammarAndDec ? RulesDatabase->OpenRecordset("Dec") : DecRecordset;
    auto varshaPhal = RulesDatabase->OpenRecordset("Varsha_Phal");

    countries->Index("Country");
    dictionary->Index("ID");
    predictions->Index("Code");
    varshphal->Index("Primarykey");
    match->Index("ID");

    PlacesRecordset = places;
    CountriesRecordset = countries;
    DictionaryRecordset = dictionary;
    PredictionsRecordset = predictions;
    VarshphalRecordset = varshphal;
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
    if (!DictionaryRecordset || !PredictionsRecordset || !VarshphalRecordset)
        throw Error("The dictionary data file is not open");
    DictionaryRecordset->Index("ID");
    PredictionsRecordset->Index("Code");
    VarshphalRecordset->Index("PrimaryKey");
}

void OpenDataFiles(Session& s, const DataFileLocations& where) {
    auto files = DataFiles::Open(where);
    s.Files = files;
    s.TextTables = files.get();
}

} // namespace tormuna

/*
 * Reads the rule texts, the varsha-phal table, the places and the dictionary from a source
 * directory, checks them, and writes three SQLite data files. BuildDataFiles first reads and
 * validates every source into row lists, so a bad source stops the build before any output exists.
 * WriteFile then fills each file under a temporary name that PendingFiles chooses, and only after
 * all three are complete are they renamed over their targets; on a throw, PendingFiles' destructor
 * removes the temporaries. Keys are always compared after NormaliseKey, and strict mode turns
 * missing or empty texts from warnings in BuildReport into errors.
 */
#include "DataBuild.h"

#include "BuildDatabase.h"
#include "SourceFiles.h"
#include "platform/db/DataFiles.h"
#include "platform/installation/InstallationIni.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

namespace tormuna {
namespace fs = std::filesystem;
using namespace databuild;

namespace {

using Rows = std::vector<std::vector<Cell>>;

const char* const kPlanetKeys[] = {"RAVI",   "CHANDRA", "MANGAL", "BUDHA", "GURU",
                                   "SHUKRA", "SANI",    "RAHU",   "KETU"};

// Nine planets times twelve houses gives 108 keys, RAVI1 to RAVI12 first and KETU12 last.
std::vector<std::string> PredictionKeys() {
    std::vector<std::string> keys;
    for (const char* planet : kPlanetKeys)
        for (int house = 1; house <= 12; ++house)
            keys.push_back(planet + std::to_string(house));
    return keys;
}

// Gives 54 keys in all: "1" to "24", "ZV1" to "ZV29", then "MANGLIK".
std::vector<std::string> GrammarKeys() {
    std::vector<std::string> keys;
    for (int n = 1; n <= 24; ++n)
        keys.push_back(std::to_string(n));
    for (int n = 1; n <= 29; ++n)
        keys.push_back("ZV" + std::to_string(n));
    keys.push_back("MANGLIK");
    return keys;
}

// At most 20 keys are named; a list of 25 shows the first 20 followed by ", ...".
std::string ListOf(const std::vector<std::string>& keys) {
    constexpr std::size_t shown = 20;
    std::string text;
    for (std::size_t i = 0; i < keys.size() && i < shown; ++i)
        text += (i ? ", " : "") + keys[i];
    if (keys.size() > shown) text += ", ...";
    return text;
}

// A missing text is a warning while the texts are being written, an error
// once the build is strict.
void ReportMissing(const std::string& message, bool strict, BuildReport& report) {
    // In strict mode the first problem ends the build, so any later problems in the same file are
    // not reported.
    if (strict) throw BuildError(message);
    report.warnings.push_back(message);
}

// Reads a keyed text source, normalises its keys and checks them against the
// keys the program looks up: duplicates fail, missing keys are reported.
std::vector<TextEntry> ReadKeyedTexts(const fs::path& file, const std::vector<std::string>& fields,
                                      const std::vector<std::string>& expected, bool strict,
                                      BuildReport& report) {
    // Keys are normalised in place, so the entries returned, and the rows built from them, carry
    // the normalised key. Duplicates are found after normalising, so "ravi1 " and "RAVI1" clash.
    std::vector<TextEntry> entries = ReadTextMap(file, fields);
    std::map<std::string, int> lineOf;
    for (TextEntry& entry : entries) {
        entry.key = NormaliseKey(entry.key);
        const std::string where = file.string() + ":" + std::to_string(entry.line);
        if (entry.key.empty()) throw BuildError(where + ": empty key");
        // lineOf keeps the line where each key first appeared, which the duplicate message quotes.
        const auto [it, added] = lineOf.emplace(entry.key, entry.line);
        if (!added)
            throw BuildError(where + ": duplicate key \"" + entry.key + "\" (first at line " +
                             std::to_string(it->second) + ")");
    }

    std::set<std::string> known;
    std::vector<std::string> missing;
    for (const std::string& key : expected) {
        const std::string normal = NormaliseKey(key);
        // known holds the normalised expected keys without repeats, so a key listed twice in
        // expected is reported missing only once.
        if (known.insert(normal).second && !lineOf.count(normal)) missing.push_back(normal);
    }
    if (!missing.empty())
        ReportMissing(file.string() + ": " + std::to_string(missing.size()) +
                          " keys missing: " + ListOf(missing),
                      strict, report);

    // Every language of every text the program looks up must say something.
    std::vector<std::string> empty;
    // Only keys the program looks up are checked; a field that is absent or holds only blanks,
    // tabs and line breaks is listed as, for example, "RAVI1 DESCH".
    for (const TextEntry& entry : entries) {
        if (!known.count(entry.key)) continue;
        for (const std::string& field : fields) {
            const auto it = entry.fields.find(field);
            if (it == entry.fields.end() || it->second.find_first_not_of(" \t\r\n") == std::string::npos)
                empty.push_back(entry.key + " " + field);
        }
    }
    if (!empty.empty())
        ReportMissing(file.string() + ": " + std::to_string(empty.size()) + " texts empty: " + ListOf(empty),
                      strict, report);

    // Keys the program never looks up stay a warning even in strict mode, and their entries are
    // still returned and written.
    std::vector<std::string> unknown;
    for (const TextEntry& entry : entries)
        if (!known.count(entry.key)) unknown.push_back(entry.key);
    if (!unknown.empty())
        report.warnings.push_back(file.string() + ": keys the program never looks up: " + ListOf(unknown));
    return entries;
}

// Line breaks inside a stored text are CR LF, as the program's memo texts
// have them and its paragraph printers split them.
std::string MemoText(const std::string& text) {
    // A lone LF becomes CR LF while an existing CR LF is left alone: "a\nb" becomes "a\r\nb", and
    // "a\r\nb" stays as it is.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

// An absent field yields an empty text rather than an error; ReadKeyedTexts has already reported
// it.
std::string Field(const TextEntry& entry, const std::string& name) {
    const auto it = entry.fields.find(name);
    return it == entry.fields.end() ? std::string() : MemoText(it->second);
}

// The whole text must be consumed: "12" parses, while "12 ", "+12" and "" fail, and a value too
// large for 64 bits fails through the error code. A leading minus is accepted, so callers check
// the range themselves.
std::int64_t ParseWhole(const std::string& text, const std::string& where, const std::string& what) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw BuildError(where + ": " + what + " \"" + text + "\" is not a whole number");
    return value;
}

// An empty text becomes a NULL column value; anything else must be a whole number.
Cell OptionalWhole(const std::string& text, const std::string& where, const std::string& what) {
    if (text.empty()) return std::monostate{};
    return ParseWhole(text, where, what);
}

// CoordinateText as the places tables store it: degree digits, one of two
// letters, two minute digits.
bool IsCoordinateText(const std::string& text, const char* letters, int maxDegrees) {
    // The letter must sit at position 1 to 3 with exactly two characters after it: "28N37" has its
    // letter at 2 and size 5, "082E30" at 3 and size 6. The letter found is whichever of the two
    // comes first.
    const auto letter = text.find_first_of(letters);
    if (letter == std::string::npos || letter == 0 || letter > 3 || text.size() != letter + 3) return false;
    const auto digits = [&](std::size_t from, std::size_t count) {
        return std::all_of(text.begin() + from, text.begin() + from + count,
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(0, letter) || !digits(letter + 1, 2)) return false;
    const int degrees = std::stoi(text.substr(0, letter));
    const int minutes = std::stoi(text.substr(letter + 1));
    // The degrees must stay below the limit, or equal it with zero minutes: with a limit of 180,
    // "180E00" passes and "180E01" fails. The digit checks above keep stoi from throwing.
    return minutes < 60 && (degrees < maxDegrees || (degrees == maxDegrees && minutes == 0));
}

// Temporary files of a build, renamed into place together or removed.
class PendingFiles {
public:
    // Whatever Commit did not rename is removed here; errors are ignored so that the destructor
    // never throws, including for paths that are already gone.
    ~PendingFiles() {
        for (const auto& file : files_) {
            std::error_code ignored;
            fs::remove(file.first, ignored);
        }
    }
    // The temporary is a hidden file beside its target, e.g. zvbData1.db becomes
    // .zvbData1.db.building, and any leftover from an earlier run is removed first.
    fs::path Add(const fs::path& target) {
        fs::path temp = target;
        temp.replace_filename("." + target.filename().string() + ".building");
        fs::remove(temp);
        files_.emplace_back(temp, target);
        return temp;
    }
    // Renames run in the order the files were added; if one throws, files_ is not cleared, and the
    // destructor removes the temporaries that were not renamed.
    void Commit() {
        for (const auto& [temp, target] : files_)
            fs::rename(temp, target);
        files_.clear();
    }

private:
    std::vector<std::pair<fs::path, fs::path>> files_;
};

// Rows for the four tables of the first data file, each row in the column order WriteFile's call
// gives.
struct RulesFile {
    Rows data, grammar, dec, varshaPhal;
};

struct PlacesFile {
    Rows countries, places;
};

struct DictionaryFile {
    Rows dictionary;
};

// Each prediction row holds the key, the English description, the encoded Hindi description, the
// English remedy and the encoded Hindi remedy; the label passed to EncodeHindi names the key and
// the field.
RulesFile ReadRules(const fs::path& source, bool strict, BuildReport& report) {
    RulesFile rules;
    const fs::path texts = source / "texts";
    for (const TextEntry& e : ReadKeyedTexts(texts / "predictions.yaml", {"DESCE", "DESCH", "REME", "REMH"},
                                             PredictionKeys(), strict, report))
        rules.data.push_back({e.key, Field(e, "DESCE"), EncodeHindi(Field(e, "DESCH"), e.key + " DESCH"),
                              Field(e, "REME"), EncodeHindi(Field(e, "REMH"), e.key + " REMH")});

    for (const TextEntry& e :
         ReadKeyedTexts(texts / "grammar.yaml", {"ENG", "HND"}, GrammarKeys(), strict, report))
        rules.grammar.push_back({e.key, Field(e, "ENG"), EncodeHindi(Field(e, "HND"), "grammar " + e.key)});

    // Start-up reads the first Dec row, so the row exists even before its text.
    const auto intro = ReadTextRecord(texts / "intro.yaml", {"dec_e", "dec_h"});
    // A missing introduction is only reported, not fatal outside strict mode; the row below is
    // still written, with empty texts in that case.
    if (intro.empty() || !intro.count("dec_e") || !intro.count("dec_h") || intro.at("dec_e").empty() ||
        intro.at("dec_h").empty())
        ReportMissing((texts / "intro.yaml").string() + ": introduction text missing", strict, report);
    const auto introField = [&](const char* name) {
        const auto it = intro.find(name);
        return it == intro.end() ? std::string() : MemoText(it->second);
    };
    // The Dec row has ID 1 and keeps the Hindi text before the English one, matching the column
    // list Dec, ID, dec_h, dec_e.
    std::vector<Cell> introRow(3);
    introRow[0] = std::int64_t{1};
    introRow[1] = EncodeHindi(introField("dec_h"), "intro dec_h");
    introRow[2] = introField("dec_e");
    rules.dec.push_back(std::move(introRow));

    // Field n of a row is the annual house of a planet in birth house n, so a
    // row must send the twelve birth houses to twelve different houses.
    const CsvTable table = ReadCsv(source / "varsha-phal.csv");
    // Each row needs an age of 1 or more, unique in the table, and twelve houses h1 to h12 that
    // together use every house from 1 to 12 once; a row with two 5s, for example, fails.
    const std::size_t ageColumn = table.Column("age");
    std::vector<std::size_t> houseColumns;
    for (int n = 1; n <= 12; ++n)
        houseColumns.push_back(table.Column("h" + std::to_string(n)));
    std::map<std::int64_t, std::string> ages;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        const std::string where = table.Where(r);
        const std::int64_t age = ParseWhole(row[ageColumn], where, "age");
        if (age < 1) throw BuildError(where + ": age " + std::to_string(age) + " is below 1");
        if (const auto [it, added] = ages.emplace(age, where); !added)
            throw BuildError(where + ": duplicate key \"" + std::to_string(age) + "\" (first at " +
                             it->second + ")");
        std::vector<Cell> cells{age};
        std::set<std::int64_t> houses;
        for (const std::size_t column : houseColumns) {
            const std::int64_t house = ParseWhole(row[column], where, "house");
            if (house < 1 || house > 12 || !houses.insert(house).second)
                throw BuildError(where + ": the houses of a year must be 1 to 12, each once");
            // Each row becomes 13 whole-number cells, the age and then H1 to H12.
            cells.emplace_back(std::in_place_type<std::int64_t>, house);
        }
        rules.varshaPhal.push_back(std::move(cells));
    }
    return rules;
}

// Unlike the texts, no places problem is a warning: every check throws, whatever the strict
// setting.
PlacesFile ReadPlaces(const fs::path& source) {
    PlacesFile places;
    const CsvTable countries = ReadCsv(source / "places" / "countries.csv");
    const std::size_t cId = countries.Column("Country ID"), cName = countries.Column("Country"),
                      cZone = countries.Column("Zone");
    std::map<std::int64_t, std::string> countryIds;
    std::map<std::string, std::string> countryNames;
    // Country IDs must be 1 or more, so 0 can stand for India not found.
    std::int64_t india = 0;
    for (std::size_t r = 0; r < countries.rows.size(); ++r) {
        const auto& row = countries.rows[r];
        const std::string where = countries.Where(r);
        const std::int64_t id = ParseWhole(row[cId], where, "Country ID");
        if (id < 1) throw BuildError(where + ": Country ID must be 1 or more");
        if (const auto [it, added] = countryIds.emplace(id, where); !added)
            throw BuildError(where + ": duplicate key \"" + row[cId] + "\" (first at " + it->second + ")");
        // Zones are sought by name, so a name must pick one zone.
        if (row[cName].empty()) throw BuildError(where + ": empty Country");
        // Names are unique after normalising, so "India" and "INDIA " clash; the name is still
        // stored as written in the file.
        if (const auto [it, added] = countryNames.emplace(NormaliseKey(row[cName]), where); !added)
            throw BuildError(where + ": duplicate key \"" + row[cName] + "\" (first at " + it->second + ")");
        // A zone is checked like a longitude, but up to 360E00.
        if (!IsCoordinateText(row[cZone], "EW", 360))
            throw BuildError(where + ": Zone \"" + row[cZone] + "\" is not of the form 82E30");
        if (NormaliseKey(row[cName]) == "INDIA") india = id;
        places.countries.push_back({id, row[cName], row[cZone]});
    }
    // Start-up opens on the zone India and the place Delhi.
    if (!india) throw BuildError(countries.file.string() + ": the zone \"India\" is missing");

    // A place needs a unique ID of 1 or more, a Country ID read above, a latitude up to 90 and a
    // longitude up to 180 degrees, and a name; empty Population and GeoNameID become NULL.
    const CsvTable table = ReadCsv(source / "places" / "places.csv");
    const std::size_t pId = table.Column("Place ID"), pCountry = table.Column("Country ID"),
                      pRegion = table.Column("Region"), pPopulation = table.Column("Population"),
                      pGeoName = table.Column("GeoNameID"), pLat = table.Column("Latitude"),
                      pLon = table.Column("Longitude"), pName = table.Column("PlaceName");
    std::map<std::int64_t, std::string> placeIds;
    bool delhi = false;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        const std::string where = table.Where(r);
        const std::int64_t id = ParseWhole(row[pId], where, "Place ID");
        if (id < 1) throw BuildError(where + ": Place ID must be 1 or more");
        if (const auto [it, added] = placeIds.emplace(id, where); !added)
            throw BuildError(where + ": duplicate key \"" + row[pId] + "\" (first at " + it->second + ")");
        const std::int64_t country = ParseWhole(row[pCountry], where, "Country ID");
        if (!countryIds.count(country))
            throw BuildError(where + ": Country ID " + row[pCountry] + " is not in the countries");
        if (!IsCoordinateText(row[pLat], "NS", 90))
            throw BuildError(where + ": Latitude \"" + row[pLat] + "\" is not of the form 28N37");
        if (!IsCoordinateText(row[pLon], "EW", 180))
            throw BuildError(where + ": Longitude \"" + row[pLon] + "\" is not of the form 77E13");
        if (row[pName].empty()) throw BuildError(where + ": empty PlaceName");
        // Delhi counts only when it belongs to the country found as India.
        if (country == india && NormaliseKey(row[pName]) == "DELHI") delhi = true;
        places.places.push_back(
            {id, country, row[pRegion], OptionalWhole(row[pPopulation], where, "Population"),
             OptionalWhole(row[pGeoName], where, "GeoNameID"), row[pLat], row[pLon], row[pName]});
    }
    if (!delhi) throw BuildError(table.file.string() + ": the place \"Delhi\" of India is missing");
    return places;
}

// The expected dictionary keys come from a key list in the source rather than a fixed list.
DictionaryFile ReadDictionary(const fs::path& source, bool strict, BuildReport& report) {
    DictionaryFile dictionary;
    const auto keys = ReadKeyList(source / "keys" / "dictionary-keys.tsv");
    for (const TextEntry& e :
         ReadKeyedTexts(source / "texts" / "dictionary.yaml", {"ENG", "HIN"}, keys, strict, report))
        dictionary.dictionary.push_back(
            {e.key, Field(e, "ENG"), EncodeHindi(Field(e, "HIN"), "dictionary " + e.key)});
    return dictionary;
}

// rows is a reference, so the Rows it names must outlive the WriteFile call; in BuildDataFiles
// they are locals that do.
struct TableRows {
    std::string table;
    std::vector<std::string> columns;
    const Rows& rows;
};

// Creates one data file from its schema and rows, inside one transaction.
void WriteFile(const fs::path& temp, const fs::path& schema, const std::string& password,
               const std::vector<TableRows>& tables) {
    // The schema script and every insert run inside one transaction. If anything throws, the
    // connection closes without COMMIT, so SQLite rolls the transaction back, and the temporary is
    // then removed by PendingFiles.
    BuildDatabase db(temp, password);
    db.Exec("BEGIN");
    db.Exec(ReadTextFile(schema));
    for (const TableRows& t : tables)
        db.Insert(t.table, t.columns, t.rows);
    db.Exec("COMMIT");
    db.Close();
}

} // namespace

// Only trailing spaces are removed and only ASCII a to z upper-cased: "ravi1  " becomes "RAVI1";
// leading spaces, tabs and other bytes stay as they are.
std::string NormaliseKey(std::string_view key) {
    std::string normal(key);
    while (!normal.empty() && normal.back() == ' ')
        normal.pop_back();
    for (char& c : normal)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return normal;
}

BuildReport BuildDataFiles(const BuildOptions& options) {
    BuildReport report;
    const fs::path& source = options.sourceDir;
    // The program reads these passwords the same way; a file keyed otherwise would never open.
    DataPasswords passwords;
    // Without a settings file the passwords stay as DataPasswords default-constructs them.
    if (!options.iniFile.empty()) {
        passwords = ReadDataPasswords(options.iniFile);
        if (!passwords.IniProblem.empty())
            throw BuildError("The settings file " + options.iniFile.string() + " " + passwords.IniProblem);
    }

    // Every source is read and checked before a file is written.
    const RulesFile rules = ReadRules(source, options.strict, report);
    const PlacesFile places = ReadPlaces(source);
    const DictionaryFile dictionary = ReadDictionary(source, options.strict, report);

    fs::create_directories(options.outputDir);
    PendingFiles pending;
    const fs::path schema = source / "schema";
    // Each file gets its own password and its own schema; the table and column names here must
    // match those the schema file creates.
    WriteFile(pending.Add(options.outputDir / "zvbData1.db"), schema / "zvbData1.sql", passwords.Rules,
              {{"Data", {"ID", "DESCE", "DESCH", "REME", "REMH"}, rules.data},
               {"Grammar", {"Topic", "ENG", "HND"}, rules.grammar},
               {"Dec", {"ID", "dec_h", "dec_e"}, rules.dec},
               {"Varsha_Phal",
                {"Age", "H1", "H2", "H3", "H4", "H5", "H6", "H7", "H8", "H9", "H10", "H11", "H12"},
                rules.varshaPhal}});
    WriteFile(pending.Add(options.outputDir / "zvbData2.db"), schema / "zvbData2.sql", passwords.Places,
              {{"Countries", {"Country ID", "Country", "Zone"}, places.countries},
               {"Places",
                {"Place ID", "Country ID", "Region", "Population", "GeoNameID", "Latitude", "Longitude",
                 "PlaceName"},
                places.places}});
    WriteFile(pending.Add(options.outputDir / "zvbData3.db"), schema / "zvbData3.sql", passwords.Dictionary,
              {{"Dictionary", {"ID", "ENG", "HIN"}, dictionary.dictionary}});
    // None of the targets is replaced until all three temporaries have been written and closed.
    pending.Commit();
    // The report carries only warnings; every error has been thrown by now.
    return report;
}

} // namespace tormuna

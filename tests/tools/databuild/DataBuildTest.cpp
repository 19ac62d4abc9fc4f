/*
 * Tests the data builder in two ways. The BuiltDataFiles tests open the files already built at
 * kBuilt and check them against the sources at kSource: table layout, row contents, how Hindi is
 * stored, and that every key is present. The DataBuilder tests copy the sources into a Workspace,
 * change them, build into a fresh Data folder and check the errors, warnings, stored rows and
 * encryption that result. Db reads a built file and returns every value as text, so each check is
 * a comparison of strings. TempDir removes its folder when it is destroyed, which also deletes
 * each Workspace's copy and its output.
 */
#include "DataBuild.h"
#include "SourceFiles.h"
#include "platform/hindi/HindiCodec.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace tormuna {
namespace {
namespace fs = std::filesystem;

using Rows = std::vector<std::vector<std::string>>;

// Both paths come from build definitions; tests that read kBuilt check the files from the last
// build, not from a build made by the test.
const fs::path kSource = TORMUNA_DATA_SOURCE;
const fs::path kBuilt = TORMUNA_BUILT_DATA;

// Read access to a built file; every value comes back as text, NULL as "<null>".
class Db {
public:
    // A key is applied only after the open succeeds. A wrong or missing key is not caught here; it
    // shows up when the first Query fails, and the password test relies on that.
    explicit Db(const fs::path& file, const std::string& key = {}) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + file.string());
        if (!key.empty()) sqlite3_key(db_, key.data(), static_cast<int>(key.size()));
    }
    ~Db() { sqlite3_close(db_); }

    // Each column is read with sqlite3_column_text, so integers come back as decimal text and NULL
    // as "<null>". Only the first statement in the sql is compiled. The statement is finalized
    // before rc is checked, so it is released on error too; any result other than SQLITE_DONE
    // throws with SQLite's message.
    Rows Query(const std::string& sql) const {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        Rows rows;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            auto& row = rows.emplace_back();
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const auto* text = sqlite3_column_text(stmt, i);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "<null>");
            }
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
        return rows;
    }
    std::string Value(const std::string& sql) const {
        const Rows rows = Query(sql);
        return rows.empty() || rows[0].empty() ? std::string("<none>") : rows[0][0];
    }

    // Every row of every table, in rowid order.
    std::string Dump() const {
        std::ostringstream out;
        // Tables are taken in name order and rows in rowid order, and each value is followed by
        // '|'. The row {"B", "b", ""} dumps as "B|b||", which the determinism test searches for.
        for (const auto& table : Query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
            out << "[" << table[0] << "]\n";
            for (const auto& row : Query("SELECT * FROM \"" + table[0] + "\" ORDER BY rowid")) {
                for (const auto& v : row)
                    out << v << '|';
                out << '\n';
            }
        }
        return out.str();
    }

private:
    sqlite3* db_ = nullptr;
};

// mkdtemp rewrites the XXXXXX in the string's own buffer, so after the call pattern holds the name
// of the folder it created.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "databuild-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // Parent folders are created first, and the file is truncated. AppendFile creates no folders,
    // so it only suits files the copied sources already contain.
    std::ofstream(file, std::ios::binary) << text;
}

void AppendFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::app) << text;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of data/ that a test may change, and a Data folder to build into.
struct Workspace {
    TempDir dir;
    fs::path source = dir.path() / "data";
    fs::path output = dir.path() / "Data";
    // The whole source tree is copied. The output folder is not created here; tests that need it
    // create it with WriteFile.
    Workspace() { fs::copy(kSource, source, fs::copy_options::recursive); }
    // An empty ini path is passed unless a settings file is given; strict turns missing-key
    // warnings into a BuildError.
    BuildReport Build(bool strict = false, const fs::path& ini = {}) {
        return BuildDataFiles({source, output, ini, strict});
    }
};

std::vector<std::string> Columns(const Db& db, const std::string& table) {
    std::vector<std::string> names;
    for (const auto& row : db.Query("PRAGMA table_info(\"" + table + "\")"))
        names.push_back(row[1]);
    return names;
}

// Several readers address fields by position, so the order is part of the format.
TEST(BuiltDataFiles, HaveEveryTableColumnAndIndexInOrder) {
    struct Case {
        const char* file;
        const char* table;
        std::vector<std::string> columns;
        std::vector<std::string> indexes;
    };
    const std::vector<Case> cases = {
        {"zvbData1.db", "Data", {"ID", "DESCE", "DESCH", "REME", "REMH"}, {"Data:ID"}},
        {"zvbData1.db", "Grammar", {"Topic", "ENG", "HND"}, {"Grammar:Grammar"}},
        {"zvbData1.db", "Dec", {"ID", "dec_h", "dec_e"}, {}},
        {"zvbData1.db",
         "Varsha_Phal",
         {"Age", "H1", "H2", "H3", "H4", "H5", "H6", "H7", "H8", "H9", "H10", "H11", "H12"},
         {"Varsha_Phal:Age"}},
        {"zvbData2.db",
         "Countries",
         {"Country ID", "Country", "Zone"},
         {"Countries:Country", "Countries:Country ID", "Countries:PrimaryKey"}},
        {"zvbData2.db",
         "Places",
         {"Place ID", "Country ID", "Region", "Population", "GeoNameID", "Latitude", "Longitude",
          "PlaceName"},
         {"Places:Place", "Places:PlaceName", "Places:PrimaryKey"}},
        {"zvbData3.db", "Dictionary", {"ID", "ENG", "HIN"}, {"Dictionary:ID"}},
        {"zvbData3.db", "Predictions", {"Code", "Text"}, {"Predictions:Code"}},
        {"zvbData3.db", "Varshphal", {"ID", "Text"}, {"Varshphal:Primarykey"}},
        {"zvbData3.db", "Match", {"ID", "Text"}, {"Match:ID"}},
    };
    // Requiring sql IS NOT NULL leaves out the indexes SQLite makes itself for UNIQUE and PRIMARY
    // KEY constraints. Only explicitly created indexes are compared, by name.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.table);
        Db db(kBuilt / c.file);
        EXPECT_EQ(Columns(db, c.table), c.columns);
        std::vector<std::string> indexes;
        for (const auto& row :
             db.Query("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = '" +
                      std::string(c.table) + "' AND sql IS NOT NULL ORDER BY name"))
            indexes.push_back(row[0]);
        EXPECT_EQ(indexes, c.indexes);
    }
}

TEST(BuiltDataFiles, VarshaPhalHoldsTheSourceTable) {
    Db db(kBuilt / "zvbData1.db");
    // Rows are read in Age order and must be exactly 120, one for each year of life.
    const Rows rows = db.Query("SELECT * FROM Varsha_Phal ORDER BY Age");
    ASSERT_EQ(rows.size(), 120u);

    // Each row, joined with commas, must equal the next CSV line, so the source must be in age
    // order and have no quoting or spaces.
    std::istringstream csv(ReadFile(kSource / "varsha-phal.csv"));
    std::string line;
    std::getline(csv, line); // header
    for (const auto& row : rows) {
        ASSERT_TRUE(std::getline(csv, line));
        std::string joined;
        for (const auto& v : row)
            joined += (joined.empty() ? "" : ",") + v;
        EXPECT_EQ(joined, line);
    }
    const std::vector<std::string> first = {"1",  "1", "9", "10", "3", "5", "2",
                                            "11", "7", "6", "12", "4", "8"};
    const std::vector<std::string> last = {"120", "6", "8",  "7", "12", "2", "3",
                                           "5",   "4", "11", "1", "9",  "10"};
    EXPECT_EQ(rows.front(), first);
    EXPECT_EQ(rows.back(), last);
    // Readers take the fields by position as whole numbers.
    EXPECT_EQ(db.Value("SELECT count(*) FROM Varsha_Phal WHERE typeof(H7) <> 'integer'"), "0");
}

TEST(BuiltDataFiles, AtlasLinksEveryPlaceToAZoneWithCoordinateTexts) {
    Db db(kBuilt / "zvbData2.db");
    EXPECT_GE(std::stoi(db.Value("SELECT count(*) FROM Places")), 20000);
    EXPECT_EQ(db.Value("SELECT count(*) FROM Places WHERE \"Country ID\" NOT IN "
                       "(SELECT \"Country ID\" FROM Countries)"),
              "0");

    // Latitude is one or two degree digits, a hemisphere letter and two minute digits from 00 to
    // 59: "28N37" matches and "28N5" does not. Longitude allows three degree digits; zones use the
    // same form, such as "82E30".
    const std::regex latitude("[0-9]{1,2}[NS][0-5][0-9]");
    const std::regex longitude("[0-9]{1,3}[EW][0-5][0-9]");
    // An ASSERT stops at the first bad row, so one faulty place gives one message rather than
    // thousands.
    for (const auto& row : db.Query("SELECT Latitude, Longitude, PlaceName FROM Places")) {
        ASSERT_TRUE(std::regex_match(row[0], latitude)) << row[2] << " " << row[0];
        ASSERT_TRUE(std::regex_match(row[1], longitude)) << row[2] << " " << row[1];
    }
    for (const auto& row : db.Query("SELECT Zone, Country FROM Countries"))
        ASSERT_TRUE(std::regex_match(row[0], longitude)) << row[1] << " " << row[0];
}

// A zone's place list binds the row by its text, so a name shared inside one
// zone would leave all but one of its places out of reach.
TEST(BuiltDataFiles, NoTwoPlacesOfOneZoneShareAName) {
    Db db(kBuilt / "zvbData2.db");
    // Grouping on lower(PlaceName) also catches names that differ only in ASCII case within one
    // zone.
    EXPECT_EQ(db.Query("SELECT \"Country ID\", lower(PlaceName), count(*) FROM Places"
                       " GROUP BY \"Country ID\", lower(PlaceName) HAVING count(*) > 1"),
              Rows{});
    // Names are the atlas source's own letters, and shared ones carry their region.
    for (const char* name : {"Ürümqi", "Köln", "Aurangabad, Maharashtra", "Columbus, Ohio", "Delhi"})
        EXPECT_EQ(db.Value("SELECT count(*) FROM Places WHERE PlaceName = '" + std::string(name) + "'"), "1")
            << name;
    // The bare "Aurangabad" and the transliterated spellings must not appear at all.
    EXPECT_EQ(db.Value("SELECT count(*) FROM Places WHERE PlaceName IN ('Aurangabad', 'UEruemqi', 'Koeln')"),
              "0");
}

TEST(BuiltDataFiles, StartUpZoneIndiaAndPlaceDelhiExist) {
    Db db(kBuilt / "zvbData2.db");
    // The numeric Country ID of India is placed unquoted into the next query.
    const Rows india = db.Query("SELECT \"Country ID\", Zone FROM Countries WHERE Country = 'India'");
    ASSERT_EQ(india.size(), 1u);
    EXPECT_EQ(india[0][1], "82E30");

    const Rows delhi =
        db.Query("SELECT Latitude, Longitude FROM Places WHERE PlaceName = 'Delhi' AND \"Country ID\" = " +
                 india[0][0]);
    ASSERT_EQ(delhi.size(), 1u);
    EXPECT_TRUE(std::regex_match(delhi[0][0], std::regex("28N3[0-9]"))) << delhi[0][0];
    EXPECT_TRUE(std::regex_match(delhi[0][1], std::regex("77E[12][0-9]"))) << delhi[0][1];

    // Zones with several standard offsets carry the offset in their names.
    EXPECT_EQ(db.Value("SELECT Zone FROM Countries WHERE Country = 'USA (UTC-05:00)'"), "75W00");
}

// The stored form reads back to exactly the codes the source text encodes to,
// which are what the readers draw with.
TEST(BuiltDataFiles, HindiReadsBackToTheCodesOfItsSource) {
    struct Source {
        const char* yaml;
        std::vector<std::string> fields;
        const char* field;
        const char* file;
        const char* sql;
    } sources[] = {
        {"dictionary.yaml", {"ENG", "HIN"}, "HIN", "zvbData3.db", "SELECT ID, HIN FROM Dictionary"},
        {"predictions.yaml",
         {"DESCE", "DESCH", "REME", "REMH"},
         "DESCH",
         "zvbData1.db",
         "SELECT ID, DESCH FROM Data"},
        {"predictions.yaml",
         {"DESCE", "DESCH", "REME", "REMH"},
         "REMH",
         "zvbData1.db",
         "SELECT ID, REMH FROM Data"},
        {"grammar.yaml", {"ENG", "HND"}, "HND", "zvbData1.db", "SELECT Topic, HND FROM Grammar"},
    };
    for (const auto& src : sources) {
        SCOPED_TRACE(src.sql);
        std::map<std::string, std::string> built;
        for (const auto& row : Db(kBuilt / src.file).Query(src.sql))
            built[row[0]] = row[1];
        int compared = 0;
        // Source keys go through NormaliseKey before lookup, because the builder stores them
        // normalised; a source key with no built row stops the check for that source.
        for (const auto& entry : databuild::ReadTextMap(kSource / "texts" / src.yaml, src.fields)) {
            const auto it = entry.fields.find(src.field);
            if (it == entry.fields.end()) continue;
            const auto row = built.find(NormaliseKey(entry.key));
            ASSERT_NE(row, built.end()) << entry.key;
            std::string text; // line breaks as the builder stores them
            // Each lone "\n" becomes "\r\n" and an existing "\r\n" is kept, so "a\nb" becomes
            // "a\r\nb", matching the stored form.
            for (char c : it->second) {
                if (c == '\n' && (text.empty() || text.back() != '\r')) text += '\r';
                text += c;
            }
            // The two sides are compared as font codes, not as stored bytes, so the check holds
            // whatever the byte form of the codes is.
            EXPECT_EQ(StoredHindiToCodes(row->second), UnicodeToCodes(text)) << entry.key;
            ++compared;
        }
        // If no entry has the field, for example because of a misspelt field name, the loop would
        // pass without checking anything; this guards against that.
        EXPECT_GT(compared, 0);
    }
}

// Sources that must not build: the build fails with a message naming the
// fault and leaves the files of the last good build as they were.
// Every text the program looks up reads back in both languages, Hindi from its codes.
TEST(BuiltDataFiles, EveryLookedUpTextHasBothLanguages) {
    struct Table {
        const char* file;
        const char* sql;
    } tables[] = {
        {"zvbData3.db", "SELECT ID, ENG, HIN FROM Dictionary"},
        {"zvbData1.db", "SELECT ID, DESCE, DESCH FROM Data"},
        {"zvbData1.db", "SELECT ID, REME, REMH FROM Data"},
        {"zvbData1.db", "SELECT Topic, ENG, HND FROM Grammar"},
        {"zvbData1.db", "SELECT ID, dec_e, dec_h FROM Dec"},
    };
    // Ids from all five tables go into one set, so a key counts as found if any table holds it.
    std::set<std::string> found;
    for (const auto& t : tables) {
        for (const auto& row : Db(kBuilt / t.file).Query(t.sql)) {
            found.insert(row[0]);
            // A text made only of spaces and line breaks counts as empty.
            EXPECT_NE(row[1].find_first_not_of(" \n"), std::string::npos)
                << t.file << " " << row[0] << " English";
            const std::string hindi = CodesToUnicode(StoredHindiToCodes(row[2]));
            EXPECT_NE(hindi.find_first_not_of(" \n"), std::string::npos)
                << t.file << " " << row[0] << " Hindi";
            // These are the UTF-8 bytes of U+FFFD, the replacement character.
            EXPECT_EQ(hindi.find("\xEF\xBF\xBD"), std::string::npos) << row[0] << ": a code with no reading";
            // The paragraph printers split at CR LF: no line break is stored bare.
            for (const std::string* text : {&row[1], &row[2]}) {
                // Every "\n" is counted, and so is every "\n" preceded by "\r"; the two counts are
                // equal only if no break is stored bare.
                std::size_t breaks = 0, pairs = 0;
                for (std::size_t i = 0; i < text->size(); ++i)
                    if ((*text)[i] == '\n') {
                        ++breaks;
                        pairs += i > 0 && (*text)[i - 1] == '\r';
                    }
                EXPECT_EQ(breaks, pairs) << t.file << " " << row[0];
            }
        }
    }
    std::ifstream keys(kSource / "keys/dictionary-keys.tsv");
    std::string line;
    int dictionaryKeys = 0;
    while (std::getline(keys, line)) {
        if (line.empty() || line[0] == '#') continue;
        // The key is the text before the first tab, uppercased, because ids are stored in upper
        // case.
        std::string key = line.substr(0, line.find('\t'));
        for (auto& c : key)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        ++dictionaryKeys;
        EXPECT_TRUE(found.count(key)) << key;
    }
    // The count of non-comment lines is fixed, so a key file that loses lines fails here even if
    // every key that remains is found.
    EXPECT_EQ(dictionaryKeys, 397);
    // Nine planets times twelve houses gives 108 prediction keys, "RAVI1" to "KETU12".
    for (const char* planet :
         {"RAVI", "CHANDRA", "MANGAL", "BUDHA", "GURU", "SHUKRA", "SANI", "RAHU", "KETU"})
        for (int house = 1; house <= 12; ++house)
            EXPECT_TRUE(found.count(planet + std::to_string(house)));
    // Grammar topics "1" to "24" and "ZV1" to "ZV29" must all be present.
    for (int topic = 1; topic <= 24; ++topic)
        EXPECT_TRUE(found.count(std::to_string(topic)));
    for (int topic = 1; topic <= 29; ++topic)
        EXPECT_TRUE(found.count("ZV" + std::to_string(topic)));
    EXPECT_TRUE(found.count("MANGLIK"));
}

TEST(DataBuilder, RejectsBadSourcesAndKeepsThePreviousFiles) {
    struct Case {
        const char* name;
        const char* file;
        std::string text;
        bool append;
        const char* message;
    };
    // "_Mesh" and "_MESH  " clash because keys are trimmed and uppercased before the duplicate
    // check; the message quotes the normalised key.
    const std::vector<Case> cases = {
        {"dictionary keys equal after normalising", "texts/dictionary.yaml",
         "_Mesh: {ENG: Aries}\n\"_MESH  \": {ENG: Ram}\n", false, "duplicate key \"_MESH\""},
        {"prediction keys differing in case", "texts/predictions.yaml",
         "ravi1: {DESCE: a}\nRAVI1: {DESCE: b}\n", false, "duplicate key \"RAVI1\""},
        {"grammar topic twice", "texts/grammar.yaml", "\"1\": {ENG: a}\n1: {ENG: b}\n", false,
         "duplicate key \"1\""},
        {"year of life twice", "varsha-phal.csv", "7,1,2,3,4,5,6,7,8,9,10,11,12\n", true,
         "duplicate key \"7\""},
        {"place id twice", "places/places.csv", "1,119,IN.07,0,0,28N39,77E14,Elsewhere\n", true,
         "duplicate key \"1\""},
        {"zone name twice", "places/countries.csv", "9999,india,82E30,IN,+05:30\n", true,
         "duplicate key \"india\""},
        {"place without its zone", "places/places.csv", "99999,9999,IN.07,0,0,28N39,77E14,Nowhere\n", true,
         "Country ID 9999 is not in the countries"},
        {"latitude with one minute digit", "places/places.csv", "99999,119,IN.07,0,0,28N5,77E14,Short\n",
         true, "Latitude \"28N5\""},
        {"house used twice in a year", "varsha-phal.csv", "121,1,1,3,4,5,6,7,8,9,10,11,12\n", true,
         "each once"},
        {"misspelt text field", "texts/grammar.yaml", "ZV1: {ENG: a, HIN: b}\n", false,
         "unknown field \"HIN\""},
        // Latin letters would be drawn as Devanagari glyphs of the Hindi fonts.
        {"Latin word in a Hindi text", "texts/dictionary.yaml", "_MESH: {ENG: Aries, HIN: मेष Zorvath}\n",
         false, "dictionary _MESH: Cannot encode \"Z\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace ws;
        // The placeholder text stands for the previous build. After the failure it must be
        // unchanged and the only entry in the output folder, so no partial file is left.
        WriteFile(ws.output / "zvbData1.db", "last good build");
        // Appended rows clash with the real copied sources; replaced files test one source on its
        // own.
        if (c.append)
            AppendFile(ws.source / c.file, c.text);
        else
            WriteFile(ws.source / c.file, c.text);
        // A build that returns counts as a failure. Only BuildError is caught, so any other
        // exception ends the test as an error.
        try {
            ws.Build();
            ADD_FAILURE() << "the build did not fail";
        } catch (const BuildError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadFile(ws.output / "zvbData1.db"), "last good build");
        EXPECT_EQ(std::distance(fs::directory_iterator(ws.output), fs::directory_iterator()), 1);
    }
}

TEST(DataBuilder, MissingKeysWarnUntilStrict) {
    Workspace ws;
    std::string grammar;
    // The grammar has every required key except MANGLIK, which leaves exactly one missing.
    for (int n = 1; n <= 24; ++n)
        grammar += "\"" + std::to_string(n) + "\": {ENG: e, HND: ह}\n";
    for (int n = 1; n <= 29; ++n)
        grammar += "ZV" + std::to_string(n) + ": {ENG: e, HND: ह}\n";
    WriteFile(ws.source / "texts/grammar.yaml", grammar); // MANGLIK left out

    // Without strict, the build finishes, reports the missing key in a warning naming
    // grammar.yaml, and writes the files.
    const BuildReport report = ws.Build();
    std::string grammarWarning;
    for (const auto& w : report.warnings)
        if (w.find("grammar.yaml") != std::string::npos) grammarWarning = w;
    EXPECT_NE(grammarWarning.find("1 keys missing: MANGLIK"), std::string::npos) << grammarWarning;
    EXPECT_TRUE(fs::exists(ws.output / "zvbData1.db"));

    Workspace strict;
    WriteFile(strict.source / "texts/grammar.yaml", grammar);
    // With strict set, the same sources throw and write nothing.
    EXPECT_THROW(strict.Build(true), BuildError);
    EXPECT_FALSE(fs::exists(strict.output / "zvbData1.db"));

    // A key that is there with one language left empty is missing too.
    Workspace empty;
    // A Hindi text of one space counts as missing, and the error names the key and the field.
    WriteFile(empty.source / "texts/grammar.yaml", grammar + "MANGLIK: {ENG: e, HND: \" \"}\n");
    try {
        empty.Build(true);
        ADD_FAILURE() << "an empty Hindi text built";
    } catch (const BuildError& e) {
        EXPECT_NE(std::string(e.what()).find("MANGLIK HND"), std::string::npos) << e.what();
    }
}

TEST(DataBuilder, StoresTextsUnderNormalKeysInTheirColumns) {
    Workspace ws;
    WriteFile(ws.source / "texts/dictionary.yaml", "\"_Mesh  \": {ENG: Aries, HIN: मेष}\n");
    WriteFile(ws.source / "texts/grammar.yaml", "zv27: {ENG: english, HND: हिन्दी}\n");
    // YAML "|" keeps the final line break and "|-" drops it. DESCE is therefore stored with a
    // trailing CR LF, and DESCH only with the break between its lines.
    WriteFile(
        ws.source / "texts/predictions.yaml",
        "mangal5:\n  DESCE: |\n    one\n    two\n  DESCH: |-\n    बल\n    दान\n  REME: c\n  REMH: दान\n");
    // intro.yaml is a single mapping with no key. Its Dec row gets ID 1, and the Dec columns put
    // Hindi before English.
    WriteFile(ws.source / "texts/intro.yaml", "{dec_e: welcome, dec_h: स्वागत}\n");
    ws.Build();

    // Hindi columns hold the display fonts' codes as Windows-1252 text in
    // UTF-8; English ones the text as written. Line breaks are stored as CR LF in both.
    const auto stored = [](const char* hindi) { return CodesToStoredHindi(UnicodeToCodes(hindi)); };
    Db rules(ws.output / "zvbData1.db");
    EXPECT_EQ(
        rules.Query("SELECT * FROM Data"),
        (Rows{{"MANGAL5", "one\r\ntwo\r\n", stored("बल") + "\r\n" + stored("दान"), "c", stored("दान")}}));
    EXPECT_EQ(rules.Query("SELECT * FROM Grammar"), (Rows{{"ZV27", "english", stored("हिन्दी")}}));
    EXPECT_EQ(rules.Query("SELECT * FROM Dec"), (Rows{{"1", stored("स्वागत"), "welcome"}}));
    Db dictionary(ws.output / "zvbData3.db");
    EXPECT_EQ(dictionary.Query("SELECT * FROM Dictionary"), (Rows{{"_MESH", "Aries", stored("मेष")}}));
    // The stored bytes are pinned literally, so any change to the code tables shows up here as
    // well as in the round trip.
    EXPECT_EQ(dictionary.Value("SELECT HIN FROM Dictionary"), "esÔ");
    EXPECT_EQ(CodesToUnicode(UnicodeToCodes("मेष")), "मेष");
    // The key column ignores case, as the lookups expect.
    EXPECT_EQ(dictionary.Value("SELECT ENG FROM Dictionary WHERE ID = '_mesh'"), "Aries");
}

TEST(DataBuilder, SameSourcesGiveTheSameRows) {
    Workspace first;
    WriteFile(first.source / "texts/dictionary.yaml", "B: {ENG: b}\nA: {ENG: a}\n");
    first.Build();
    // The second build uses the same sources and goes into a sibling folder of the same workspace;
    // its dumps must match the first byte for byte.
    const fs::path second = first.dir.path() / "Again";
    BuildDataFiles({first.source, second, {}, false});
    for (const char* file : {"zvbData1.db", "zvbData2.db", "zvbData3.db"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Db(first.output / file).Dump(), Db(second / file).Dump());
    }
    // Rows keep the order of their source, so ids do not depend on the run.
    EXPECT_NE(Db(second / "zvbData3.db").Dump().find("[Dictionary]\nB|b||\nA|a||\n"), std::string::npos);
}

// The settings are read as the program reads them, quotes and all, so the
// program opens what was built.
TEST(DataBuilder, PasswordFromTheSettingsKeysItsFile) {
    // Spaces around '=', and a quoted value followed by a ';' comment, must both give the same
    // password.
    for (const char* line : {"Password2 = zq40917", "Password2=\"zq40917\" ; quoted"}) {
        SCOPED_TRACE(line);
        Workspace ws;
        const fs::path ini = ws.dir.path() / "tormuna.ini";
        // The settings start with a UTF-8 byte order mark. Password1 and Password3 are empty, so
        // only zvbData2.db is encrypted.
        WriteFile(ini, std::string("\xEF\xBB\xBF[Data]\nPassword1=\n") + line + "\nPassword3=\n");
        ws.Build(false, ini);

        // Opening the file without a key or with a nearly equal key succeeds; the failure comes at
        // the first query.
        EXPECT_THROW(Db(ws.output / "zvbData2.db").Query("SELECT count(*) FROM Countries"),
                     std::runtime_error);
        EXPECT_THROW(Db(ws.output / "zvbData2.db", "zq40918").Query("SELECT count(*) FROM Countries"),
                     std::runtime_error);
        EXPECT_EQ(Db(ws.output / "zvbData2.db", "zq40917")
                      .Value("SELECT Zone FROM Countries WHERE Country = 'India'"),
                  "82E30");
        // Files without a password stay plain SQLite.
        EXPECT_EQ(Db(ws.output / "zvbData1.db").Value("SELECT count(*) FROM Varsha_Phal"), "120");
    }
}

} // namespace
} // namespace tormuna

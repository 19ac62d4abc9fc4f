#pragma once
// A session with a small dictionary file and the page settings of a fresh start.
#include "RecordingPrompter.h"
#include "engine/Horoscope.h"
#include "output/PageStyle.h"
#include "platform/db/DataFiles.h"
#include "platform/hindi/HindiCodec.h"
#include "platform/surface/RecordingSurface.h"
#include "session/Session.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tormuna::testing {

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct OutputFixture {
    Session s;
    RecordingPrompter prompt;
    std::filesystem::path dir;
    std::shared_ptr<Database> dict;

    OutputFixture() {
        dir = std::filesystem::temp_directory_path() /
              ("tormuna-output-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(dir);
        dict = Database::Open(dir / "zvbData3.db", "", Database::Mode::Create);
        dict->ExecuteScript(ReadFile(std::filesystem::path(TORMUNA_SOURCE_DIR) / "data/schema/zvbData3.sql"));
        auto files = std::make_shared<DataFiles>();
        files->DictionaryDatabase = dict;
        files->DictionaryRecordset = dict->OpenRecordset("Dictionary");
        s.Files = files;
        s.Prompt = &prompt;
        s.Print.Scale = 1.0;
        s.Print.PageWidth = 11600;
        SetTextStyle(s, "Sulekh");
        s.Style.HindiOutput = false;
        FillLookupTables(s.Tables);
        s.Settings.LeftMargin = 1440;
        s.Settings.TopMargin = 1008;
        s.Settings.FooterTop = 10.5;
    }
    ~OutputFixture() {
        s.Files.reset();
        dict.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void Dict(const std::string& key, const std::string& eng, const std::string& hin = "") {
        dict->Execute("INSERT INTO \"Dictionary\" (\"ID\", \"ENG\", \"HIN\") VALUES (?, ?, ?)",
                      {key, eng, CodesToStoredHindi(hin)});
    }

    // Texts equal to their keys, for pages whose layout matters more than their words.
    // One transaction: a sync to disk for each row made the fixture the slowest part of a test.
    void KeysAsTexts(std::initializer_list<std::string> keys) {
        dict->InTransaction([&] {
            for (const auto& k : keys)
                Dict(k, k, k);
        });
    }

    // Two-letter labels for the planets.
    void PlanetLabels() {
        const char* names[] = {"LAGNA", "RAVI", "BUDHA",   "SHUKRA", "MANGAL",
                               "GURU",  "SANI", "CHANDRA", "RAHU",   "KETU"};
        const char* shortNames[] = {"La", "Su", "Me", "Ve", "Ma", "Ju", "Sa", "Mo", "Ra", "Ke"};
        dict->InTransaction([&] {
            for (int i = 0; i < 10; ++i)
                Dict(names[i], shortNames[i], shortNames[i]);
        });
    }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
};

} // namespace tormuna::testing

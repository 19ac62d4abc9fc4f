/*
 * Extends the output fixture with a rules database, created in the fixture directory from the
 * schema script. It connects that database's Data, Grammar and Varsha_Phal recordsets to the
 * session's Files. The row helpers then insert test rows, with Hindi fields given as codes.
 */
#pragma once
// The output fixture with a small rules file (Data, Grammar, Varsha_Phal).
#include "OutputFixture.h"

#include "platform/db/DataFiles.h"

#include <array>

namespace tormuna::testing {

struct RulesFixture : OutputFixture {
    std::shared_ptr<Database> rules;

    RulesFixture() {
        // Create mode starts a new, empty file. The schema script must run before the recordsets
        // are opened, so the tables exist.
        rules = Database::Open(dir / "zvbData1.db", "", Database::Mode::Create);
        rules->ExecuteScript(
            ReadFile(std::filesystem::path(TORMUNA_SOURCE_DIR) / "data/schema/zvbData1.sql"));
        OpenRulesRecordsets();
    }
    ~RulesFixture() {
        // The session's files are released before the fixture's own database handle.
        s.Files.reset();
        rules.reset();
    }

    // Switches to the rules file the build made.
    void UseBuiltRulesFile() {
        // Replaces the fixture's database, then reopens the recordsets so that the session reads
        // the built file.
        rules = Database::Open(std::filesystem::path(TORMUNA_BUILT_DATA) / "zvbData1.db");
        OpenRulesRecordsets();
    }

    void DataRow(const std::string& id, const std::string& desce, const std::string& desch,
                 const std::string& reme, const std::string& remh) {
        // The Hindi description and remedy are passed through CodesToStoredHindi, so callers write
        // them as codes.
        rules->Execute("INSERT INTO \"Data\" VALUES (?, ?, ?, ?, ?)",
                       {id, desce, CodesToStoredHindi(desch), reme, CodesToStoredHindi(remh)});
    }
    void GrammarRow(const std::string& topic, const std::string& eng, const std::string& hnd) {
        rules->Execute("INSERT INTO \"Grammar\" VALUES (?, ?, ?)", {topic, eng, CodesToStoredHindi(hnd)});
    }
    void AnnualRow(int age, const std::array<int, 12>& houses) {
        std::vector<DbValue> v{age};
        for (int h : houses)
            v.emplace_back(h);
        // Thirteen placeholders: the age and then the twelve house values, in that order.
        rules->Execute("INSERT INTO \"Varsha_Phal\" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", v);
    }

private:
    // The database and its three recordsets are set together, so the session never mixes two
    // files.
    void OpenRulesRecordsets() {
        auto& files = *s.Files;
        files.RulesDatabase = rules;
        files.DataRecordset = rules->OpenRecordset("Data");
        files.GrammarRecordset = rules->OpenRecordset("Grammar");
        files.VarshaPhalRecordset = rules->OpenRecordset("Varsha_Phal");
    }
};

// The signs of the ascendant and the nine planets (engine order) in chart 1.
inline void SetSigns(Session& s, std::initializer_list<int> signs, int chart = 1) {
    // Positions start at 1, so the first sign goes to the ascendant's slot and each later sign
    // goes to the next body.
    int p = 1;
    for (int sign : signs)
        s.Chart.VargaSign(p++, chart) = static_cast<Int16>(sign);
}

} // namespace tormuna::testing

#include "DbFixture.h"
#include "platform/db/DataFiles.h"
#include "platform/db/PlacesQueries.h"
#include "platform/installation/InstallationIni.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

const char* const kSyllables[] = {"ra", "ma", "pur", "na", "ga", "de", "li", "ka", "sha", "bad",
                                  "ko", "ta", "ban", "ur", "gi", "ha", "ja", "vi", "la",  "sa"};

std::string PlaceName(std::mt19937& rng) {
    std::uniform_int_distribution<int> count(2, 4), pick(0, 19);
    std::string name;
    for (int i = count(rng); i > 0; --i)
        name += kSyllables[pick(rng)];
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

// A places file of 40,000 places over 250 zones.
void FillPlaces(Database& db) {
    std::mt19937 rng(7);
    db.InTransaction([&] {
        for (int z = 0; z < 250; ++z)
            AddZone(db, "Zone " + std::to_string(z), std::to_string(z % 180) + "E30");
        for (int i = 0; i < 40000; ++i)
            AddPlace(db, 1 + i % 250, PlaceName(rng), "28N37", "77E13");
    });
}

// Three data files of realistic size in a program folder.
struct ProgramFolder {
    explicit ProgramFolder(const std::string& password) {
        where.ProgramDir = dir / "bin";
        where.UserDataDir = dir / "user";
        std::filesystem::create_directories(where.ProgramDir);
        std::ofstream(where.ProgramDir / "tormuna.ini")
            << "[Data]\nPassword1=" << password << "\nPassword2=" << password << "\nPassword3=" << password
            << "\n";
        std::string text(1500, 'x');
        auto rules = CreateDataFile(where.ProgramDir / "Data" / "zvbData1.db", 1, password);
        rules->InTransaction([&] {
            for (int i = 0; i < 108; ++i)
                rules->Execute("INSERT INTO Data VALUES (?, ?, ?, ?, ?)",
                               {"KEY" + std::to_string(i), text, text, text, text});
            for (int i = 0; i < 60; ++i)
                rules->Execute("INSERT INTO Grammar VALUES (?, ?, ?)",
                               {"ZV" + std::to_string(i), text, text});
            for (int age = 1; age <= 120; ++age)
                rules->Execute("INSERT INTO Varsha_Phal VALUES (?, 1,2,3,4,5,6,7,8,9,10,11,12)", {age});
            rules->Execute("INSERT INTO Dec VALUES (1, ?, ?)", {text, text});
        });
        FillPlaces(*CreateDataFile(where.ProgramDir / "Data" / "zvbData2.db", 2, password));
        auto dict = CreateDataFile(where.ProgramDir / "Data" / "zvbData3.db", 3, password);
        dict->InTransaction([&] {
            for (int i = 0; i < 1000; ++i)
                dict->Execute("INSERT INTO Dictionary VALUES (?, ?, ?)",
                              {"_KEY" + std::to_string(i), "text", "text"});
        });
    }
    TempDir dir;
    DataFileLocations where;
};

void BM_PlaceNamePrefixSearch(benchmark::State& state) {
    TempDir dir;
    auto db = CreateDataFile(dir / "zvbData2.db", 2);
    FillPlaces(*db);
    DataControl data;
    data.SetDatabase(db);
    const char* prefixes[] = {"R", "Ra", "Man", "De", "Sha", "Kob"};
    std::size_t i = 0;
    long rows = 0;
    for (auto _ : state) {
        data.SetRecordSource(PlaceNamePrefixQuery(prefixes[i++ % 6]));
        data.Refresh();
        rows += data.Recordset().RecordCount();
    }
    state.counters["rows"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlaceNamePrefixSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenDataFiles(benchmark::State& state, const std::string& password) {
    ProgramFolder folder(password);
    OpenDataFiles(folder.where); // the first start copies the places file
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenDataFiles(folder.where));
}
BENCHMARK_CAPTURE(BM_OpenDataFiles, plain, std::string())->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpenDataFiles, keyed, std::string("ab12345"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

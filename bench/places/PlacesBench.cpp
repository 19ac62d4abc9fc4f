// The places windows on a places file of realistic size: 40,000 places in 250 zones.
#include "DbFixture.h"
#include "RecordingPrompter.h"
#include "places/PlaceEditor.h"
#include "places/PlaceSearch.h"
#include "platform/db/DataFiles.h"
#include "platform/widgets/DBGrid.h"

#include <benchmark/benchmark.h>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

struct BigPlacesFile {
    BigPlacesFile() {
        db = CreateDataFile(dir / "zvbData2.db", 2);
        db->InTransaction([&] {
            for (int z = 0; z < 250; ++z)
                AddZone(*db, "Zone " + std::to_string(z), "82E30");
            for (int i = 0; i < 40000; ++i)
                AddPlace(*db, 1 + i % 250, "Place " + std::to_string(i), "28N37", "77E13");
        });
        auto files = std::make_shared<DataFiles>();
        files->PlacesDatabase = db;
        files->PlacesRecordset = db->OpenRecordset("Places");
        files->CountriesRecordset = db->OpenRecordset("Countries");
        data.Files = files;
        services.Prompt = &prompt;
    }
    TempDir dir;
    std::shared_ptr<Database> db;
    RecordingPrompter prompt;
    DataFileHandles data;
    Services services;
    ZoneListRefreshers zoneLists;
    PlacesContext s{data, services, zoneLists};
};

BigPlacesFile& File() {
    static BigPlacesFile* file = new BigPlacesFile;
    return *file;
}

// A click on a place near the end of the table, which the window looks up by name.
void BM_SearchWindowGridClick(benchmark::State& state) {
    BigPlacesFile& f = File();
    PlaceSearch w(f.s);
    w.SetMode(PlaceSearch::Mode::Places);
    w.txtSText->SetText("Place 39999");
    w.grdResults->setCurrentCell(0, 0);
    for (auto _ : state) {
        w.grdResults_Click();
        benchmark::DoNotOptimize(w.txtCountry->text());
    }
}
BENCHMARK(BM_SearchWindowGridClick)->Unit(benchmark::kMillisecond);

// Top and Bottom in a zone of 160 places.
void BM_PlacesEditorTopAndBottom(benchmark::State& state) {
    BigPlacesFile& f = File();
    f.data.Files->CountriesRecordset->Index("PrimaryKey");
    f.data.Files->CountriesRecordset->Seek("=", {DbValue(125LL)});
    PlaceEditor w(f.s);
    for (auto _ : state) {
        w.cmdMove_Click(4);
        w.cmdMove_Click(1);
    }
}
BENCHMARK(BM_PlacesEditorTopAndBottom)->Unit(benchmark::kMillisecond);

} // namespace

// Drawing one chart on a page canvas of 150 dpi.
#include "engine/Horoscope.h"
#include "output/ChartDrawer.h"
#include "output/PageStyle.h"
#include "platform/db/DataFiles.h"
#include "platform/surface/PainterSurface.h"
#include "session/Session.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace tormuna;

namespace {
std::shared_ptr<DataFiles> Dictionary(const std::filesystem::path& dir) {
    std::ifstream in(std::filesystem::path(TORMUNA_SOURCE_DIR) / "data/schema/zvbData3.sql");
    std::stringstream ss;
    ss << in.rdbuf();
    auto db = Database::Open(dir / "zvbData3.db", "", Database::Mode::Create);
    db->ExecuteScript(ss.str());
    const char* keys[] = {"LAGNA", "RAVI", "BUDHA",   "SHUKRA", "MANGAL",
                          "GURU",  "SANI", "CHANDRA", "RAHU",   "KETU"};
    for (const char* k : keys)
        db->Execute("INSERT INTO \"Dictionary\" VALUES (?, ?, ?)", {std::string(k), std::string(k, 2), "x"});
    auto files = std::make_shared<DataFiles>();
    files->DictionaryDatabase = db;
    files->DictionaryRecordset = db->OpenRecordset("Dictionary");
    return files;
}

void DrawOneChart(benchmark::State& state, ChartStyle style) {
    auto dir = std::filesystem::temp_directory_path() / "tormuna-chart-bench";
    std::filesystem::create_directories(dir);
    std::filesystem::remove(dir / "zvbData3.db");
    Session s;
    s.Files = Dictionary(dir);
    s.Print.Scale = 1;
    s.Print.PageWidth = kPageWidthTwips;
    SetTextStyle(s, "Arial");
    FillLookupTables(s.Tables);
    s.ChartStyle = style;
    int p = 1;
    for (int sign : {5, 5, 6, 4, 1, 9, 11, 2, 3, 9})
        s.Chart.VargaSign(p++, 1) = static_cast<Int16>(sign);
    ImageSurface canvas(kPageWidthTwips, kPageHeightTwips, 150);
    canvas.SetFontName("Arial");
    canvas.SetFontSize(14);
    for (auto _ : state) {
        canvas.SetCurrentY(1000);
        DrawChart(s, canvas, 1, "Lagna Kundli", true, ChartPosition::Centred);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}
} // namespace

static void BM_DrawNorthChart(benchmark::State& state) {
    DrawOneChart(state, ChartStyle::NorthIndian);
}
static void BM_DrawSouthChart(benchmark::State& state) {
    DrawOneChart(state, ChartStyle::SouthIndian);
}
BENCHMARK(BM_DrawNorthChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSouthChart)->Unit(benchmark::kMillisecond);

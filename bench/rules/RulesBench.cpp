// The annual chart of one year and the judgement page, on the data files
// the build made, drawn on a recording surface (no painting cost).
#include "common/Twips.h"
#include "engine/Horoscope.h"
#include "output/PageStyle.h"
#include "platform/db/DataFiles.h"
#include "platform/installation/InstallationIni.h"
#include "platform/surface/RecordingSurface.h"
#include "rules/Judgements.h"
#include "rules/ZorvathChart.h"
#include "session/Session.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace tormuna;

namespace {
Session& BuiltSession() {
    static Session s = [] {
        Session s;
        auto user = std::filesystem::temp_directory_path() / "tormuna-rules-bench";
        std::filesystem::create_directories(user);
        OpenDataFiles(s, {TORMUNA_PROGRAM_DIR, user}, s.Prompt);
        s.Print.Scale = 1;
        s.Print.PageWidth = kPageWidthTwips;
        SetTextStyle(s, "Sulekh");
        FillLookupTables(s.Tables);
        s.Settings.LeftMargin = kTwipsPerInch;
        const int signs[] = {5, 5, 6, 4, 1, 9, 11, 2, 3, 9};
        for (int p = 1; p <= 10; ++p)
            s.Chart.VargaSign(p, 1) = static_cast<Int16>(signs[p - 1]);
        return s;
    }();
    return s;
}
} // namespace

static void BM_ZorvathAndAnnualChart(benchmark::State& state) {
    Session& s = BuiltSession();
    Int16 age = 1;
    for (auto _ : state) {
        RecordingSurface canvas;
        DrawZorvathChart(s, canvas, 1, "Zorvath", false, ChartPosition::Centred);
        benchmark::DoNotOptimize(DrawVarshaphalChart(s, age, canvas, 1, "Kundli", false,
                                                     ChartPosition::Centred, {}, s.Horoscope.VGraha));
        age = static_cast<Int16>(age % 120 + 1);
    }
}
BENCHMARK(BM_ZorvathAndAnnualChart);

static void BM_JudgementPage(benchmark::State& state) {
    Session& s = BuiltSession();
    const char* keys[] = {"LAGNA", "RAVI", "BUDHA",   "SHUKRA", "MANGAL",
                          "GURU",  "SANI", "CHANDRA", "RAHU",   "KETU"};
    const int houses[] = {1, 4, 5, 6, 8, 7, 4, 4, 3, 9};
    ChartPlacement chart;
    chart.AscendantSign = 4; // Kark
    for (int i = 0; i < 10; ++i)
        chart.Bodies.push_back({keys[i], (houses[i] + 2) % 12 + 1, houses[i]});
    for (auto _ : state) {
        RecordingSurface canvas;
        canvas.SetFontSize(14);
        RunZorvathAnalyses(s, canvas, chart);
        benchmark::DoNotOptimize(canvas.Ops().size());
    }
}
BENCHMARK(BM_JudgementPage);

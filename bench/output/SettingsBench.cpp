// Saving the print settings into a long settings file that other programs
// share: a section of N foreign lines, then the program's own section with a
// line the INI writer would not write back as it stands.
#include "output/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace tormuna;

namespace {
std::string LongFile(int lines) {
    std::string text = "[Foreign]\n";
    for (int i = 0; i < lines; ++i)
        text += "Path" + std::to_string(i) + "=C:\\Users\\Ram\\Charts\\chart " + std::to_string(i) + ".ZVB\n";
    return text + "[Settings]\nNote=@ByteArray(a,b)\n";
}
} // namespace

static void BM_SaveIntoALongFile(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "tormuna-settings-bench";
    std::filesystem::create_directories(dir);
    const auto file = dir / "Zorvath.ini";
    const std::string old = LongFile(static_cast<int>(state.range(0)));
    const StoredSettings values{"1", "0.7", true, true, "/b.wmf", "Asha", "Addr", "555", "10.5"};
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << old;
        state.ResumeTiming();
        try {
            SavePrintSettings(file, values);
        } catch (const Error& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveIntoALongFile)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// Start-up to the main window, the splash timer left out: the data files
// opened, the main window built and loaded and shown, on the real data files.
#include "RecordingPrompter.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tormuna;

namespace {

void BM_StartUpToMainWindow(benchmark::State& state) {
    QTemporaryDir userDir;
    QTemporaryDir configDir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir.path());
    const DataFileLocations where{TORMUNA_PROGRAM_DIR, userDir.path().toStdString()};
    for (auto _ : state) {
        Session s;
        RecordingPrompter prompt;
        s.Prompt = &prompt;
        MainWindow main(s, where);
        main.Form_Load();
        main.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(s.Main.PlaceId);
        if (!prompt.Messages.empty()) state.SkipWithError(prompt.Messages.front().c_str());
    }
}
BENCHMARK(BM_StartUpToMainWindow)->Unit(benchmark::kMillisecond);

// The first start of a user, when the places file is copied to the user's folder.
void BM_FirstStartUpOfAUser(benchmark::State& state) {
    QTemporaryDir configDir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir.path());
    for (auto _ : state) {
        state.PauseTiming();
        auto userDir = std::make_unique<QTemporaryDir>();
        state.ResumeTiming();
        Session s;
        RecordingPrompter prompt;
        s.Prompt = &prompt;
        MainWindow main(s, {TORMUNA_PROGRAM_DIR, userDir->path().toStdString()});
        main.Form_Load();
        main.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FirstStartUpOfAUser)->Unit(benchmark::kMillisecond);

} // namespace

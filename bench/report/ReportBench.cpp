// The combined report to PDF, and single pages on the preview canvas, over
// the real data files of the program folder.
#include "common/Twips.h"
#include "engine/BirthLine.h"
#include "engine/Horoscope.h"
#include "platform/db/DataFiles.h"
#include "platform/installation/InstallationIni.h"
#include "platform/surface/PainterSurface.h"
#include "report/ReportPage.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tormuna;

namespace {

struct ReportSession {
    QTemporaryDir userDir;
    Session s;

    ReportSession() {
        OpenDataFiles(s, {TORMUNA_PROGRAM_DIR, userDir.path().toStdString()}, s.Prompt);
        s.Print.Scale = 1.0;
        s.Print.PageWidth = kPageWidthTwips;
        s.Settings.LeftMargin = kTwipsPerInch;
        s.Settings.TopMargin = 1008;
        s.Settings.FooterTop = 10.5;
        s.Settings.BorderOn = true;
        s.Settings.BorderFile = TORMUNA_PROGRAM_DIR "/Images/ZV.wmf";
        FillBirthFields(s.Birth, s, SplitBirthLine("15 07 1990 10 30 00 28N37 77E13 82E30 0 1 0"));
        s.Birth.Name = "Asha";
        s.Birth.Sex = "Male";
        s.SelectCalcIndexes();
        CalcHoroscope(s.Birth, s, s.Chart, s.Tables);
        s.Horoscope.Person(0).DOB = "15-Jul-1990";
        PrepareReport(s, ReportType::Both, 2030, 3);
    }
};

void BM_CombinedReportToPdf(benchmark::State& state) {
    ReportSession r;
    QTemporaryDir out;
    const QString path = out.filePath("report.pdf");
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        PrinterSurface surface(printer);
        PrintAllPages(r.s, surface, r.s.Horoscope.Person(0).DOB);
        if (!EndPrintJob(r.s.Print, surface)) state.SkipWithError("the PDF was not written");
    }
}
BENCHMARK(BM_CombinedReportToPdf)->Unit(benchmark::kMillisecond);

// One page of the combined list (by index) on the preview's canvas.
void BM_PreviewPage(benchmark::State& state) {
    ReportSession r;
    ImageSurface canvas(kPageWidthTwips, kPageHeightTwips, 96, QColor(218, 221, 102));
    const std::string key = r.s.PageKeys(state.range(0));
    r.s.Print.PrintMode = PrintingMode::Screen;
    for (auto _ : state) {
        canvas.Cls();
        DrawReportPage(r.s, canvas, key, false, r.s.Horoscope.Person(0).DOB);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
    state.SetLabel(key);
}
BENCHMARK(BM_PreviewPage)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(13)->Unit(benchmark::kMillisecond);

} // namespace

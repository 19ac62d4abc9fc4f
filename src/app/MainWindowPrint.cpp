// Printing the report pages from the main window, by its print option.
#include "app/MainWindowPrint.h"

#include "app/MainWindow.h"

#include "common/Checked.h"
#include "engine/Keys.h"
#include "output/PageStyle.h"
#include "output/SettingsStore.h"
#include "platform/core/Prompter.h"
#include "platform/surface/PrinterChoice.h"
#include "platform/widgets/ErrorBoundary.h"
#include "report/Generator.h"
#include "report/PageLists.h"
#include "report/ReportPage.h"

#include <QPrinter>

#include <vector>

namespace tormuna {

namespace {

const char* const PrintKeys[22] = {"Basic",  "Nirayana", "VimsMaha", "VimsPratya", "RAVI",    "BUDHA",
                                   "SHUKRA", "MANGAL",   "GURU",     "SANI",       "CHANDRA", "RAHU",
                                   "KETU",   "HRAVI",    "HBUDHA",   "HSHUKRA",    "HMANGAL", "HGURU",
                                   "HSANI",  "HCHANDRA", "HRAHU",    "HKETU"};

} // namespace

std::vector<int> PrintedPositions(const std::string& option) {
    std::vector<int> out;
    auto range = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            out.push_back(i);
    };
    if (option == "HoroScope") {
        range(0, 3);
        range(13, 21);
    } else if (option == "Varsha Phal") {
        range(0, 1);
        range(4, 12);
    } else if (option == "Both") {
        range(0, 21);
    }
    return out;
}

void MainWindow::lblPrint_Click() {
    FillPlanetKeys(s_.Tables);
    if (!NativeReady()) return;
    const std::vector<int> positions = PrintedPositions(s_.Main.Print);
    if (positions.empty()) return;
    // The annual pages need a year that the annual-chart table holds; the
    // horoscope pages do not use the year at all.
    const bool annual = s_.Main.Print != "HoroScope";
    QPrinter& printer = SessionPrinter(s_.Printer);
    if (const std::string problem = PrinterProblem(printer); !problem.empty()) {
        Tell(s_, problem + " Choose a printer or a PDF file in File > Printer Setup.");
        return;
    }

    // Checked before the form's load, which draws an annual chart of the same year.
    if (annual && !AnnualYearAvailable(s_.Main.VFrom, NativeBirthYear())) return;

    // The form's load computes a chart of its own: it must come before the native's.
    horoscope_->Touch();
    s_.Preview.EnsureLoaded();
    s_.Print.PrintMode = PrintingMode::Screen;
    // The annual pages count the year of life from the form's birth date, so
    // the form takes the native's inputs.
    CopyInputsToHoroscopeForm();
    LoadBirthRecord(s_, 0);

    if (annual) {
        s_.VarshaYear = RoundToInt<Int16>(LeadingNumber(s_.Main.VFrom), "first annual year");
        // Only the first year is printed: the list holds it alone, whatever an
        // earlier command left there.
        s_.VarshaYears = 1;
        FillYearList(s_.Preview, s_);
    }
    s_.Preview.PageList.Clear();
    BuildPageList(s_, CombinedPageRows(s_.Tables));
    s_.ChartMode = 0;
    s_.ChartStyle = ChartStyleFromIndex(s_.Horoscope.ChartingIndex);
    SetTextStyle(s_, "Sulekh");
    for (int i = 0; i < 22; ++i)
        s_.PageKeys(i) = PrintKeys[i];

    // Printer Setup chose the file once; every print writes it again.
    if (const std::string question = ReplaceQuestion(printer);
        !question.empty() && Ask(s_, question, Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
        return;

    s_.Print.PrintMode = PrintingMode::Report;
    const std::string failure = PrintAsOneJob(s_.Print, printer, [&](Surface& surface) {
        for (int position : positions)
            DrawReportPage(s_, surface, s_.PageKeys(position), true, s_.Horoscope.Person(0).DOB);
    });
    if (!failure.empty()) {
        Tell(s_, "Printing failed: " + failure);
        return;
    }
    Ask(s_, "Print has Completed.", Prompter::Buttons::OkCancel);
}

} // namespace tormuna

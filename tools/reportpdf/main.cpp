// reportpdf: prints one report of one birth line to a PDF file, through the
// same page renderer and printer surface as the preview's print commands.
//
//   reportpdf --name NAME --kind horoscope|annual|both --first-year YEAR
//             [--years N] [--style north|south] [--place NAME] [--zone NAME]
//             [--settings FILE] --out FILE  < birthline
//
// The birth line is chartdump's (see engine/BirthLine.h). The data files are
// those of the program folder; the print settings are the defaults, or those
// of a settings file as the program keeps it (margins, footer, border). The
// annual pages are printed for each of the N years from the first.
#include "common/Dates.h"
#include "common/Error.h"
#include "engine/BirthLine.h"
#include "engine/Horoscope.h"
#include "output/SettingsStore.h"
#include "platform/core/Prompter.h"
#include "platform/db/DataFiles.h"
#include "platform/files/SaveFile.h"
#include "platform/files/ScratchSweep.h"
#include "platform/hindi/HindiFont.h"
#include "platform/installation/InstallationIni.h"
#include "platform/surface/PainterSurface.h"
#include "report/ReportPage.h"
#include "rules/ZorvathChart.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPrinter>
#include <QSettings>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace tormuna {
namespace {

// Messages of the pages go to standard error.
class StderrPrompter : public Prompter {
public:
    Answer Show(const std::string& text, Buttons, const std::string&) override {
        std::cerr << "reportpdf: " << text << '\n';
        return Answer::Ok;
    }
};

const char* const Usage = "usage: reportpdf --name NAME --kind horoscope|annual|both --first-year YEAR "
                          "[--years N] [--style north|south] [--place NAME] [--zone NAME] [--settings FILE] "
                          "--out FILE";

const std::set<std::string> Options = {"--name",  "--kind", "--first-year", "--years", "--style",
                                       "--place", "--zone", "--settings",   "--out"};

// A whole number from lo to hi; the message says which of the two it is not.
int WholeArgument(const std::string& text, const char* name, int lo, int hi) {
    static const std::regex whole(R"([-+]?[0-9]+)");
    if (!std::regex_match(text, whole))
        throw Error(std::string(name) + " \"" + text + "\" is not a whole number");
    long long v = 0;
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi)
        throw Error(std::string(name) + " " + text + " is outside " + std::to_string(lo) + ".." +
                    std::to_string(hi));
    return static_cast<int>(v);
}

// The war/summer-time row as the form fills it: the time the clock was put
// ahead of standard time, the clock correction reversed.
void SetWarTimeRow(Session& s) {
    const double ahead = -s.Birth.ClockCorrection.Num();
    const long seconds = std::lround(std::fabs(ahead) * 3600);
    const auto hours = static_cast<double>(seconds / 3600);
    s.WarTimeCorr(0) = ahead < 0 ? -hours : hours; // "-00:30" keeps its minus
    s.WarTimeCorr(1) = static_cast<double>(seconds / 60 % 60);
    s.WarTimeCorr(2) = static_cast<double>(seconds % 60);
}

// Refuses, with the main window's message, a year before the birth or one
// whose annual chart the table does not hold, before any page is printed.
void CheckAnnualYears(Session& s, int firstYear, int years) {
    if (const std::string missing = MissingAnnualChart(s, firstYear, years, s.Birth.Year); !missing.empty())
        throw Error(missing);
}

// The pages of the first year whole, then for each further year of the
// year list the annual pages, which show the chosen year.
void PrintEveryYear(Session& s, Surface& printer) {
    PrintAllPages(s, printer, s.Horoscope.Person(0).DOB);
    auto& years = s.Preview.YearList;
    const int pages = s.Preview.PageList.ListCount();
    for (int y = 1; y < years.ListCount(); ++y) {
        years.ListIndex = y;
        for (int i = 0; i < pages; ++i)
            for (int p = 2; p <= 10; ++p)
                if (s.PageKeys(i) == s.Tables.PlanetKeys(p))
                    DrawReportPage(s, printer, s.PageKeys(i), true, s.Horoscope.Person(0).DOB);
    }
}

int Run(const std::map<std::string, std::string>& args) {
    for (const auto& [option, value] : args)
        if (!Options.count(option)) throw Error("unknown option " + option + "\n" + Usage);
    for (const char* required : {"--name", "--kind", "--first-year", "--out"})
        if (!args.count(required)) throw Error(std::string("missing ") + required + "\n" + Usage);
    const std::string& kind = args.at("--kind");
    ReportType type;
    if (kind == "horoscope")
        type = ReportType::Horoscope;
    else if (kind == "annual")
        type = ReportType::Annual;
    else if (kind == "both")
        type = ReportType::Both;
    else
        throw Error("--kind must be horoscope, annual or both\n" + std::string(Usage));
    const int firstYear = WholeArgument(args.at("--first-year"), "--first-year", 1, 9999);
    const int years = args.count("--years") ? WholeArgument(args.at("--years"), "--years", 1, 200) : 1;
    const std::string style = args.count("--style") ? args.at("--style") : "north";
    if (style != "north" && style != "south")
        throw Error("--style must be north or south\n" + std::string(Usage));

    if (args.at("--out").empty()) throw Error("--out needs the name of the PDF file to write");

    std::vector<std::string> fields;
    for (std::string line; fields.empty() && std::getline(std::cin, line);)
        fields = SplitBirthLine(line);
    if (fields.empty()) throw Error("no birth line on standard input");

    StderrPrompter prompt;
    Session s;
    s.Prompt = &prompt;
    const std::filesystem::path programDir = QCoreApplication::applicationDirPath().toStdString();
    // A damaged places file is not offered to be set aside: no answer can come.
    OpenDataFiles(s, {programDir, DefaultUserDataDir()}, nullptr);
    // Without a settings file the store is empty: it reads no file and makes
    // none, so a run that is killed leaves nothing of it behind. A named file
    // is checked as the windows check it, and one they could not read is
    // refused rather than printed over with the defaults.
    auto settings = std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    if (args.count("--settings")) {
        std::string problem;
        settings = OpenPrintSettings(args.at("--settings"), &problem, MissingFile::Refused);
        if (!problem.empty()) throw Error(problem);
    }
    // A value the settings window would refuse keeps its default, as in the program.
    ReadPrintSettings(s, *settings, programDir);
    s.Print.Scale = 1.0;
    s.Print.PageWidth = kPageWidthTwips;

    // The birth years the main window's date box takes, and no others.
    FillBirthFields(s.Birth, s, fields, FirstBoxDate.Year, LastBoxDate.Year);
    s.Birth.Name = args.at("--name");
    if (args.count("--place")) s.Birth.PlaceName = args.at("--place");
    if (args.count("--zone")) s.Birth.Country = args.at("--zone");
    s.Birth.Sex = "Male";
    SetWarTimeRow(s);
    s.SelectCalcIndexes();
    CalcHoroscope(s.Birth, s, s.Chart, s.Tables);
    if (type != ReportType::Horoscope) CheckAnnualYears(s, firstYear, years);
    s.Horoscope.Person(0).DOB = DateText({s.Birth.Year, s.Birth.Month, s.Birth.Day});
    s.Horoscope.ChartingIndex = style == "north" ? 0 : 1;
    PrepareReport(s, type, static_cast<Int16>(firstYear), years);
    s.ChartStyle = ChartStyleFromIndex(s.Horoscope.ChartingIndex);

    // The printer surface writes the pages to a scratch file first and puts
    // them in place whole, so a failure leaves no empty or cut-short PDF.
    const std::string& out = args.at("--out");
    try {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(out));
        PrinterSurface surface(printer);
        BeginPrintJob(s.Print);
        PrintEveryYear(s, surface);
        if (!EndPrintJob(s.Print, surface)) throw Error("the pages could not be written to " + out);
    } catch (const WriteError& e) {
        // A full disk is worth naming with its numbers.
        const auto folder = std::filesystem::absolute(std::filesystem::path(out)).parent_path();
        std::error_code ec;
        const auto free = std::filesystem::space(folder, ec).available;
        if (e.Reason == std::strerror(ENOSPC) && !ec)
            throw Error("Cannot write " + out + ": the disk is full (" + std::to_string(free / 1024) +
                        " KB free)");
        throw;
    }
    return 0;
}

} // namespace
} // namespace tormuna

namespace {

QtMessageHandler qtMessages = nullptr;

void WithoutRuntimeFolderNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: ")) &&
        (message.contains(QLatin1String("XDG_RUNTIME_DIR")) ||
         message.contains(QLatin1String("runtime directory"))))
        return;
    if (qtMessages) qtMessages(type, context, message);
}

void LeaveOutRuntimeFolderNotes() {
    qtMessages = qInstallMessageHandler(WithoutRuntimeFolderNotes);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::map<std::string, std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (!a.starts_with("--") || i + 1 >= argc) {
            std::cerr << tormuna::Usage << '\n';
            return 2;
        }
        // A second value would silently replace the first.
        if (!args.emplace(a, argv[++i]).second) {
            std::cerr << "reportpdf: " << a << " is given twice\n" << tormuna::Usage << '\n';
            return 2;
        }
    }
    // A temporary folder that cannot take the pages is refused before the
    // application object is made: where XDG_RUNTIME_DIR is unset or not a
    // folder Qt takes, Qt makes its runtime folder in the temporary folder
    // then (in the working folder for TMPDIR=".", in the root folder for one
    // that is missing), and one that is not a full path in the working folder.
    try {
        // Qt then says where it makes its runtime folder instead: the folder
        // has passed the check, and a script takes any word on standard
        // error for a failure.
        if (!tormuna::RuntimeFolderRefusal().empty()) LeaveOutRuntimeFolderNotes();
        tormuna::WritableTemporaryFolder();
    } catch (const std::exception& e) {
        std::cerr << "reportpdf: " << e.what() << '\n';
        return 1;
    }
    // Qt gets the program's name only: a value such as "-platform" is ours, not Qt's.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    tormuna::LeaveOutDevanagariFallbackNotes();
    try {
        return tormuna::Run(args);
    } catch (const std::exception& e) {
        std::cerr << "reportpdf: " << e.what() << '\n';
        return 1;
    }
}

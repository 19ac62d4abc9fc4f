// Runs the reportpdf program and looks at the file it leaves.
#include "EnvironmentVariable.h"
#include "FullDisk.h"
#include "QtFiles.h"
#include "platform/db/Database.h"
#include "platform/files/ScratchSweep.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using tormuna::testing::EnvironmentVariable;
using tormuna::testing::WriteBytes;

namespace {

struct RunResult {
    int exitCode = -1;
    std::string errors;
};

const char* const Delhi1947 = "15 08 1947 00 00 00 28N37 77E13 82E30 0 1 0";

// The user's data folder is a temporary one, so the test leaves the home folder alone.
// options: the report's options after --name and before --out, each quoted;
// launcher: a command that runs the report, such as unshare.
RunResult ReportPdf(const QTemporaryDir& work, const QString& out, const std::string& birthLine = Delhi1947,
                    const std::vector<std::string>& options = {"--kind", "horoscope", "--first-year", "2024"},
                    const std::string& launcher = "") {
    EXPECT_TRUE(WriteBytes(work.filePath("line.txt"), (birthLine + "\n").c_str()));
    // A report that waits on what stands at --out is stopped, not waited for.
    // It runs in the work folder, so that what it leaves there is seen.
    std::string cmd = "cd '" + work.path().toStdString() + "' && timeout 120 " + launcher +
                      " env XDG_DATA_HOME='" + work.filePath("user").toStdString() + "' '" REPORTPDF_PATH "'";
    if (std::find(options.begin(), options.end(), "--name") == options.end()) cmd += " --name Asha";
    for (const auto& o : options)
        cmd += " '" + o + "'";
    cmd += " --out '" + out.toStdString() + "' < '" + work.filePath("line.txt").toStdString() + "' 2> '" +
           work.filePath("err.txt").toStdString() + "'";
    const int status = std::system(cmd.c_str());
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    QFile err(work.filePath("err.txt"));
    if (err.open(QIODevice::ReadOnly)) r.errors = err.readAll().toStdString();
    return r;
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text of the PDF's pages, one string per page.
std::vector<std::string> PageTexts(const QTemporaryDir& work, const QString& pdf) {
    const QString text = work.filePath("pages.txt");
    const std::string cmd =
        "'" PDFTOTEXT_PATH "' -raw '" + pdf.toStdString() + "' '" + text.toStdString() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::vector<std::string> pages;
    std::string all = Bytes(text).toStdString();
    for (std::size_t from = 0, ff; (ff = all.find('\f', from)) != std::string::npos; from = ff + 1)
        pages.push_back(all.substr(from, ff - from));
    return pages;
}

// The tool's own messages, whatever Qt says besides.
std::vector<std::string> ToolMessages(const std::string& errors) {
    std::vector<std::string> said;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("reportpdf: ")) said.push_back(line);
    return said;
}

bool Has(const std::string& page, const std::string& text) {
    return page.find(text) != std::string::npos;
}

TEST(ReportPdf, ReplacesTheFileWithACompletePdfAndLeavesNothingElse) {
    QTemporaryDir work;
    ASSERT_TRUE(QDir(work.path()).mkdir("out"));
    const QString out = work.filePath("out/Asha.pdf");
    ASSERT_TRUE(WriteBytes(out, "an older report"));
    const RunResult r = ReportPdf(work, out);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const QByteArray pdf = Bytes(out);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(QDir(work.filePath("out")).entryList(QDir::Files | QDir::Hidden), QStringList{"Asha.pdf"});
}

// A report killed while it prints leaves its pages' scratch folder in the
// temporary folder, and nothing else there; the next report clears it.
TEST(ReportPdf, TheNextReportClearsWhatAKilledOneLeft) {
    QTemporaryDir work;
    ASSERT_TRUE(QDir(work.path()).mkpath("tmp"));
    ASSERT_TRUE(QDir(work.path()).mkpath("runtime"));
    ::chmod(work.filePath("runtime").toUtf8().constData(), 0700);
    const QString tmp = work.filePath("tmp");
    EnvironmentVariable temp("TMPDIR", tmp.toStdString());
    EnvironmentVariable runtime("XDG_RUNTIME_DIR", work.filePath("runtime").toStdString());
    const auto scratch = [&] {
        return QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    const QString out = work.filePath("Asha.pdf");
    ASSERT_TRUE(WriteBytes(work.filePath("line.txt"), (std::string(Delhi1947) + "\n").c_str()));

    // Thirty years of annual pages: still printing when it is killed. The
    // child only opens, duplicates and runs: what it needs is made first.
    EnvironmentVariable data("XDG_DATA_HOME", work.filePath("user").toStdString());
    const std::string line = work.filePath("line.txt").toStdString(), pdf = out.toStdString();
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open(line.c_str(), O_RDONLY);
        const int null = ::open("/dev/null", O_WRONLY);
        if (in < 0 || null < 0 || ::dup2(in, 0) < 0 || ::dup2(null, 2) < 0) ::_exit(126);
        ::execl(REPORTPDF_PATH, REPORTPDF_PATH, "--name", "Asha", "--kind", "annual", "--first-year", "1950",
                "--years", "30", "--out", pdf.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(child, 0);
    const QString pages = "tormuna-pages-" + QString::number(child) + "-";
    bool printing = false, ended = false;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         !printing && !ended && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const QStringList entries = scratch();
        printing = std::any_of(entries.begin(), entries.end(),
                               [&](const QString& e) { return e.startsWith(pages); });
        ended = ::waitpid(child, nullptr, WNOHANG) == child;
    }
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    ASSERT_TRUE(printing) << "the report was not seen printing";
    const QStringList left = scratch();
    ASSERT_EQ(left.size(), 1) << left.join(", ").toStdString();
    EXPECT_TRUE(left[0].startsWith(pages)) << left[0].toStdString();

    const RunResult r = ReportPdf(work, out);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(scratch().join(", ").toStdString(), "");
    EXPECT_EQ(QDir(work.path()).entryList({"Asha.pdf*"}, QDir::Files | QDir::Hidden),
              QStringList{"Asha.pdf"});
}

// A temporary folder that cannot take the pages is named and the report
// refused; no scratch goes to the working folder or the root folder instead.
TEST(ReportPdf, ATemporaryFolderThatCannotTakeThePagesIsNamed) {
    QTemporaryDir work;
    ASSERT_TRUE(WriteBytes(work.filePath("file"), "not a folder"));
    // Else Qt makes its own runtime folder in the temporary folder, or in / without one.
    ASSERT_TRUE(QDir(work.path()).mkpath("runtime"));
    ::chmod(work.filePath("runtime").toUtf8().constData(), 0700);
    EnvironmentVariable runtime("XDG_RUNTIME_DIR", work.filePath("runtime").toStdString());
    const struct {
        QString tmpdir;
        std::string reason;
    } cases[] = {
        {work.filePath("missing"), "No such file or directory"},
        {work.filePath("file"), "Not a directory"},
    };
    const auto pages = [](const QString& folder) {
        return QDir(folder).entryList({"tormuna-pages-*"}, QDir::AllEntries | QDir::Hidden | QDir::System);
    };
    const QStringList inRoot = pages("/");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tmpdir.toStdString());
        EnvironmentVariable temp("TMPDIR", c.tmpdir.toStdString());
        const QString out = work.filePath("Asha.pdf");
        const RunResult r = ReportPdf(work, out);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.errors, "reportpdf: No temporary folder for the pages: cannot write in " +
                                c.tmpdir.toStdString() + ": " + c.reason + "\n");
        EXPECT_FALSE(QFile::exists(out));
        EXPECT_EQ(pages(work.path()), QStringList());
        EXPECT_EQ(pages("/"), inRoot);
    }
}

// While XDG_RUNTIME_DIR is unset, Qt makes its runtime folder in the
// temporary folder as the application object is made: in the working folder
// for TMPDIR=".", in the root folder for one that is missing or for "/", or
// whose text, cleaned as Qt cleans it, names a folder that is missing; and
// one that is not a full path in the working folder. Such a folder is
// refused before that, and nothing is made: not in the working folder, not
// in the root folder, not where TMPDIR points.
TEST(ReportPdf, ARefusedTemporaryFolderGetsNothingMadeByQtEither) {
    QTemporaryDir work;
    ASSERT_TRUE(WriteBytes(work.filePath("file"), "not a folder"));
    ASSERT_TRUE(QDir(work.path()).mkpath("deep/dir"));
    ASSERT_TRUE(QDir(work.path()).mkpath("deep/sub"));
    ASSERT_TRUE(QFile::link(work.filePath("deep/dir"), work.filePath("L")));
    const std::string no = "reportpdf: No temporary folder for the pages: ";
    const struct {
        std::optional<std::string> runtime;
        QString tmpdir;
        std::string message;
    } cases[] = {
        {std::nullopt, ".", no + "TMPDIR \".\" is not a full path"},
        {std::nullopt, "/", no + "TMPDIR \"/\" is the root folder"},
        {std::nullopt, work.filePath("missing"),
         no + "cannot write in " + work.filePath("missing").toStdString() + ": No such file or directory"},
        {std::nullopt, work.filePath("missing/deeper"),
         no + "cannot write in " + work.filePath("missing/deeper").toStdString() +
             ": No such file or directory"},
        {std::nullopt, work.filePath("file"),
         no + "cannot write in " + work.filePath("file").toStdString() + ": Not a directory"},
        {std::nullopt, work.filePath("L/../sub"),
         no + "cannot write in " + work.filePath("sub").toStdString() + ": No such file or directory"},
        {"runtime", work.filePath("deep/sub"), "reportpdf: XDG_RUNTIME_DIR \"runtime\" is not a full path"},
    };
    const QStringList inRoot = tormuna::testing::RootEntries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tmpdir.toStdString());
        EnvironmentVariable temp("TMPDIR", c.tmpdir.toStdString());
        std::optional<EnvironmentVariable> runtime;
        if (c.runtime)
            runtime.emplace("XDG_RUNTIME_DIR", *c.runtime);
        else
            runtime.emplace("XDG_RUNTIME_DIR", std::nullopt);
        // The report runs in the work folder, where it finds its birth line.
        const RunResult r = ReportPdf(work, work.filePath("Asha.pdf"));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.errors, c.message + "\n");
        EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  (QStringList{"deep", "err.txt", "file", "L", "line.txt"}));
        EXPECT_EQ(QDir(work.filePath("deep/sub")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList());
        EXPECT_EQ(tormuna::testing::RootEntriesAfter(inRoot), inRoot);
    }
}

// Where the temporary folder keeps no locks (flock fails as on NFS without
// its lock service or on some FUSE file systems) the report prints all the
// same and leaves no folder of its own. Its sweep tells the jobs of this
// place by their process ids: what killed reports left goes once their
// process is gone, a running one's stays, and so does an earlier version's,
// which says nothing of where it ran. A lock that is never had for any
// other cause refuses the report, naming what failed, and leaves nothing.
TEST(ReportPdf, WhereTheTemporaryFolderKeepsNoLocksTheReportStillPrints) {
    QTemporaryDir work;
    ASSERT_TRUE(QDir(work.path()).mkpath("runtime"));
    ::chmod(work.filePath("runtime").toUtf8().constData(), 0700);
    EnvironmentVariable runtime("XDG_RUNTIME_DIR", work.filePath("runtime").toStdString());
    EnvironmentVariable preload("LD_PRELOAD", NOLOCKS_PATH);
    // A sanitized build's runtime would have itself loaded first.
    const char* asan = std::getenv("ASAN_OPTIONS");
    EnvironmentVariable asanOptions("ASAN_OPTIONS",
                                    std::string(asan ? asan : "") + ":verify_asan_link_order=0");
    const pid_t gonePid = ::fork();
    if (gonePid == 0) ::_exit(0);
    ::waitpid(gonePid, nullptr, 0);
    const QString gone = "tormuna-pages-" + QString::number(gonePid);
    const QString running = "tormuna-pages-" + QString::number(::getpid());
    const tormuna::ProcessPlace here = tormuna::ThisProcessPlace();
    const struct {
        int error;
        int exitCode;
        std::string message;
        QStringList left;
    } cases[] = {
        {ENOLCK, 0, "", {running + "-LoCkAb", gone + "-AbCdEf"}},
        {EOPNOTSUPP, 0, "", {running + "-LoCkAb", gone + "-AbCdEf"}},
        {ENOSYS, 0, "", {running + "-LoCkAb", gone + "-AbCdEf"}},
        {EINVAL, 0, "", {running + "-LoCkAb", gone + "-AbCdEf"}},
        {EWOULDBLOCK,
         1,
         "cannot lock a scratch folder in %1: Resource temporarily unavailable",
         {gone + "-LoCkCd", gone + "-AbCdEf", running + "-LoCkAb"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        const QString tmp = work.filePath("tmp-" + QString::number(c.error));
        ASSERT_TRUE(QDir(tmp).mkpath("."));
        EnvironmentVariable temp("TMPDIR", tmp.toStdString());
        EnvironmentVariable error("TORMUNA_FLOCK_ERROR", std::to_string(c.error));
        const struct {
            QString folder;
            QStringList files;
            std::string record;
        } made[] = {
            {running + "-LoCkAb", {"pages.pdf", "lock"}, tormuna::PagesJobRecord(::getpid(), here, false)},
            {gone + "-LoCkCd", {"pages.pdf", "lock"}, tormuna::PagesJobRecord(gonePid, here, true)},
            {gone + "-LoCkEf", {"lock"}, tormuna::PagesJobRecord(gonePid, here, false)},
            {gone + "-AbCdEf", {"pages.pdf"}, ""},
        };
        for (const auto& m : made) {
            ASSERT_TRUE(QDir(tmp).mkpath(m.folder));
            for (const QString& file : m.files)
                ASSERT_TRUE(WriteBytes(tmp + "/" + m.folder + "/" + file,
                                       file == "lock" ? m.record.c_str() : "%PDF-1.4 cut short"));
        }
        const QString out = work.filePath("Asha.pdf");
        QFile::remove(out);
        const RunResult r = ReportPdf(work, out);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.errors;
        if (c.exitCode == 0) {
            EXPECT_TRUE(Bytes(out).startsWith("%PDF-"));
            EXPECT_EQ(ToolMessages(r.errors), std::vector<std::string>());
        } else {
            EXPECT_FALSE(QFile::exists(out));
            EXPECT_EQ(ToolMessages(r.errors),
                      std::vector<std::string>{"reportpdf: No temporary folder for the pages: " +
                                               QString::fromStdString(c.message).arg(tmp).toStdString()});
        }
        QStringList left = QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                    expected = c.left;
        left.sort();
        expected.sort();
        EXPECT_EQ(left, expected);
        EXPECT_EQ(QDir(tmp + "/" + running + "-LoCkAb").entryList(QDir::Files),
                  (QStringList{"lock", "pages.pdf"}));
    }
}

// Reports whose temporary folder keeps no locks, each in a pid namespace of
// its own, as in containers that share the folder: a report keeps another's
// pages while that one prints, whatever process id names it here, and the
// next report in the same namespace clears what a killed one left.
TEST(ReportPdf, LocklessReportsInTheirOwnPidNamespacesKeepEachOthersPages) {
    QTemporaryDir work;
    const std::string probe =
        "unshare -fp --mount-proc --kill-child true 2> '" + work.filePath("unshare.txt").toStdString() + "'";
    if (std::system(probe.c_str()) != 0)
        GTEST_SKIP() << "unshare cannot make a pid namespace here: "
                     << Bytes(work.filePath("unshare.txt")).toStdString();
    ASSERT_TRUE(QDir(work.path()).mkpath("tmp"));
    ASSERT_TRUE(QDir(work.path()).mkpath("runtime"));
    ::chmod(work.filePath("runtime").toUtf8().constData(), 0700);
    const QString tmp = work.filePath("tmp");
    EnvironmentVariable temp("TMPDIR", tmp.toStdString());
    EnvironmentVariable runtime("XDG_RUNTIME_DIR", work.filePath("runtime").toStdString());
    EnvironmentVariable data("XDG_DATA_HOME", work.filePath("user").toStdString());
    EnvironmentVariable preload("LD_PRELOAD", NOLOCKS_PATH);
    EnvironmentVariable error("TORMUNA_FLOCK_ERROR", std::nullopt);
    const char* asan = std::getenv("ASAN_OPTIONS");
    EnvironmentVariable asanOptions("ASAN_OPTIONS",
                                    std::string(asan ? asan : "") + ":verify_asan_link_order=0");
    ASSERT_TRUE(WriteBytes(work.filePath("line.txt"), (std::string(Delhi1947) + "\n").c_str()));
    const auto scratch = [&] {
        return QDir(tmp)
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
            .join(", ")
            .toStdString();
    };

    // Thirty years of annual pages, run by a shell that is its namespace's
    // first process: the report's number names no process in the next
    // report's namespace, whose only process is that report. The first
    // report's process group is stopped once it prints.
    const std::string line = work.filePath("line.txt").toStdString(),
                      errors = work.filePath("a.txt").toStdString(),
                      pdf = work.filePath("Asha.pdf").toStdString();
    const pid_t first = ::fork();
    if (first == 0) {
        const int in = ::open(line.c_str(), O_RDONLY);
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (::setpgid(0, 0) != 0 || in < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(err, 2) < 0)
            ::_exit(126);
        ::alarm(120);
        ::execlp("unshare", "unshare", "-fp", "--mount-proc", "--kill-child", "sh", "-c", "\"$@\"; exit $?",
                 "sh", REPORTPDF_PATH, "--name", "Asha", "--kind", "annual", "--first-year", "1950",
                 "--years", "30", "--out", pdf.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(first, 0);
    QString printing;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         printing.isEmpty() && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        for (const QString& e : QDir(tmp).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (e.startsWith("tormuna-pages-") && QFile::exists(tmp + "/" + e + "/pages.pdf")) printing = e;
    }
    ::kill(-first, SIGSTOP);
    const auto end = [&] {
        ::kill(-first, SIGCONT);
        int status = 0;
        ::waitpid(first, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    if (printing.isEmpty() || scratch() != printing.toStdString()) {
        ::kill(-first, SIGKILL);
        end();
        FAIL() << "the first report was not seen printing: " << scratch();
    }

    const RunResult second = ReportPdf(work, work.filePath("Ravi.pdf"), Delhi1947,
                                       {"--name", "Ravi", "--kind", "horoscope", "--first-year", "2024"},
                                       "unshare -fp --mount-proc --kill-child");
    EXPECT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_EQ(ToolMessages(second.errors), std::vector<std::string>());
    EXPECT_TRUE(Bytes(work.filePath("Ravi.pdf")).startsWith("%PDF-"));
    EXPECT_EQ(scratch(), printing.toStdString());
    EXPECT_EQ(QDir(tmp + "/" + printing).entryList(QDir::Files).join(", ").toStdString(), "lock, pages.pdf");

    EXPECT_EQ(end(), 0) << Bytes(work.filePath("a.txt")).toStdString();
    EXPECT_EQ(ToolMessages(Bytes(work.filePath("a.txt")).toStdString()), std::vector<std::string>());
    EXPECT_TRUE(Bytes(work.filePath("Asha.pdf")).trimmed().endsWith("%%EOF"));
    EXPECT_EQ(scratch(), "");

    // In one namespace: a report killed while it prints, then the next.
    const std::string script =
        "\"$0\" --name Asha --kind annual --first-year 1950 --years 30 --out Killed.pdf < line.txt 2> "
        "/dev/null &"
        " job=$!; n=0;"
        " until [ -e \"$TMPDIR\"/tormuna-pages-$job-*/pages.pdf ]; do"
        "  n=$((n+1)); [ $n -lt 6000 ] || exit 99; sleep 0.01; done;"
        " kill -9 $job; wait $job;"
        " ls \"$TMPDIR\" > left.txt;"
        " \"$0\" --name Ravi --kind horoscope --first-year 2024 --out Ravi.pdf < line.txt";
    const std::string cmd = "cd '" + work.path().toStdString() +
                            "' && timeout 120 unshare -fp --mount-proc --kill-child sh -c '" + script +
                            "' '" REPORTPDF_PATH "' 2> '" + work.filePath("b.txt").toStdString() + "'";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Bytes(work.filePath("b.txt")).toStdString();
    EXPECT_TRUE(Bytes(work.filePath("left.txt")).startsWith("tormuna-pages-"))
        << Bytes(work.filePath("left.txt")).toStdString();
    EXPECT_EQ(scratch(), "");
}

TEST(ReportPdf, AFileThatCannotBeWrittenIsReportedWithItsCause) {
    QTemporaryDir work;
    const QString out = work.filePath("missing/Asha.pdf");
    const RunResult r = ReportPdf(work, out);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("Cannot write " + out.toStdString() + ": No such file or directory"),
              std::string::npos)
        << r.errors;
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_FALSE(QDir(work.filePath("missing")).exists());
}

// The birth line's clock correction enters the chart; the row shows it as
// the form takes it, the time the clock was ahead of standard time.
TEST(ReportPdf, TheBirthPageShowsTheCorrectionAndTheNamedPlaceAndZone) {
    struct {
        const char* correction;
        const char* row;
        const char* localTime;
    } cases[] = {
        {"1", "-01:00:00", "10:38:52"},
        {"-0.5", "+00:30:00", "09:08:52"},
        {"0", "+00:00:00", "09:38:52"},
    };
    for (const auto& c : cases) {
        QTemporaryDir work;
        const QString out = work.filePath("Asha.pdf");
        const RunResult r = ReportPdf(
            work, out, std::string("15 06 1943 10 00 00 28N37 77E13 82E30 0 1 ") + c.correction,
            {"--kind", "annual", "--first-year", "1950", "--place", "New Delhi", "--zone", "India"});
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        const std::string birthPage = PageTexts(work, out).at(0);
        EXPECT_TRUE(Has(birthPage, std::string(" ") + c.row + "\n")) << c.correction << "\n" << birthPage;
        EXPECT_TRUE(Has(birthPage, std::string(" ") + c.localTime + "\n")) << c.correction;
        EXPECT_TRUE(Has(birthPage, " New Delhi\n"));
        EXPECT_TRUE(Has(birthPage, " India\n"));
    }
}

TEST(ReportPdf, AYearWithoutAnAnnualChartIsRefusedBeforeAnyPage) {
    const char* const born1901 = "15 08 1901 00 00 00 28N37 77E13 82E30 0 1 0";
    const std::string held = ": the annual-chart table holds the years of life 1 to 120, for this native the "
                             "years 1901 to 2020.";
    const std::string beforeBirth = "Prediction Age is Less than Birth Date.";
    struct {
        std::vector<std::string> options;
        std::string refused; // empty: printed
    } cases[] = {
        {{"--kind", "annual", "--first-year", "2030"}, "There is no annual chart for 2030" + held},
        {{"--kind", "both", "--first-year", "1900"}, beforeBirth},
        {{"--kind", "annual", "--first-year", "1900", "--years", "200"}, beforeBirth},
        {{"--kind", "annual", "--first-year", "2019", "--years", "3"},
         "There is no annual chart for 2021" + held},
        {{"--kind", "annual", "--first-year", "1901"}, ""},    // the birth year
        {{"--kind", "annual", "--first-year", "2020"}, ""},    // the last year held
        {{"--kind", "horoscope", "--first-year", "1900"}, ""}, // no annual pages
    };
    for (const auto& c : cases) {
        QTemporaryDir work;
        const QString out = work.filePath("Asha.pdf");
        const RunResult r = ReportPdf(work, out, born1901, c.options);
        if (c.refused.empty()) {
            EXPECT_EQ(r.exitCode, 0) << r.errors;
            EXPECT_TRUE(QFile::exists(out));
        } else {
            EXPECT_EQ(r.exitCode, 1) << c.refused;
            EXPECT_EQ(ToolMessages(r.errors), std::vector<std::string>{"reportpdf: " + c.refused});
            EXPECT_FALSE(QFile::exists(out));
        }
    }
}

// A places file that another program holds locked is in use, and a damaged
// one cannot be set aside without asking: the report is refused with one
// statement of what is wrong and what to do, and the file stays as it is.
TEST(ReportPdf, APlacesFileInUseOrDamagedIsToldOnceAndKept) {
    const std::string advice =
        ". Move it away, or start Tormuna, which offers to set it aside and start with "
        "the places supplied with the program.";
    const std::filesystem::path shipped =
        std::filesystem::path(REPORTPDF_PATH).parent_path() / "Data" / "zvbData2.db";
    enum class Fault { Locked, NotADatabase, PageOverwritten };
    const struct {
        const char* name;
        Fault fault;
        std::string told;
    } cases[] = {
        {"locked", Fault::Locked, " is in use by another program; try again when it has finished."},
        {"not a database", Fault::NotADatabase,
         " cannot be used: it is password-protected or not a database" + advice},
        // SQLite's check names the page in lines of its own; the user hears one sentence.
        {"a page overwritten", Fault::PageOverwritten,
         " cannot be used: part of its contents is unreadable (page "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir work;
        ASSERT_TRUE(QDir(work.path()).mkpath("user/Tormuna/Data"));
        const std::filesystem::path places = work.filePath("user/Tormuna/Data/zvbData2.db").toStdString();
        if (c.fault == Fault::NotADatabase) {
            std::ofstream(places) << "not a database\n";
        } else {
            std::filesystem::copy_file(shipped, places);
        }
        if (c.fault == Fault::PageOverwritten) {
            // A page of rows near the end, which only the check of every page reads.
            const auto pages = std::filesystem::file_size(places) / 4096;
            std::fstream file(places, std::ios::binary | std::ios::in | std::ios::out);
            file.seekp(static_cast<std::streamoff>((pages - 2) * 4096));
            file << std::string(4096, '\x5a');
            ASSERT_TRUE(file.flush());
        }
        // Read before the lock: closing any other handle of the file would let it go.
        const QByteArray bytes = Bytes(QString::fromStdString(places.string()));
        std::shared_ptr<tormuna::Database> holder;
        if (c.fault == Fault::Locked) {
            holder = tormuna::Database::Open(places);
            holder->ExecuteScript("BEGIN EXCLUSIVE");
        }

        const QString out = work.filePath("Asha.pdf");
        const RunResult r = ReportPdf(work, out);
        EXPECT_EQ(r.exitCode, 1);
        const auto told = ToolMessages(r.errors);
        ASSERT_EQ(told.size(), 1u) << r.errors;
        const std::string expected = "reportpdf: The places file " + places.string() + c.told;
        if (c.fault == Fault::PageOverwritten) {
            EXPECT_TRUE(told[0].starts_with(expected) && told[0].ends_with(")" + advice)) << told[0];
            EXPECT_EQ(told[0].find('\n'), std::string::npos) << told[0];
        } else {
            EXPECT_EQ(told[0], expected);
        }
        EXPECT_FALSE(QFile::exists(out));
        EXPECT_EQ(QDir(work.filePath("user/Tormuna/Data")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"zvbData2.db"});
        holder.reset();
        EXPECT_EQ(Bytes(QString::fromStdString(places.string())), bytes);
    }
}

TEST(ReportPdf, EachOfTheYearsGetsItsAnnualPages) {
    QTemporaryDir work;
    const QString out = work.filePath("Asha.pdf");
    const RunResult r =
        ReportPdf(work, out, Delhi1947, {"--kind", "annual", "--first-year", "2024", "--years", "3"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const auto pages = PageTexts(work, out);
    // The birth and planet pages once, then nine planet pages a year.
    ASSERT_EQ(pages.size(), 2u + 3 * 9);
    for (std::size_t i = 2; i < pages.size(); ++i) {
        const std::string year = std::to_string(2024 + (i - 2) / 9);
        EXPECT_TRUE(Has(pages[i], " " + year + "\n")) << "page " << i + 1 << " of " << year;
    }
}

// The North Indian chart numbers the signs of its twelve houses; the South
// Indian one has the signs in fixed places and numbers none.
TEST(ReportPdf, TheChartsComeInTheStyleAskedFor) {
    const std::regex signNumber(R"(^(1[0-2]|[1-9])$)", std::regex::multiline);
    struct {
        std::vector<std::string> style;
        bool numbered;
    } cases[] = {{{}, true}, {{"--style", "north"}, true}, {{"--style", "south"}, false}};
    for (const auto& c : cases) {
        QTemporaryDir work;
        const QString out = work.filePath("Asha.pdf");
        std::vector<std::string> options{"--kind", "annual", "--first-year", "2024"};
        options.insert(options.end(), c.style.begin(), c.style.end());
        const RunResult r = ReportPdf(work, out, Delhi1947, options);
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        const std::string charts = PageTexts(work, out).at(1);
        const auto numbers = std::distance(std::sregex_iterator(charts.begin(), charts.end(), signNumber),
                                           std::sregex_iterator());
        if (c.numbered)
            EXPECT_GE(numbers, 12) << charts;
        else
            EXPECT_EQ(numbers, 0) << charts;
    }
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--style", "east"}, std::vector<std::string>{"--stlye", "south"}}) {
        QTemporaryDir work;
        std::vector<std::string> options{"--kind", "annual", "--first-year", "2024"};
        options.insert(options.end(), bad.begin(), bad.end());
        const RunResult r = ReportPdf(work, work.filePath("Asha.pdf"), Delhi1947, options);
        EXPECT_EQ(r.exitCode, 1) << bad[0];
        EXPECT_NE(r.errors.find("usage: reportpdf"), std::string::npos) << r.errors;
    }
}

// Every value is the program's own, even one that looks like an option of
// the toolkit; a line break in the name prints as a space.
TEST(ReportPdf, TheNameIsPrintedAsGivenWhateverItLooksLike) {
    struct {
        std::string name, printed;
    } cases[] = {{"-platform", "-platform"},
                 {"-style", "-style"},
                 {"First Line\nSecond Line", "First Line Second Line"}};
    for (const auto& c : cases) {
        QTemporaryDir work;
        const QString out = work.filePath("Asha.pdf");
        const RunResult r = ReportPdf(work, out, Delhi1947,
                                      {"--name", c.name, "--kind", "horoscope", "--first-year", "2024"});
        ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.errors;
        const auto pages = PageTexts(work, out);
        ASSERT_FALSE(pages.empty());
        EXPECT_TRUE(Has(pages.at(0), c.printed + "\n")) << pages.at(0);
    }
}

// A report that succeeds says nothing on standard error, which scripts take
// for a failure: Devanagari typed by the user into any line of the pages is
// drawn in the program's Hindi family after the Latin face, and Qt's note
// that the Latin face writes no Devanagari tells of nothing wrong.
TEST(ReportPdf, AReportWithDevanagariSaysNothingOnSuccess) {
    QTemporaryDir work;
    // With a runtime folder of its own, as a desktop session gives: else
    // Qt says where it makes one.
    ASSERT_TRUE(QDir(work.path()).mkpath("runtime"));
    ASSERT_EQ(::chmod(work.filePath("runtime").toUtf8().constData(), 0700), 0);
    EnvironmentVariable runtime("XDG_RUNTIME_DIR", work.filePath("runtime").toStdString());
    const std::string hindi = "राम कुमार शर्मा";
    const QString ini = work.filePath("owner.ini");
    ASSERT_TRUE(WriteBytes(ini, QString("[Settings]\nOwner Name=ज्योतिष केन्द्र\nOwner Address=वाराणसी "
                                        "२२१००१\nOwner Phones=फ़ोन ९८७६५४३२१०\n")
                                    .toUtf8()));
    const std::vector<std::string> horoscope = {"--kind", "horoscope", "--first-year", "1990"};
    const auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), horoscope.begin(), horoscope.end());
        return more;
    };
    const struct {
        const char* line;
        std::vector<std::string> options;
    } cases[] = {
        {"name", with({"--name", hindi})},
        {"place", with({"--place", "नई दिल्ली"})},
        {"zone", with({"--zone", "भारत"})},
        {"owner", with({"--settings", ini.toStdString()})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QString out = work.filePath("report.pdf");
        const RunResult r = ReportPdf(work, out, "05 02 1962 07 00 00 28N37 77E13 82E30 0 1 0", c.options);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.errors, "");
        EXPECT_TRUE(Bytes(out).startsWith("%PDF-"));
    }
}

// Where Qt takes no runtime folder from the session (a job of cron, a folder
// of another mode), it makes one in the temporary folder, which has passed
// the check: its note on that is no failure either.
TEST(ReportPdf, AReportSaysNothingOnSuccessWhereQtMakesItsOwnRuntimeFolder) {
    QTemporaryDir work;
    ASSERT_TRUE(QDir(work.path()).mkpath("tmp"));
    ASSERT_TRUE(QDir(work.path()).mkpath("open"));
    ASSERT_EQ(::chmod(work.filePath("open").toUtf8().constData(), 0755), 0);
    EnvironmentVariable temp("TMPDIR", work.filePath("tmp").toStdString());
    const std::optional<std::string> runtimes[] = {std::nullopt, work.filePath("open").toStdString()};
    for (const auto& runtime : runtimes) {
        SCOPED_TRACE(runtime.value_or("unset"));
        std::optional<EnvironmentVariable> session;
        if (runtime)
            session.emplace("XDG_RUNTIME_DIR", *runtime);
        else
            session.emplace("XDG_RUNTIME_DIR", std::nullopt);
        const QString out = work.filePath("report.pdf");
        const RunResult r = ReportPdf(work, out, "05 02 1962 07 00 00 28N37 77E13 82E30 0 1 0",
                                      {"--kind", "horoscope", "--first-year", "1990", "--name", "राम"});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.errors, "");
        EXPECT_TRUE(Bytes(out).startsWith("%PDF-"));
    }
}

// A bad value is refused before any page, with what is wrong with it.
TEST(ReportPdf, EachBadValueGetsItsOwnMessage) {
    const auto annual = [](std::vector<std::string> more) {
        std::vector<std::string> options{"--kind", "annual", "--first-year", "2024"};
        options.insert(options.end(), more.begin(), more.end());
        return options;
    };
    const auto born = [](const std::string& year, const std::string& correction) {
        return "15 08 " + year + " 00 00 00 28N37 77E13 82E30 0 1 " + correction;
    };
    struct {
        std::vector<std::string> options;
        std::string birthLine, message;
        int exitCode = 1;
        bool emptyOut = false;
    } cases[] = {
        {annual({"--years", "99999999999"}), Delhi1947, "--years 99999999999 is outside 1..200"},
        {annual({"--years", "0"}), Delhi1947, "--years 0 is outside 1..200"},
        {annual({"--years", "2x"}), Delhi1947, "--years \"2x\" is not a whole number"},
        {{"--kind", "annual", "--first-year", "10000"}, Delhi1947, "--first-year 10000 is outside 1..9999"},
        {{"--kind", "annual", "--first-year", "99999999999999999999"},
         Delhi1947,
         "--first-year 99999999999999999999 is outside 1..9999"},
        {annual({}), born("1947", "25"), "clock correction 25 is outside -24..24 hours"},
        {annual({}), born("1947", "1e999"), "clock correction 1e999 is outside -24..24 hours"},
        {annual({}), born("1947", "x"), "clock correction \"x\" is not a number of hours"},
        // The years of birth that the main window's date box takes.
        {annual({}), born("0001", "0"), "year 0001 is outside 100..9999"},
        {annual({}), born("99", "0"), "year 99 is outside 100..9999"},
        {annual({}), born("10000", "0"), "year 10000 is outside 100..9999"},
        {annual({}), born("99999999999999999999", "0"), "year 99999999999999999999 is outside 100..9999"},
        {annual({}), Delhi1947, "--out needs the name of the PDF file to write", 1, true},
        {annual({"--name", "Ravi", "--name", "Asha"}), Delhi1947, "--name is given twice", 2},
        {annual({"--first-year", "2025"}), Delhi1947, "--first-year is given twice", 2},
    };
    for (const auto& c : cases) {
        QTemporaryDir work;
        const QString out = work.filePath("Asha.pdf");
        const RunResult r = ReportPdf(work, c.emptyOut ? QString() : out, c.birthLine, c.options);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.message << "\n" << r.errors;
        EXPECT_NE(r.errors.find("reportpdf: " + c.message + "\n"), std::string::npos) << r.errors;
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST(ReportPdf, OnAFullDiskTheOlderReportStaysAsItWas) {
    QTemporaryDir work;
    tormuna::testing::FullDisk disk(work.filePath("disk").toStdString());
    if (!disk.Mounted()) GTEST_SKIP() << "no small file system could be mounted (needs the superuser)";
    const QString out = work.filePath("disk/Asha.pdf");
    ASSERT_TRUE(WriteBytes(out, "an older report"));
    ASSERT_TRUE(disk.Fill());
    const RunResult r = ReportPdf(work, out);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("Cannot write " + out.toStdString() + ": the disk is full"), std::string::npos)
        << r.errors;
    EXPECT_EQ(Bytes(out), "an older report");
    EXPECT_EQ(QDir(work.filePath("disk")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"Asha.pdf", "filler"}));
}

// What stands at --out and is not a file the user may replace is refused by
// name and left as it was; nothing else is left in its folder.
TEST(ReportPdf, WhatMayNotBeReplacedIsRefusedAndKept) {
    QTemporaryDir work;
    ASSERT_TRUE(QDir(work.path()).mkdir("out"));
    const QString readOnly = work.filePath("out/Asha.pdf");
    ASSERT_TRUE(WriteBytes(readOnly, "an older report"));
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QString fifo = work.filePath("out/pipe");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0666), 0);
    const struct {
        QString out;
        std::string message;
    } cases[] = {
        {readOnly, "reportpdf: Cannot write " + readOnly.toStdString() + ": Permission denied\n"},
        {fifo, "reportpdf: Cannot write " + fifo.toStdString() +
                   ": it is a pipe (FIFO), not a file, and is left as it is\n"},
    };
    for (const auto& c : cases) {
        const RunResult r = ReportPdf(work, c.out);
        EXPECT_EQ(r.exitCode, 1) << c.message;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
        EXPECT_EQ(r.errors.find("left out"), std::string::npos) << r.errors;
    }
    EXPECT_EQ(Bytes(readOnly), "an older report");
    struct stat st {};
    ASSERT_EQ(::stat(fifo.toLocal8Bit().constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(QDir(work.filePath("out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              (QStringList{"Asha.pdf", "pipe"}));
}

} // namespace

// The print settings come from a settings file as the program keeps it.
TEST(ReportPdf, ThePrintSettingsComeFromTheNamedFile) {
    QTemporaryDir work;
    const QString ini = work.filePath("Zorvath.ini");
    ASSERT_TRUE(WriteBytes(ini, "[Settings]\nOwner Name=Jyotish Kendra Varanasi\n"));
    const QString out = work.filePath("Asha.pdf");
    RunResult r = ReportPdf(work, out, Delhi1947,
                            {"--kind", "horoscope", "--first-year", "2024", "--settings", ini.toStdString()});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    for (const auto& page : PageTexts(work, out)) {
        EXPECT_TRUE(Has(page, "Jyotish Kendra Varanasi")) << page;
        EXPECT_FALSE(Has(page, "Your Name")) << page;
    }

    // What is no settings file, or one that cannot be read, is refused as
    // the windows refuse it, never waited on and never printed over with the
    // defaults. The files of /proc fail on reading for the superuser too.
    ASSERT_EQ(::mkfifo(work.filePath("pipe.ini").toUtf8().constData(), 0600), 0);
    ASSERT_TRUE(QDir(work.path()).mkdir("folder.ini"));
    // Qt's reader would look for the owner in the section within and print the default.
    ASSERT_TRUE(WriteBytes(work.filePath("hiding.ini"),
                           "[Settings]\nOwner%20Name=Ravi Astro Centre\n[Settings\\Archive]\nx=1\n"));
    const auto in = [&](const char* name) { return work.filePath(name).toStdString(); };
    const struct {
        std::string ini;
        std::string message;
    } refused[] = {
        {in("none.ini"), "no settings file " + in("none.ini")},
        {in("pipe.ini"), in("pipe.ini") + " is a FIFO (named pipe), not a file of settings"},
        {in("folder.ini"), in("folder.ini") + " is a folder, not a file of settings"},
        {in("hiding.ini"),
         "Line 3 of " + in("hiding.ini") +
             " (\"[Settings\\Archive]\") starts a section inside [Settings], which hides the print "
             "settings from the program; correct or remove that line"},
        {"/proc/self/mem", "Cannot read /proc/self/mem: Input/output error"},
        {"/proc/sys/vm/drop_caches", "Cannot read /proc/sys/vm/drop_caches: Permission denied"},
    };
    for (const auto& c : refused) {
        r = ReportPdf(work, work.filePath("none.pdf"), Delhi1947,
                      {"--kind", "horoscope", "--first-year", "2024", "--settings", c.ini});
        EXPECT_EQ(r.exitCode, 1) << c.ini;
        EXPECT_NE(r.errors.find("reportpdf: " + c.message + "\n"), std::string::npos) << r.errors;
        EXPECT_FALSE(QFile::exists(work.filePath("none.pdf")));
    }
}

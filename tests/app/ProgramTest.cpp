// The program run as a process, at its start.
#include "QtFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

struct Started {
    int exitCode = -1;
    std::string errors;
};

// The program started in folder cwd of work, with TMPDIR set to tmpdir and
// XDG_RUNTIME_DIR set to runtime or, when that is empty, unset; its home,
// settings and data in work. Stopped after seconds: a status of 124 is a
// program that started and was still running.
Started StartProgram(const QTemporaryDir& work, const QString& cwd, const std::string& tmpdir,
                     const QString& runtime, int seconds) {
    const std::string w = work.path().toStdString();
    const std::string cmd =
        "cd '" + work.filePath(cwd).toStdString() + "' && timeout " + std::to_string(seconds) + " env " +
        (runtime.isEmpty() ? std::string("-u XDG_RUNTIME_DIR")
                           : "XDG_RUNTIME_DIR='" + runtime.toStdString() + "'") +
        " TMPDIR='" + tmpdir + "' HOME='" + w + "' XDG_CONFIG_HOME='" + w + "/config' XDG_DATA_HOME='" + w +
        "/data' QT_QPA_PLATFORM=offscreen '" + TORMUNA_PROGRAM_DIR "/tormuna' 2> '" + w + "/err.txt'";
    const int status = std::system(cmd.c_str());
    Started r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    QFile err(work.filePath("err.txt"));
    if (err.open(QIODevice::ReadOnly)) r.errors = err.readAll().toStdString();
    return r;
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

// While XDG_RUNTIME_DIR is unset (cron, su, ssh without a session), Qt makes
// its runtime folder in the temporary folder as the application object is
// made: in the working folder for TMPDIR=".", in the root folder for one
// that is missing. A temporary folder that the pages would refuse stops the
// start before that, said on standard error, and nothing is made.
TEST(ProgramTest, WithoutARuntimeFolderARefusedTemporaryFolderStopsTheStart) {
    QTemporaryDir work;
    ASSERT_TRUE(QDir(work.path()).mkpath("cwd"));
    const std::string no = "tormuna: Tormuna cannot start: No temporary folder for the pages: ";
    const struct {
        std::string tmpdir;
        std::string message;
    } cases[] = {
        {".", no + "TMPDIR \".\" is not a full path"},
        {work.filePath("missing").toStdString(),
         no + "cannot write in " + work.filePath("missing").toStdString() + ": No such file or directory"},
    };
    const QStringList inRoot = tormuna::testing::RootEntries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tmpdir);
        const Started r = StartProgram(work, "cwd", c.tmpdir, QString(), 20);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.errors, c.message + "\n");
        EXPECT_EQ(Entries(work.filePath("cwd")), QStringList());
        EXPECT_EQ(Entries(work.path()), (QStringList{"cwd", "err.txt"}));
        EXPECT_EQ(tormuna::testing::RootEntriesAfter(inRoot), inRoot);
    }
}

// In a desktop session, which sets XDG_RUNTIME_DIR, the program starts
// whatever TMPDIR is; only a print to PDF is refused.
TEST(ProgramTest, WithARuntimeFolderTheProgramStartsWhateverTheTemporaryFolder) {
    QTemporaryDir work;
    ASSERT_TRUE(QDir(work.path()).mkpath("cwd"));
    ASSERT_TRUE(QDir(work.path()).mkpath("runtime"));
    ASSERT_TRUE(QFile::setPermissions(work.filePath("runtime"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const Started r = StartProgram(work, "cwd", ".", work.filePath("runtime"), 3);
    EXPECT_EQ(r.exitCode, 124) << r.errors;
}

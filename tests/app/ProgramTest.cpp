// The program run as a process, at its start.
#include "QtFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A folder for XDG_RUNTIME_DIR as a desktop session makes it: the user's own, mode 0700.
void MakeRuntimeFolder(const QTemporaryDir& work, const QString& name) {
    ASSERT_TRUE(QDir(work.path()).mkpath(name));
    ASSERT_TRUE(
        QFile::setPermissions(work.filePath(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

} // namespace

// Where XDG_RUNTIME_DIR is unset (cron, su, ssh without a session) or names
// a folder Qt does not take (another user's after su, one open to others),
// Qt makes its runtime folder in the temporary folder as the application
// object is made: in the working folder for TMPDIR=".", in the root folder
// for one that is missing, or whose text, cleaned as Qt cleans it, names a
// folder that is missing. A temporary folder that the pages would refuse
// stops the start before that, said on standard error with what the folder
// is for, and nothing is made.
TEST(ProgramTest, WithoutARuntimeFolderARefusedTemporaryFolderStopsTheStart) {
    QTemporaryDir work;
    ASSERT_TRUE(QDir(work.path()).mkpath("cwd"));
    ASSERT_TRUE(QDir(work.path()).mkpath("f/deep/dir"));
    ASSERT_TRUE(QDir(work.path()).mkpath("f/deep/sub"));
    ASSERT_TRUE(QFile::link(work.filePath("f/deep/dir"), work.filePath("f/L")));
    ASSERT_TRUE(QDir(work.path()).mkpath("f/open"));
    MakeRuntimeFolder(work, "f/others");
    // The superuser gives a folder away; anyone else finds one of another's at the root.
    QString others = "/";
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(work.filePath("f/others").toUtf8().constData(), 65534, 65534), 0);
        others = work.filePath("f/others");
    }
    const QString open = work.filePath("f/open");
    ASSERT_EQ(::chmod(open.toUtf8().constData(), 0755), 0);
    const std::string no = "tormuna: Tormuna cannot start: No temporary folder for Qt's runtime folder (";
    const std::string pages = ") and the pages to be printed: ";
    const std::string missing = work.filePath("missing").toStdString();
    const std::string linked = work.filePath("f/L/../sub").toStdString();
    const struct {
        QString runtime;
        std::string tmpdir;
        std::string message;
    } cases[] = {
        {QString(), ".", no + "XDG_RUNTIME_DIR is unset" + pages + "TMPDIR \".\" is not a full path"},
        {QString(), missing,
         no + "XDG_RUNTIME_DIR is unset" + pages + "cannot write in " + missing +
             ": No such file or directory"},
        {QString(), linked,
         no + "XDG_RUNTIME_DIR is unset" + pages + "cannot write in " + work.filePath("f/sub").toStdString() +
             ": No such file or directory"},
        {others, ".",
         no + "XDG_RUNTIME_DIR " + others.toStdString() + " belongs to another user" + pages +
             "TMPDIR \".\" is not a full path"},
        {open, missing,
         no + "XDG_RUNTIME_DIR " + open.toStdString() + " has mode 0755, not 0700" + pages +
             "cannot write in " + missing + ": No such file or directory"},
        {"runtime", work.filePath("f/deep/sub").toStdString(),
         "tormuna: Tormuna cannot start: XDG_RUNTIME_DIR \"runtime\" is not a full path"},
    };
    const QStringList inRoot = tormuna::testing::RootEntries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runtime.toStdString() + " " + c.tmpdir);
        const Started r = StartProgram(work, "cwd", c.tmpdir, c.runtime, 20);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.errors, c.message + "\n");
        EXPECT_EQ(Entries(work.filePath("cwd")), QStringList());
        EXPECT_EQ(Entries(work.path()), (QStringList{"cwd", "err.txt", "f"}));
        EXPECT_EQ(Entries(work.filePath("f/deep/sub")), QStringList());
        EXPECT_EQ(tormuna::testing::RootEntriesAfter(inRoot), inRoot);
    }
}

// With a runtime folder Qt takes, as a desktop session sets it, the program
// starts whatever TMPDIR is; only a print to PDF is refused. Where Qt does
// not take it, a temporary folder that passes the check takes Qt's.
TEST(ProgramTest, WithARuntimeFolderOrAGoodTemporaryFolderTheProgramStarts) {
    QTemporaryDir work;
    ASSERT_TRUE(QDir(work.path()).mkpath("cwd"));
    ASSERT_TRUE(QDir(work.path()).mkpath("tmp"));
    MakeRuntimeFolder(work, "runtime");
    ASSERT_TRUE(QDir(work.path()).mkpath("open"));
    ASSERT_EQ(::chmod(work.filePath("open").toUtf8().constData(), 0755), 0);
    const struct {
        QString runtime;
        std::string tmpdir;
    } cases[] = {
        {work.filePath("runtime"), "."},
        {work.filePath("open"), work.filePath("tmp").toStdString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runtime.toStdString() + " " + c.tmpdir);
        const Started r = StartProgram(work, "cwd", c.tmpdir, c.runtime, 3);
        EXPECT_EQ(r.exitCode, 124) << r.errors;
        EXPECT_EQ(Entries(work.filePath("cwd")), QStringList());
    }
}

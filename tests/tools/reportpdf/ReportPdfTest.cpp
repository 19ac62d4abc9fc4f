// Runs the reportpdf program and looks at the file it leaves.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

struct RunResult {
    int exitCode = -1;
    std::string errors;
};

// The user's data folder is a temporary one, so the test leaves the home folder alone.
RunResult ReportPdf(const QTemporaryDir& work, const QString& out) {
    {
        QFile line(work.filePath("line.txt"));
        EXPECT_TRUE(line.open(QIODevice::WriteOnly));
        line.write("15 08 1947 00 00 00 28N37 77E13 82E30 0 1 0\n");
    }
    const std::string cmd = "XDG_DATA_HOME='" + work.filePath("user").toStdString() +
                            "' '" REPORTPDF_PATH "' --name Asha --kind horoscope --first-year 2024 --out '" +
                            out.toStdString() + "' < '" + work.filePath("line.txt").toStdString() + "' 2> '" +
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

TEST(ReportPdf, ReplacesTheFileWithACompletePdfAndLeavesNothingElse) {
    QTemporaryDir work;
    ASSERT_TRUE(QDir(work.path()).mkdir("out"));
    const QString out = work.filePath("out/Asha.pdf");
    {
        QFile old(out);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older report");
    }
    const RunResult r = ReportPdf(work, out);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const QByteArray pdf = Bytes(out);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(QDir(work.filePath("out")).entryList(QDir::Files | QDir::Hidden), QStringList{"Asha.pdf"});
}

TEST(ReportPdf, AFileThatCannotBeWrittenIsReportedWithItsCause) {
    QTemporaryDir work;
    const QString out = work.filePath("missing/Asha.pdf");
    const RunResult r = ReportPdf(work, out);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("cannot write " + out.toStdString() + ": "), std::string::npos) << r.errors;
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_FALSE(QDir(work.filePath("missing")).exists());
}

} // namespace

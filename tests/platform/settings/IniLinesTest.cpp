#include "platform/settings/IniLines.h"
#include "QtFiles.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace tormuna;

namespace {
// The keys the scanner finds in a file, with their sections, as the reader
// names them.
QStringList ScannedKeys(std::string_view data) {
    QStringList keys;
    QString prefix;
    IniLine line;
    for (std::size_t pos = IniDataStart(data); NextIniLine(data, pos, line);) {
        const std::string_view text = data.substr(line.Start, line.End - line.Start);
        if (text.starts_with('['))
            prefix = SectionPrefix(text);
        else if (line.Equals != std::string_view::npos)
            keys << prefix + IniName(IniTrimmed(data.substr(line.Start, line.Equals - line.Start)));
    }
    keys.removeDuplicates();
    keys.sort();
    return keys;
}
} // namespace

// The scanner finds the keys Qt's reader finds, where lines run on, end
// early or are no lines at all; a Qt whose reader differs fails here.
TEST(IniLinesTest, TheScannerFindsTheKeysQtsReaderFinds) {
    const char* const files[] = {
        "[Settings]\nOwner%20Name=Asha\nBorder=1\n",
        "\xEF\xBB\xBF[Settings]\r\nA=1\r\nB=2\r\n",
        "[general]\nTop=1\n[%General]\nKey=2\n[Sec%U0939]\nHindi=3\n",
        "[A]\nLong=\"first\nsecond=not a key\"\nNext=1\n",
        "[A]\nCont=one\\\ntwo=still the value\nAfter=1\n",
        "[A]\n; Comment=no key\nKey=1 ; Tail=no key\n;x\n  Indented = 2\n",
        "[A\\B]\nK=1\n[A/C]\nL=2\nSub\\Key=3\n",
        "[ Spaced ]\nK = v\nNoEquals\n=empty name\n[Unclosed\nM=4\n",
        "[S]\nQ=\"open quote\nR=5\n",
        // A backslash takes one line end with it, CR LF whole, and not the
        // blank line after.
        "[A]\r\nCont=one\\\r\ntwo=still the value\r\nAfter=1\r\n",
        "[A]\nDir=C:\\Charts\\\n\nNext=1\n",
        // A ";" inside quotes neither ends the line nor starts a comment.
        "[A]\nLong=\"first;\nsecond=not a key\"\nNext=1\n",
    };
    for (const char* text : files) {
        SCOPED_TRACE(text);
        QTemporaryDir dir;
        const QString path = dir.filePath("t.ini");
        ASSERT_TRUE(tormuna::testing::WriteBytes(path, text));
        QSettings reader(path, QSettings::IniFormat);
        QStringList read = reader.allKeys();
        read.sort();
        EXPECT_EQ(ScannedKeys(text).join(" | ").toStdString(), read.join(" | ").toStdString());
    }
}

// A key is written as Qt's writer writes it, and read back as it was given.
TEST(IniLinesTest, KeysAreWrittenAsQtsWriterWritesThem) {
    const char* const names[] = {"Owner Name",
                                 "Footer_Top-1.5",
                                 "Archive/Old",
                                 "caf\xC3\xA9",
                                 "\xE0\xA4\xA8\xE0\xA4\xBE\xE0\xA4\xAE",
                                 "50% \"quoted\"\t=;"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        const QString path = dir.filePath("t.ini");
        {
            QSettings writer(path, QSettings::IniFormat);
            writer.setValue("S/" + QString::fromUtf8(name), 1);
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), "[S]\n" + IniKeyText(name) + "=1\n");
        EXPECT_EQ(IniName(IniKeyText(name)).toStdString(), name);
    }
}

// A key is looked up by the name Qt's store gives it.
TEST(IniLinesTest, KeysAreLookedUpByTheNamesQtGivesThem) {
    for (const char* name : {"Settings/Owner Name", "/Settings/Owner Name", "//Settings//Owner Name/",
                             "Settings/", "/", "//", "", "a\\b", "/ a / "}) {
        QSettings probe(QString(), QSettings::IniFormat);
        probe.beginGroup(name);
        EXPECT_EQ(IniLookupName(name).toStdString(), probe.group().toStdString()) << name;
    }
}

#include "output/SettingsStore.h"
#include "EnvironmentVariable.h"
#include "FullDisk.h"
#include "QtFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tormuna;
using tormuna::testing::WriteBytes;

namespace {
struct StoreFixture {
    QTemporaryDir dir;
    QString path = dir.filePath("Zorvath.ini");
    std::filesystem::path file = path.toStdString();
    QSettings store{path, QSettings::IniFormat};
};

QByteArray FileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(SettingsStoreTest, LeadingNumberReadsLikeTheOldConversion) {
    struct {
        const char* text;
        double want;
    } cases[] = {{"0.7", 0.7},  {" 1 . 5 ", 1.5}, {"2in", 2}, {"abc", 0}, {"", 0},  {"-0.5", -0.5},
                 {".25", 0.25}, {"1e1", 10},      {"1e", 1},  {"+3", 3},  {"-", 0}, {"10.21x", 10.21}};
    for (auto c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.want) << c.text;
}

TEST(SettingsStoreTest, InchesBecomeTwipsWithHalvesToEven) {
    struct {
        const char* inches;
        int twips;
    } cases[] = {{"0.7", 1008}, {"1", 1440}, {"0.75", 1080}, {"0.003125", 4}, {"0.009375", 14}, {"none", 0}};
    for (auto c : cases)
        EXPECT_EQ(InchesToTwips(c.inches), c.twips) << c.inches;
    EXPECT_THROW(InchesToTwips("23"), ArithmeticError);
    EXPECT_EQ(InchesText(1008 / 1440.0), "0.7");
    EXPECT_EQ(InchesText(1), "1");
}

TEST(SettingsStoreTest, AnEmptyStoreGivesTheDefaults) {
    StoreFixture f;
    ReportSession s;
    ReadPrintSettings(s, f.store, "/opt/tormuna");
    EXPECT_EQ(s.Settings.LeftMargin, 1440);
    EXPECT_EQ(s.Settings.TopMargin, 1008);
    EXPECT_TRUE(s.TrueRahu);
    EXPECT_TRUE(s.Settings.BorderOn);
    EXPECT_EQ(s.Settings.BorderFile, "/opt/tormuna/Images/ZV.wmf");
    EXPECT_EQ(s.Settings.FooterTop, 10.5);
    EXPECT_EQ(s.Settings.FooterLines(1), DefaultOwnerName);
}

TEST(SettingsStoreTest, StoredTextsRoundTripWithTheirConversions) {
    StoreFixture f;
    StoredSettings v{"1.02",     "0.72", false, false, "/b.wmf", "म शर्मा Jyotish Kendra",
                     "Street 1", "555",  "10.6"};
    SavePrintSettings(f.file, v);
    QSettings fresh(f.path, QSettings::IniFormat);
    EXPECT_EQ(fresh.value("Settings/Top Margin").toString(), "0.72");
    EXPECT_EQ(fresh.value("Settings/Border").toString(), "0");

    ReportSession s;
    ReadPrintSettings(s, fresh, "/x");
    EXPECT_EQ(s.Settings.LeftMargin, 1469);
    EXPECT_EQ(s.Settings.TopMargin, 1037);
    EXPECT_FALSE(s.TrueRahu);
    EXPECT_FALSE(s.Settings.BorderOn);
    EXPECT_EQ(s.Settings.BorderFile, "/b.wmf");
    EXPECT_EQ(s.Settings.FooterLines(2), "Street 1");
    EXPECT_EQ(s.Settings.FooterLines(1), "म शर्मा Jyotish Kendra");
    EXPECT_EQ(s.Settings.FooterLines(3), "555");
    EXPECT_EQ(s.Settings.FooterTop, 10.6);
}

TEST(SettingsStoreTest, OddStoredValuesReadAsTheirNumbers) {
    StoreFixture f;
    f.store.setValue("Settings/True Rahu", "2");
    f.store.setValue("Settings/Border", "1.0");
    f.store.setValue("Settings/Left Margin", "1.02 wide");
    f.store.setValue("Settings/Top Margin", "0.72in");
    f.store.setValue("Settings/Footer Top Margin", "10.6 inches");
    ReportSession s;
    ReadPrintSettings(s, f.store, "/x");
    EXPECT_FALSE(s.TrueRahu);
    EXPECT_TRUE(s.Settings.BorderOn);
    EXPECT_EQ(s.Settings.LeftMargin, 1469);
    EXPECT_EQ(s.Settings.TopMargin, 1037);
    EXPECT_EQ(s.Settings.FooterTop, 10.6);
}

// Values the settings window would have refused fall back to the defaults.
TEST(SettingsStoreTest, MarginsAndFooterTopOutsideTheirRangesKeepTheDefaults) {
    struct {
        const char* left;
        const char* top;
        const char* footer;
    } cases[] = {{"2.01", "-0.1", "9.99"}, {"40", "23", "11.6"},  {"1e3", "-1e3", ""},
                 {"-0.5", "3", "abc"},     {"wide", "0", "11.5"}, {"1.03", "0.73", "10.44"},
                 {"0.98", "0.67", "10.71"}};
    for (auto c : cases) {
        StoreFixture f;
        f.store.setValue("Settings/Left Margin", c.left);
        f.store.setValue("Settings/Top Margin", c.top);
        f.store.setValue("Settings/Footer Top Margin", c.footer);
        ReportSession s;
        ReadPrintSettings(s, f.store, "/x");
        EXPECT_EQ(s.Settings.LeftMargin, 1440) << c.left;
        EXPECT_EQ(s.Settings.TopMargin, 1008) << c.top;
        EXPECT_EQ(s.Settings.FooterTop, 10.5) << c.footer;
    }
    // The ends of the ranges are values the window accepts.
    const PrintLimits l = PrintLimitsFor(kPageHeightTwips);
    for (bool low : {true, false}) {
        StoreFixture f;
        f.store.setValue("Settings/Left Margin",
                         QString::fromStdString(InchesText(low ? l.LeftMin : l.LeftMax)));
        f.store.setValue("Settings/Top Margin",
                         QString::fromStdString(InchesText(low ? l.TopMin : l.TopMax)));
        f.store.setValue("Settings/Footer Top Margin",
                         QString::fromStdString(InchesText(low ? l.FooterTopMin : l.FooterTopMax)));
        ReportSession s;
        ReadPrintSettings(s, f.store, "/x");
        EXPECT_EQ(s.Settings.LeftMargin, std::nearbyint((low ? l.LeftMin : l.LeftMax) * 1440));
        EXPECT_EQ(s.Settings.TopMargin, std::nearbyint((low ? l.TopMin : l.TopMax) * 1440));
        EXPECT_EQ(s.Settings.FooterTop, low ? l.FooterTopMin : l.FooterTopMax);
    }
}

// The footer keeps its lines on the paper, and the defaults lie inside every range.
TEST(SettingsStoreTest, PrintLimitsFollowThePaper) {
    const PrintLimits a4 = PrintLimitsFor(16838);
    const PrintLimits letter = PrintLimitsFor(15840);
    const PrintLimits a3 = PrintLimitsFor(23811);
    for (const PrintLimits& l : {a4, letter, a3}) {
        EXPECT_LE(l.LeftMin, 1);
        EXPECT_GE(l.LeftMax, 1);
        EXPECT_LE(l.TopMin, 0.7);
        EXPECT_GE(l.TopMax, 0.7);
        EXPECT_LE(l.FooterTopMin, l.FooterTopMax);
    }
    EXPECT_GE(a4.FooterTopMax, 10.5);
    // On Letter paper the owner lines of a footer at 10.5 inches would end off the sheet.
    EXPECT_LT(letter.FooterTopMax, 10.5);
    EXPECT_LT(letter.FooterTopMax, a4.FooterTopMax);
    // A taller sheet leaves the footer where the preview can still show it.
    EXPECT_EQ(a3.FooterTopMax, PrintLimitsFor(kPageHeightTwips).FooterTopMax);
}

// A settings file written by hand: commas need no quotes.
TEST(SettingsStoreTest, HandWrittenValuesWithCommasReadAsWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Zorvath.ini");
    ASSERT_TRUE(WriteBytes(path, "[Settings]\n"
                                 "Owner Name=Sharma, Ravi\n"
                                 "Owner Address = 12,  Main Road , Delhi\n"
                                 "Owner%20Phones=\"555, 556\"\n"
                                 "Footer Top Margin=10,6\n"
                                 "[Other]\n"
                                 "Owner Name=not this\n"));
    QSettings store(path, QSettings::IniFormat);
    ReportSession s;
    ReadPrintSettings(s, store, "/x");
    EXPECT_EQ(s.Settings.FooterLines(1), "Sharma, Ravi");
    EXPECT_EQ(s.Settings.FooterLines(2), "12,  Main Road , Delhi");
    EXPECT_EQ(s.Settings.FooterLines(3), "555, 556");
    // A comma is no decimal point: the number is 10, below the range, so the default holds.
    EXPECT_EQ(s.Settings.FooterTop, 10.5);
    EXPECT_EQ(StoredText(store, "Other/Owner Name"), "not this");
    EXPECT_EQ(StoredText(store, "Other/Missing", "fallback"), "fallback");
}

// Whatever the user types comes back unchanged, however the INI format
// would otherwise read it, and is written as the store's own INI writer
// writes it.
TEST(SettingsStoreTest, SavedTextsReadBackExactlyAsTyped) {
    using namespace std::string_literals;
    const std::string texts[] = {"Sharma, Ravi",
                                 "  blanks around  ",
                                 "say \"hi\"",
                                 "C:\\Border\\ZV.wmf\\",
                                 "@Variant(x)",
                                 "@String(x)",
                                 "a;b=c #d",
                                 "",
                                 "राम नगर",
                                 "tab\there\x01"
                                 "Ab",
                                 "nul\0"
                                 "1b"s,
                                 "\x1f"
                                 "f\x7f",
                                 "%20 stays",
                                 "ends in a blank ",
                                 "a=b"};
    for (const std::string& text : texts) {
        StoreFixture f;
        SavePrintSettings(f.file, {"1.02", "0.72", true, true, text, text, text, text, "11"});
        QSettings fresh(f.dir.filePath("Zorvath.ini"), QSettings::IniFormat);
        ReportSession s;
        ReadPrintSettings(s, fresh, "/x");
        EXPECT_EQ(s.Settings.BorderFile, text);
        EXPECT_EQ(s.Settings.FooterLines(1), text);
        EXPECT_EQ(s.Settings.FooterLines(3), text);
        EXPECT_EQ(s.Settings.LeftMargin, 1469);

        const QString qt = f.dir.filePath("qt.ini");
        {
            QSettings writer(qt, QSettings::IniFormat);
            for (const char* key : {"Border File", "Owner Name", "Owner Address", "Owner Phones"})
                writer.setValue(QString("Settings/") + key, QString::fromStdString(text));
        }
        QList<QByteArray> ours = FileText(f.path).split('\n'), theirs = FileText(qt).split('\n');
        for (const QByteArray& line : theirs)
            EXPECT_TRUE(ours.contains(line)) << line.toStdString();
    }
}

// The nine keys replace their old values; other sections and keys keep theirs.
TEST(SettingsStoreTest, SavingKeepsTheOtherKeysOfTheFile) {
    StoreFixture f;
    ASSERT_TRUE(WriteBytes(
        f.path, "; a comment\n[Other]\nOwner%20Name=other\n\n[Settings]\nLeft Margin=1.5\nExtra=kept too\n"
                "Owner%20Name=\"Old, Name\"\n\n[Last]\nKey=last\n"));
    SavePrintSettings(f.file, {"1.02", "0.72", false, true, "/b.wmf", "New", "Addr", "555", "11"});
    const std::string text = FileText(f.path).toStdString();
    EXPECT_EQ(text.find("Old, Name"), std::string::npos) << text;
    EXPECT_EQ(text.find("1.5"), std::string::npos) << text;
    // The keys keep the names that existing files use.
    EXPECT_NE(text.find("\nOwner%20Name=New\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nFooter%20Top%20Margin=11\n"), std::string::npos) << text;

    QSettings fresh(f.path, QSettings::IniFormat);
    EXPECT_EQ(fresh.value("Other/Owner Name").toString(), "other");
    EXPECT_EQ(fresh.value("Settings/Extra").toString(), "kept too");
    EXPECT_EQ(fresh.value("Last/Key").toString(), "last");
    ReportSession s;
    ReadPrintSettings(s, fresh, "/x");
    EXPECT_EQ(s.Settings.LeftMargin, 1469);
    EXPECT_EQ(s.Settings.FooterLines(1), "New");
    EXPECT_FALSE(s.TrueRahu);
    // The store that read the file before reads the new values too.
    f.store.sync();
    EXPECT_EQ(f.store.value("Settings/Owner Name").toString(), "New");
}

namespace {
const StoredSettings kSaved{"1.02", "0.72", false, true, "/b.wmf", "Asha", "Addr", "555", "10.6"};

// The lines of kSaved as the save writes them, in their order, but for the
// keys already in the file, whose own lines are written where they stand.
std::string SavedLines(std::initializer_list<std::string_view> there = {}, const std::string& eol = "\n") {
    const std::pair<std::string_view, std::string_view> lines[] = {
        {"Left Margin", "Left%20Margin=1.02"},
        {"Top Margin", "Top%20Margin=0.72"},
        {"True Rahu", "True%20Rahu=0"},
        {"Border", "Border=1"},
        {"Border File", "Border%20File=/b.wmf"},
        {"Owner Name", "Owner%20Name=Asha"},
        {"Owner Address", "Owner%20Address=Addr"},
        {"Owner Phones", "Owner%20Phones=555"},
        {"Footer Top Margin", "Footer%20Top%20Margin=10.6"}};
    std::string text;
    for (const auto& [key, line] : lines)
        if (std::find(there.begin(), there.end(), key) == there.end()) text += std::string(line) + eol;
    return text;
}
} // namespace

// Other programs' lines come out byte for byte, in their order and with their
// own line ends, however the INI reader takes them; only the lines of the
// nine keys are written anew, and the nine read back as saved.
TEST(SettingsStoreTest, OtherProgramsLinesComeOutByteForByte) {
    using namespace std::string_literals;
    struct {
        std::string old, saved;
    } cases[] = {
        {"[Paths]\nExport=C:\\Users\\Ram\\Charts\\\nRecent=C:\\Users\\Ram\\a.ZVB\nLast=D:\\data\\new\\table."
         "ZVB\n"
         "[Settings]\nOwner%20Name=Old\n",
         "[Paths]\nExport=C:\\Users\\Ram\\Charts\\\nRecent=C:\\Users\\Ram\\a.ZVB\nLast=D:\\data\\new\\table."
         "ZVB\n"
         "[Settings]\nOwner%20Name=Asha\n" +
             SavedLines({"Owner Name"})},
        {"[Other]\npath=C:\\dir\\\nnext=1\n[Settings]\n",
         "[Other]\npath=C:\\dir\\\nnext=1\n[Settings]\n" + SavedLines()},
        {"[Other]\nName=\xff\xfeRam\xc3\n[Settings]\nBorder=0\n",
         "[Other]\nName=\xff\xfeRam\xc3\n[Settings]\nBorder=1\n" + SavedLines({"Border"})},
        {"[Other]\nData=a\0b\n"s, "[Other]\nData=a\0b\n\n[Settings]\n"s + SavedLines()},
        {"[Other]\n@Variant(\\0\\0\\0\\x7f)=1\n[Settings]\nNote=@ByteArray(a,b)\n",
         "[Other]\n@Variant(\\0\\0\\0\\x7f)=1\n[Settings]\nNote=@ByteArray(a,b)\n" + SavedLines()},
        {"[Other]\r\nA=1\r\n[Settings]\r\nTop%20Margin=9\r\nB=2",
         "[Other]\r\nA=1\r\n[Settings]\r\nTop%20Margin=0.72\r\n" + SavedLines({"Top Margin"}, "\r\n") +
             "B=2"},
        {"[Settings]\nOwner%20Name=One\nOther=x\n  Owner Name = Two ; note\n[Next]\nA=1\n",
         "[Settings]\nOwner%20Name=Asha\nOther=x\n  Owner Name=Asha\n" + SavedLines({"Owner Name"}) +
             "[Next]\nA=1\n"},
        {"Settings\\Owner%20Name=Old\n[Other]\nA=1",
         "Settings\\Owner%20Name=Asha\n[Other]\nA=1\n\n[Settings]\n" + SavedLines()},
        {"[settings]\nBorder=0\n", "[settings]\nBorder=0\n\n[Settings]\n" + SavedLines()},
        {"[Other]\nNote=abc\\", "[Other]\nNote=abc\\\n\n[Settings]\n" + SavedLines()},
        {"[Settings]\nNote=C:\\", "[Settings]\nNote=C:\\\n\n" + SavedLines()},
        {"\xEF\xBB\xBF; note\n[Settings] ; mine\nLeft%20Margin=1 ; old\n;tail\n",
         "\xEF\xBB\xBF; note\n[Settings] ; mine\nLeft%20Margin=1.02\n" + SavedLines({"Left Margin"}) +
             ";tail\n"},
        {"", "[Settings]\n" + SavedLines()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.old);
        StoreFixture f;
        ASSERT_TRUE(WriteBytes(f.path, QByteArray::fromStdString(c.old)));
        SavePrintSettings(f.file, kSaved);
        EXPECT_EQ(FileText(f.path).toStdString(), c.saved);

        QSettings fresh(f.path, QSettings::IniFormat);
        ReportSession s;
        ReadPrintSettings(s, fresh, "/x");
        EXPECT_EQ(s.Settings.LeftMargin, 1469) << c.old;
        EXPECT_EQ(s.Settings.TopMargin, 1037) << c.old;
        EXPECT_FALSE(s.TrueRahu) << c.old;
        EXPECT_TRUE(s.Settings.BorderOn) << c.old;
        EXPECT_EQ(s.Settings.BorderFile, "/b.wmf") << c.old;
        EXPECT_EQ(s.Settings.FooterLines(1), "Asha") << c.old;
        EXPECT_EQ(s.Settings.FooterLines(2), "Addr") << c.old;
        EXPECT_EQ(s.Settings.FooterLines(3), "555") << c.old;
        EXPECT_EQ(s.Settings.FooterTop, 10.6) << c.old;
    }
}

// Lines edited by hand neither swallow the saved values nor get a second
// [Settings] section; the values of other keys stay as they were read.
TEST(SettingsStoreTest, HandEditedLinesNeitherSwallowNorDoubleTheSettings) {
    struct {
        const char* old;
        int headers; // "[Settings]" lines after the save
    } files[] = {
        // The header is read as part of the note: the settings get a section of their own.
        {"[Other]\nNote=ends in a backslash\\\n[Settings]\nLeft%20Margin=1\n", 2},
        {"\xEF\xBB\xBF[Settings]\nLeft%20Margin=1\n[Other]\nNote=kept\n", 1},
        {"[Settings] ; my note\nLeft%20Margin=1\n[Other]\nNote=kept\n", 1},
        {"[Settings]\nOwner%20Name=\"Sharma, Ravi\"\nLeft%20Margin=1\n[Other]\nNote=\"quoted, kept\"\n", 1},
        {"[Settings]\nOwner%20Name=Smith, John ; old comment\n[Other]\nNote=a ; b\n", 1},
        {"[Other]\nNote=\\\n", 1},
    };
    for (const auto& [old, headers] : files) {
        StoreFixture f;
        ASSERT_TRUE(WriteBytes(f.path, old));
        std::map<QString, QVariant> before;
        {
            ASSERT_TRUE(WriteBytes(f.path + ".copy", old));
            QSettings copy(f.path + ".copy", QSettings::IniFormat);
            for (const QString& key : copy.allKeys())
                if (!key.startsWith("Settings/")) before[key] = copy.value(key);
        }
        SavePrintSettings(f.file,
                          {"1.02", "0.72", false, true, "/b.wmf", "Asha, Delhi", "Addr", "555", "10.6"});
        const QByteArray text = FileText(f.path);
        EXPECT_EQ(text.count("[Settings]"), headers) << old << "\n" << text.toStdString();
        QSettings fresh(f.path, QSettings::IniFormat);
        ReportSession s;
        ReadPrintSettings(s, fresh, "/x");
        EXPECT_EQ(s.Settings.LeftMargin, 1469) << old << "\n" << text.toStdString();
        EXPECT_EQ(s.Settings.TopMargin, 1037) << old;
        EXPECT_FALSE(s.TrueRahu) << old;
        EXPECT_EQ(s.Settings.FooterLines(1), "Asha, Delhi") << old;
        EXPECT_EQ(s.Settings.FooterTop, 10.6) << old;
        for (const auto& [key, value] : before)
            EXPECT_TRUE(fresh.value(key) == value)
                << old << key.toStdString() << ": " << fresh.value(key).toString().toStdString();
    }
}

// How the reader takes lines written by hand, with a comma in a value.
TEST(SettingsStoreTest, HandWrittenListsReadAsTheirLines) {
    struct {
        const char* file;
        const char* owner;
    } cases[] = {
        {"[Settings]\nOwner%20Name=Smith, John ; old comment\n", "Smith, John"},
        {"\xEF\xBB\xBF[Settings]\nOwner%20Name=Smith, John\n", "Smith, John"},
        {"[Settings] ; note\nOwner%20Name=Smith,  John\n", "Smith,  John"},
        {"[Settings]\nOwner%20Name=Old, One\nOwner%20Name=New, Two\n", "New, Two"},
    };
    for (const auto& c : cases) {
        StoreFixture f;
        ASSERT_TRUE(WriteBytes(f.path, c.file));
        QSettings store(f.path, QSettings::IniFormat);
        EXPECT_EQ(StoredText(store, "Settings/Owner Name").toStdString(), c.owner) << c.file;
    }
}

// A line that cannot stay as it is while the settings read back as saved is
// named, as is a value that would not read back, and the file stays as it was.
TEST(SettingsStoreTest, ALineThatCannotBeKeptIsNamedAndTheFileKept) {
    struct {
        const char* old;
        const char* why;
        const char* owner = "Asha";
    } cases[] = {
        {"[Other]\nNote=\"an open quote\n[Settings]\nLeft%20Margin=1\n",
         "line 2 of {} (\"Note=\"an open quote\") opens a quote that the file never closes, so nothing can "
         "follow it; correct or remove that line and save again"},
        {"[Settings]\nOwner%20Name=C:\\dir\\\nnext=1\n",
         "line 3 of {} (\"next=1\") is read as part of \"Owner Name\" on line 2, which the save writes anew; "
         "correct or remove those lines and save again"},
        {"[Settings]\r\nOwner%20Name=\"Ravi\r\n\r\nKumar\"\r\nBorder=1\r\n",
         "line 4 of {} (\"Kumar\"\") is read as part of \"Owner Name\" on line 2, which the save writes "
         "anew; "
         "correct or remove those lines and save again"},
        // The reader looks for the keys in the section within it, which
        // sorts before them, and never finds them.
        {"[Settings]\nBorder=0\n[Settings\\Archive]\nBorder=1\n",
         "Line 3 of {} (\"[Settings\\Archive]\") starts a section inside [Settings], which hides the print "
         "settings from the program; correct or remove that line and save again"},
        {"[Settings]\nOwner%20Name=Old\n[Settings/]\nOwner%20Name=Slash\n",
         "Line 3 of {} (\"[Settings/]\") starts a section inside [Settings], which hides the print settings "
         "from the program; correct or remove that line and save again"},
        // Not UTF-8, as an older program wrote a name: the reader makes
        // another text of it.
        {"[Settings]\nOwner%20Name=Old\n",
         "\"Settings/Owner Name\" would not read back from {} as it was saved", "Andr\xE9"},
    };
    for (const auto& c : cases) {
        StoreFixture f;
        ASSERT_TRUE(WriteBytes(f.path, c.old));
        std::string why = c.why;
        why.replace(why.find("{}"), 2, f.file.string());
        try {
            SavePrintSettings(f.file, {"1.02", "0.72", true, true, "/b.wmf", c.owner, "Addr", "555", "10.6"});
            ADD_FAILURE() << "the save did not fail: " << c.old;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "The settings could not be saved: " + why);
        }
        EXPECT_EQ(FileText(f.path), c.old);
        EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Zorvath.ini"});
    }
}

TEST(SettingsStoreTest, OnAFullDiskTheSettingsFileStaysAsItWasAndTheErrorSaysWhy) {
    QTemporaryDir dir;
    tormuna::testing::FullDisk disk(dir.filePath("disk").toStdString());
    if (!disk.Mounted()) GTEST_SKIP() << "no small file system could be mounted (needs the superuser)";
    const QString path = dir.filePath("disk/Zorvath.ini");
    const std::filesystem::path settings = path.toStdString();
    SavePrintSettings(settings, {"1.02", "0.72", false, true, "/b.wmf", "Asha", "Addr", "555", "11"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ASSERT_TRUE(disk.Fill());

    try {
        SavePrintSettings(settings, {"1", "0.7", true, true, "/c.wmf", "Ravi Kumar", "Addr", "555", "10.5"});
        ADD_FAILURE() << "the save did not fail";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), ("The settings could not be saved: Cannot write " + path.toStdString() +
                                ": No space left on device")
                                   .c_str());
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QDir(dir.filePath("disk")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"filler", "Zorvath.ini"}));
}

// A save killed half-way leaves nothing that outlives the next save: nothing
// in the temporary folder, and its new file beside the settings is cleared.
TEST(SettingsStoreTest, WhatAKilledSaveLeftIsClearedByTheNext) {
    StoreFixture f;
    QTemporaryDir temp;
    tormuna::testing::EnvironmentVariable tmpdir("TMPDIR", temp.path().toStdString());
    std::string old = "[Foreign]\n";
    for (int i = 0; i < 2000; ++i)
        old += "Chart" + std::to_string(i) + "=C:\\Charts\\" + std::to_string(i) + ".ZVB\n";
    ASSERT_TRUE(WriteBytes(f.path, QByteArray::fromStdString(old + "[Settings]\nOwner%20Name=Old\n")));
    for (int kill = 0; kill < 6; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                for (;;)
                    SavePrintSettings(f.file,
                                      {"1", "0.7", true, true, "/a.wmf", "Ravi", "Addr", "555", "10.5"});
            } catch (...) {
            }
            ::_exit(1);
        }
        ::usleep(static_cast<useconds_t>(15000 + 4000 * kill));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself";
    }
    SavePrintSettings(f.file, kSaved);
    const auto all = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
    EXPECT_EQ(QDir(f.dir.path()).entryList(all).join(" ").toStdString(), "Zorvath.ini");
    EXPECT_EQ(QDir(temp.path()).entryList(all).join(" ").toStdString(), "");
    EXPECT_TRUE(FileText(f.path).startsWith(QByteArray::fromStdString(old)));
    QSettings fresh(f.path, QSettings::IniFormat);
    ReportSession s;
    ReadPrintSettings(s, fresh, "/x");
    EXPECT_EQ(s.Settings.FooterLines(1), "Asha");
}

// Locks that killed writers left beside the file: the lock itself and the
// one Qt's writers hold while they remove a stale lock. Each is taken over
// and cleared by the next save; a lock of a live process stays.
TEST(SettingsStoreTest, LocksLeftByKilledWritersAreClearedAndLiveOnesKept) {
    enum Kind { None, Ended, Empty, Live };
    struct Case {
        Kind lock, remover;
    };
    const Case cases[] = {{Ended, Empty}, {None, Ended},  {None, Empty},
                          {Empty, Ended}, {Ended, Ended}, {None, Live}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lock " << c.lock << ", remover " << c.remover);
        StoreFixture f;
        std::vector<std::unique_ptr<QLockFile>> held;
        auto leave = [&](const QString& name, Kind kind) {
            if (kind == Ended) {
                const pid_t child = ::fork();
                if (child == 0) {
                    QLockFile lock(name);
                    ::_exit(lock.tryLock(0) ? 0 : 1); // killed, as it were: the lock stays
                }
                int status = 1;
                ::waitpid(child, &status, 0);
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            } else if (kind == Empty) {
                ASSERT_TRUE(WriteBytes(name, ""));
                std::filesystem::last_write_time(name.toStdString(),
                                                 std::filesystem::file_time_type::clock::now() -
                                                     std::chrono::seconds(2));
            } else if (kind == Live) {
                held.push_back(std::make_unique<QLockFile>(name));
                ASSERT_TRUE(held.back()->tryLock(0));
            }
        };
        leave(f.path + ".lock", c.lock);
        leave(f.path + ".lock.rmlock", c.remover);
        SavePrintSettings(f.file, kSaved);
        EXPECT_TRUE(FileText(f.path).contains("\nOwner%20Name=Asha\n"));
        const auto all = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
        EXPECT_EQ(QDir(f.dir.path()).entryList(all).join(" ").toStdString(),
                  c.remover == Live ? "Zorvath.ini Zorvath.ini.lock.rmlock" : "Zorvath.ini");
    }
}

// A scratch folder that a killed save of an earlier version left in the
// temporary folder is cleared once at the start; a save leaves the temporary
// folder alone.
TEST(SettingsStoreTest, ASaveLeavesTheTemporaryFolderAlone) {
    StoreFixture f;
    QTemporaryDir temp;
    tormuna::testing::EnvironmentVariable tmpdir("TMPDIR", temp.path().toStdString());
    const QString old = QCoreApplication::applicationName() + "-Old123";
    ASSERT_TRUE(QDir(temp.path()).mkdir(old));
    ASSERT_TRUE(WriteBytes(temp.filePath(old + "/work0.ini"), "[Settings]\nOwner%20Name=Old\n"));
    const struct timespec times[2] = {{946684800, 0}, {946684800, 0}}; // 1 January 2000
    ASSERT_EQ(::utimensat(AT_FDCWD, temp.filePath(old).toLocal8Bit().constData(), times, 0), 0);
    SavePrintSettings(f.file, kSaved);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{old});
    EXPECT_TRUE(QFile::exists(temp.filePath(old + "/work0.ini")));
}

namespace {
// Runs fn on a thread and waits for it a few seconds. A FIFO that fn waits
// on is opened from this side so that fn can finish: the test fails but
// never hangs.
template <class Fn> bool FinishesSoon(Fn fn, const std::filesystem::path& fifo) {
    auto done = std::async(std::launch::async, fn);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        done.get();
        return true;
    }
    for (int flags : {O_WRONLY | O_NONBLOCK, O_RDONLY | O_NONBLOCK})
        if (const int fd = ::open(fifo.c_str(), flags); fd >= 0) ::close(fd);
    done.wait();
    return false;
}
} // namespace

// A FIFO or a folder at the settings path is named, never waited on, and
// stays as it was; the start reads the defaults and says why.
TEST(SettingsStoreTest, WhatStandsAtTheSettingsPathIsNamedAndNeverWaitedOn) {
    struct {
        const char* kind;
        bool fifo;
    } cases[] = {{"a FIFO (named pipe)", true}, {"a folder", false}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const std::filesystem::path file = dir.filePath("Zorvath.ini").toStdString();
        if (c.fifo)
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        else
            std::filesystem::create_directory(file);
        const std::string what = file.string() + " is " + c.kind + ", not a file of settings";

        std::string message;
        EXPECT_TRUE(FinishesSoon(
            [&] {
                try {
                    SavePrintSettings(file,
                                      {"1", "0.7", true, true, "/a.wmf", "Asha", "Addr", "555", "10.5"});
                } catch (const Error& e) {
                    message = e.what();
                }
            },
            file))
            << c.kind;
        EXPECT_EQ(message, "The settings could not be saved: " + what);

        std::string problem;
        QStringList keys{"not read"};
        EXPECT_TRUE(FinishesSoon(
            [&] {
                const auto store = OpenPrintSettings(file, &problem);
                keys = store->allKeys();
            },
            file))
            << c.kind;
        EXPECT_EQ(problem, what);
        EXPECT_TRUE(keys.isEmpty());

        struct stat st {};
        ASSERT_EQ(::lstat(file.c_str(), &st), 0);
        EXPECT_EQ(S_ISFIFO(st.st_mode), c.fifo);
        EXPECT_EQ(S_ISDIR(st.st_mode), !c.fifo);
    }
}

// A file that cannot be read is named with the reason, and read as no file at
// all. The files of /proc fail as a damaged disk would, for the superuser too:
// the one opens but fails on reading, the other cannot be opened.
TEST(SettingsStoreTest, AFileThatCannotBeReadIsNamedWithTheReason) {
    struct {
        std::filesystem::path file;
        const char* why;
    } cases[] = {{"/proc/self/mem", "Input/output error"}, {"/proc/sys/vm/drop_caches", "Permission denied"}};
    for (const auto& c : cases) {
        std::string problem;
        const auto store = OpenPrintSettings(c.file, &problem);
        EXPECT_EQ(problem, "Cannot read " + c.file.string() + ": " + c.why);
        EXPECT_TRUE(store->fileName().isEmpty()) << c.file;
    }
    // A missing file is a fresh start, unless it was named to be read.
    QTemporaryDir dir;
    const std::filesystem::path none = dir.filePath("none.ini").toStdString();
    std::string problem = "not asked";
    EXPECT_FALSE(OpenPrintSettings(none, &problem)->fileName().isEmpty());
    EXPECT_EQ(problem, "");
    OpenPrintSettings(none, &problem, MissingFile::Refused);
    EXPECT_EQ(problem, "no settings file " + none.string());
}

// Two programs saving at once: each save starts from a whole file, so the
// keys neither program writes stay, and the nine keys are all of one save.
TEST(SettingsStoreTest, TwoProgramsSavingAtOnceKeepTheOtherKeys) {
    StoreFixture f;
    ASSERT_TRUE(WriteBytes(
        f.path, "[Other]\nNote=kept\n\n[Settings]\nExtra=kept too\nLeft%20Margin=1\n\n[Last]\nKey=last\n"));
    constexpr int kSaves = 300;
    QProcess other;
    other.start(TORMUNA_SETTINGS_SAVER, {f.path, QString::number(kSaves), "Other Program"});
    ASSERT_TRUE(other.waitForStarted());
    int lost = 0;
    for (int i = 0; i < kSaves; ++i) {
        SavePrintSettings(f.file,
                          {"1.02", "0.72", false, true, "/b.wmf", "This Program", "Addr", "555", "10.6"});
        const QByteArray text = FileText(f.path);
        lost += !text.contains("\nNote=kept\n") || !text.contains("\nExtra=kept too\n") ||
                !text.contains("\nKey=last\n");
    }
    ASSERT_TRUE(other.waitForFinished(120000));
    EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    EXPECT_EQ(lost, 0);

    QSettings fresh(f.path, QSettings::IniFormat);
    EXPECT_EQ(fresh.value("Other/Note").toString(), "kept");
    EXPECT_EQ(fresh.value("Settings/Extra").toString(), "kept too");
    EXPECT_EQ(fresh.value("Last/Key").toString(), "last");
    ReportSession s;
    ReadPrintSettings(s, fresh, "/x");
    const bool ours = s.Settings.FooterLines(1) == "This Program";
    EXPECT_TRUE(ours || s.Settings.FooterLines(1) == "Other Program");
    EXPECT_EQ(s.Settings.LeftMargin, ours ? 1469 : 1440);
    EXPECT_EQ(s.TrueRahu, !ours);
}

// Another Qt program writing keys of its own while the settings are saved:
// both take Qt's lock on the file, so every one of its keys is kept.
TEST(SettingsStoreTest, AQtProgramWritingAtOnceKeepsEveryKey) {
    StoreFixture f;
    constexpr int kSaves = 40;
    const QString stop = f.path + ".stop";
    QProcess other;
    other.start(TORMUNA_SETTINGS_SAVER, {"--qt", f.path, stop});
    ASSERT_TRUE(other.waitForStarted());
    // One save as each key comes, so that it meets the writer's next write.
    // Qt's writer waits for the lock in pauses that double while it finds it
    // held: saves made at any moment would keep it waiting for minutes on a
    // busy machine, while one save a key costs it one short pause at most.
    // The writer goes on until the saves are made, however fast either runs.
    int saves = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (qsizetype seen = 0; saves < kSaves && std::chrono::steady_clock::now() < until;) {
        if (other.waitForFinished(1)) break;
        const qsizetype keys = FileText(f.path).count("\nKey");
        if (keys == seen) continue;
        seen = keys;
        SavePrintSettings(f.file, kSaved);
        ++saves;
    }
    ASSERT_TRUE(QFile(stop).open(QIODevice::WriteOnly));
    ASSERT_TRUE(other.waitForFinished(60000));
    EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    EXPECT_EQ(saves, kSaves);
    const int written = other.readAllStandardOutput().trimmed().toInt();
    EXPECT_GE(written, kSaves);

    QSettings fresh(f.path, QSettings::IniFormat);
    int lost = 0;
    for (int i = 0; i < written; ++i)
        lost += fresh.value("Other/Key" + QString::number(i)).toString() != QString::number(i);
    EXPECT_EQ(lost, 0);
    ReportSession s;
    ReadPrintSettings(s, fresh, "/x");
    EXPECT_EQ(s.Settings.FooterLines(1), "Asha");
}

// A lock that another program holds too long: the save says so and leaves
// the file as it was; once the lock is free it saves.
TEST(SettingsStoreTest, ALockHeldTooLongIsToldAndTheFileKept) {
    StoreFixture f;
    const QByteArray old = "[Settings]\nOwner%20Name=Old\n";
    ASSERT_TRUE(WriteBytes(f.path, old));
    QLockFile held(f.path + ".lock");
    ASSERT_TRUE(held.lock());
    try {
        SavePrintSettings(f.file, kSaved, std::chrono::milliseconds(200));
        ADD_FAILURE() << "the save did not wait for the lock";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The settings could not be saved: " + f.file.string() +
                      " is being saved by another program, which has held its lock " + f.file.string() +
                      ".lock for more than 0.2 seconds; the file is left as it was: try again once that "
                      "program has finished");
    }
    EXPECT_EQ(FileText(f.path), old);
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"Zorvath.ini", "Zorvath.ini.lock"}));
    held.unlock();
    SavePrintSettings(f.file, kSaved);
    EXPECT_TRUE(FileText(f.path).contains("\nOwner%20Name=Asha\n"));
}

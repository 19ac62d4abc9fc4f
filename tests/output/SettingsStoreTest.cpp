#include "output/SettingsStore.h"
#include "FullDisk.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace tormuna;

namespace {
struct StoreFixture {
    QTemporaryDir dir;
    QSettings store{dir.filePath("Zorvath.ini"), QSettings::IniFormat};
};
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
    SavePrintSettings(f.store, v);
    EXPECT_EQ(f.store.value("Settings/Top Margin").toString(), "0.72");
    EXPECT_EQ(f.store.value("Settings/Border").toString(), "0");

    ReportSession s;
    ReadPrintSettings(s, f.store, "/x");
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
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Settings]\n"
                   "Owner Name=Sharma, Ravi\n"
                   "Owner Address = 12,  Main Road , Delhi\n"
                   "Owner%20Phones=\"555, 556\"\n"
                   "Footer Top Margin=10,6\n"
                   "[Other]\n"
                   "Owner Name=not this\n");
    }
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
// would otherwise read it.
TEST(SettingsStoreTest, SavedTextsReadBackExactlyAsTyped) {
    const char* texts[] = {"Sharma, Ravi",
                           "  blanks around  ",
                           "say \"hi\"",
                           "C:\\Border\\ZV.wmf",
                           "@Variant(x)",
                           "a;b=c #d",
                           "",
                           "राम नगर",
                           "tab\there\x01"
                           "Ab",
                           "%20 stays"};
    for (const char* text : texts) {
        StoreFixture f;
        SavePrintSettings(f.store, {"1.02", "0.72", true, true, text, text, text, text, "11"});
        QSettings fresh(f.dir.filePath("Zorvath.ini"), QSettings::IniFormat);
        ReportSession s;
        ReadPrintSettings(s, fresh, "/x");
        EXPECT_EQ(s.Settings.BorderFile, text);
        EXPECT_EQ(s.Settings.FooterLines(1), text);
        EXPECT_EQ(s.Settings.FooterLines(3), text);
        EXPECT_EQ(s.Settings.LeftMargin, 1469);
    }
}

// The nine keys replace their old lines; other sections, keys and comments stay.
TEST(SettingsStoreTest, SavingKeepsTheOtherLinesOfTheFile) {
    StoreFixture f;
    const QString path = f.dir.filePath("Zorvath.ini");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("; kept\n[Other]\nOwner%20Name=other\n\n[Settings]\nLeft Margin=1.5\nExtra=kept too\n"
                   "Owner%20Name=\"Old, Name\"\n\n[Last]\nKey=last\n");
    }
    SavePrintSettings(f.store, {"1.02", "0.72", false, true, "/b.wmf", "New", "Addr", "555", "11"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string text = file.readAll().toStdString();
    EXPECT_EQ(text.rfind("; kept\n[Other]\nOwner%20Name=other\n\n[Settings]\nExtra=kept too\n", 0), 0u)
        << text;
    EXPECT_EQ(text.find("Old, Name"), std::string::npos) << text;
    EXPECT_EQ(text.find("1.5"), std::string::npos) << text;
    EXPECT_NE(text.find("\n\n[Last]\nKey=last\n"), std::string::npos) << text;

    QSettings fresh(path, QSettings::IniFormat);
    EXPECT_EQ(fresh.value("Other/Owner Name").toString(), "other");
    EXPECT_EQ(fresh.value("Settings/Extra").toString(), "kept too");
    EXPECT_EQ(fresh.value("Last/Key").toString(), "last");
    ReportSession s;
    ReadPrintSettings(s, fresh, "/x");
    EXPECT_EQ(s.Settings.LeftMargin, 1469);
    EXPECT_EQ(s.Settings.FooterLines(1), "New");
    EXPECT_FALSE(s.TrueRahu);
    // The store that saved reads the new values too.
    EXPECT_EQ(f.store.value("Settings/Owner Name").toString(), "New");
}

TEST(SettingsStoreTest, OnAFullDiskTheSettingsFileStaysAsItWasAndTheErrorSaysWhy) {
    QTemporaryDir dir;
    tormuna::testing::FullDisk disk(dir.filePath("disk").toStdString());
    if (!disk.Mounted()) GTEST_SKIP() << "no small file system could be mounted (needs the superuser)";
    const QString path = dir.filePath("disk/Zorvath.ini");
    QSettings store(path, QSettings::IniFormat);
    SavePrintSettings(store, {"0.5", "0.75", false, true, "/b.wmf", "Asha", "Addr", "555", "11"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ASSERT_TRUE(disk.Fill());

    try {
        SavePrintSettings(store, {"1", "0.7", true, true, "/c.wmf", "Ravi Kumar", "Addr", "555", "10.5"});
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

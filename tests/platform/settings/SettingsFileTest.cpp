#include "platform/settings/SettingsFile.h"
#include "QtFiles.h"
#include "common/Error.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace tormuna;

// A section within ours that sorts between it and some of our keys hides
// them from Qt's reader. Reading such a file says so, naming the line as the
// save does, and reads no key of it: never some keys from the file and the
// rest as defaults. A file whose keys Qt's reader finds reads as it stands.
TEST(SettingsFileTest, ASectionThatHidesTheKeysIsNamedOnReadingAsOnSaving) {
    const SectionKeys keys{"Settings", {"Border", "Owner Name"}, "the print settings"};
    struct {
        const char* file;
        const char* hidingLine; // as a message names it, or none
    } cases[] = {
        {"[Settings]\nOwner%20Name=Ravi Astro Centre\n[Settings\\Archive]\nx=1\n",
         "Line 3 of {} (\"[Settings\\Archive]\")"},
        {"[Settings/]\nx=1\n[Settings]\nOwner%20Name=Ravi Astro Centre\n", "Line 1 of {} (\"[Settings/]\")"},
        {"[Settings]\nOwner%20Name=Ravi Astro Centre\n[Settings\\Old]\nBorder=0\n[Settings\\Old]\n",
         "Line 3 of {} (\"[Settings\\Old]\")"},
        // Even one without keys.
        {"[Settings]\nOwner%20Name=Ravi Astro Centre\n[Settings\\Archive]\n",
         "Line 3 of {} (\"[Settings\\Archive]\")"},
        // Sections that sort after our keys, or are not within ours.
        {"[Settings]\nOwner%20Name=Ravi Astro Centre\n[Settings\\Zodiac]\nx=1\n", nullptr},
        {"[Settings]\nOwner%20Name=Ravi Astro Centre\n[SettingsArchive]\nx=1\n[Setting]\ny=2\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        const QString path = dir.filePath("Zorvath.ini");
        const std::filesystem::path file = path.toStdString();
        ASSERT_TRUE(tormuna::testing::WriteBytes(path, c.file));
        // The check agrees with Qt's reader.
        EXPECT_EQ(QSettings(path, QSettings::IniFormat).contains("Settings/Owner Name"),
                  c.hidingLine == nullptr);

        std::string problem = "not asked";
        const auto store = OpenSettingsFile(file, keys, &problem);
        if (!c.hidingLine) {
            EXPECT_EQ(problem, "");
            EXPECT_EQ(store->value("Settings/Owner Name").toString(), "Ravi Astro Centre");
            continue;
        }
        std::string named = c.hidingLine;
        named.replace(named.find("{}"), 2, file.string());
        named += " starts a section inside [Settings], which hides the print settings from the program; "
                 "correct or remove that line";
        EXPECT_EQ(problem, named);
        EXPECT_TRUE(store->allKeys().isEmpty());
        try {
            SaveIniSection(file, "Settings", {{"Owner Name", "Asha"}}, keys.What, std::chrono::seconds(1));
            ADD_FAILURE() << "the save did not refuse the file";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), named + " and save again");
        }
    }
}

namespace {
// A key as Qt's store looks it up and as its writer writes it back.
QString QtLookupName(const QString& key) {
    QSettings probe(QString(), QSettings::IniFormat);
    probe.beginGroup(key);
    return probe.group();
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Qt lists a key as the file spells it but looks it up without a "/" at
// either end or a doubled one: "\Settings\Owner%20Name" before any section is
// read as our key, and Qt's own writer moves it into General, where the
// store may read its old value in place of ours. Every line the store looks
// up as ours is written anew; names Qt takes for other keys (another case,
// [%General]) stay as they are.
TEST(SettingsFileTest, AKeyLookedUpAsOursIsWrittenAnewHoweverItIsSpelt) {
    struct {
        const char* old;
        const char* saved;
    } cases[] = {
        {"\\Settings\\Owner%20Name=Old\n",
         "\\Settings\\Owner%20Name=Asha\n\n[Settings]\nOwner%20Name=Asha\n"},
        {"[General]\n/Settings/Owner%20Name=Old\n[Other]\nA=1\n",
         "[General]\n/Settings/Owner%20Name=Asha\n[Other]\nA=1\n\n[Settings]\nOwner%20Name=Asha\n"},
        {"[\\Settings]\nOwner%20Name=Old\n",
         "[\\Settings]\nOwner%20Name=Asha\n\n[Settings]\nOwner%20Name=Asha\n"},
        {"[\\]\nSettings\\Owner%20Name=Old\n",
         "[\\]\nSettings\\Owner%20Name=Asha\n\n[Settings]\nOwner%20Name=Asha\n"},
        // The blank after the backslash is part of the name.
        {"[Settings]\n\\Owner%20Name=Old\nOwner%20Name\\ =Old\n",
         "[Settings]\n\\Owner%20Name=Asha\nOwner%20Name\\ =Asha\nOwner%20Name=Asha\n"},
        {"[settings]\nOwner%20Name=Old\n[%General]\nSettings\\Owner%20Name=Old\n"
         "[Settings]\nowner%20name=Old\nOwner%20Name%20=Old\n",
         "[settings]\nOwner%20Name=Old\n[%General]\nSettings\\Owner%20Name=Old\n"
         "[Settings]\nowner%20name=Old\nOwner%20Name%20=Old\nOwner%20Name=Asha\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.old);
        QTemporaryDir dir;
        const QString path = dir.filePath("Zorvath.ini");
        ASSERT_TRUE(tormuna::testing::WriteBytes(path, c.old));
        ASSERT_TRUE(tormuna::testing::WriteBytes(dir.filePath("old.ini"), c.old));
        SaveIniSection(path.toStdString(), "Settings", {{"Owner Name", "Asha"}}, "the print settings",
                       std::chrono::seconds(1));
        EXPECT_EQ(Bytes(path).toStdString(), c.saved);

        // Every other key reads as before, by every name Qt lists.
        QSettings old(dir.filePath("old.ini"), QSettings::IniFormat);
        QSettings saved(path, QSettings::IniFormat);
        for (const QString& key : old.allKeys()) {
            if (QtLookupName(key) == "Settings/Owner Name") continue;
            EXPECT_EQ(saved.value(key).toString().toStdString(), old.value(key).toString().toStdString())
                << key.toStdString();
        }

        // Another Qt program saves the file; ours reads as saved, also once
        // the store has read General after it (it keeps the value read last).
        // The writer's store keeps what it wrote, so the file is read anew
        // under another name.
        const QString rewritten = dir.filePath("rewritten.ini");
        const QString reread = dir.filePath("reread.ini");
        ASSERT_TRUE(tormuna::testing::WriteBytes(rewritten, Bytes(path)));
        QSettings(rewritten, QSettings::IniFormat).setValue("Other/B", 2);
        ASSERT_TRUE(tormuna::testing::WriteBytes(reread, Bytes(rewritten)));
        QSettings store(reread, QSettings::IniFormat);
        EXPECT_EQ(store.value("Settings/Owner Name").toString().toStdString(), "Asha");
        store.value("A");
        EXPECT_EQ(store.value("Settings/Owner Name").toString().toStdString(), "Asha")
            << Bytes(reread).toStdString();
    }
}

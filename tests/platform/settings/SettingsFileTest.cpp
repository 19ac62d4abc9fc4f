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

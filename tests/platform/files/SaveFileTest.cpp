#include "platform/files/SaveFile.h"
#include "DbFixture.h"
#include "FullDisk.h"
#include "common/Error.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sys/stat.h>

using namespace tormuna;
using namespace tormuna::testing;
namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

std::string SaveError(const fs::path& target, const std::string& bytes) {
    try {
        WriteWholeFile(target, bytes);
    } catch (const Error& e) {
        return e.what();
    }
    return {};
}

} // namespace

// The file is replaced whole: shorter bytes leave nothing of the longer old
// ones, its permissions stay, a link stays a link, and nothing else is left
// in the folder.
TEST(SaveFileTest, ReplacesTheWholeFileAndKeepsWhatSurroundsIt) {
    TempDir dir;
    const fs::path file = dir / "Ravi";
    WriteWholeFile(file, std::string(5000, 'x'));
    ::chmod(file.c_str(), 0640);
    fs::create_symlink(file, dir / "link");

    WriteWholeFile(dir / "link", "short");
    EXPECT_EQ(Bytes(file), "short");
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"Ravi", "link"}));

    // Written in pieces, the file appears only on commit.
    {
        SaveFile piecewise(dir / "new");
        piecewise.Write("one ");
        piecewise.Write("two");
        EXPECT_FALSE(fs::exists(dir / "new"));
        piecewise.Commit();
    }
    EXPECT_EQ(Bytes(dir / "new"), "one two");
    // Not committed: nothing is left.
    { SaveFile(dir / "abandoned").Write("lost"); }
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"Ravi", "link", "new"}));
}

TEST(SaveFileTest, AFileThatCannotBeWrittenSaysWhyAndLeavesAllAsItWas) {
    TempDir dir;
    fs::create_directories(dir / "taken");
    const struct {
        fs::path target;
        const char* reason;
    } cases[] = {{dir / "taken", "Is a directory"}, {dir / "missing" / "Ravi", "No such file or directory"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SaveError(c.target, "bytes"), "Cannot write " + c.target.string() + ": " + c.reason);
        EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"taken"});
        EXPECT_TRUE(fs::is_empty(dir / "taken"));
    }
}

// A full disk shows itself at a write, at the sync or at the close; wherever
// it does, the old file keeps its bytes, a new one does not appear, and the
// reason is the system's.
TEST(SaveFileTest, OnAFullDiskTheOldFileStaysAsItWas) {
    TempDir dir;
    FullDisk disk(dir / "disk");
    if (!disk.Mounted()) GTEST_SKIP() << "no small file system could be mounted (needs the superuser)";
    const fs::path old = disk.Path() / "Ravi";
    WriteWholeFile(old, "Horo\r\nRavi\r\n");
    ASSERT_TRUE(disk.Fill());
    const struct {
        fs::path target;
        std::string bytes;
    } cases[] = {
        {old, "Horo\r\nRavi Kumar\r\n"}, {old, std::string(20000, 'x')}, {disk.Path() / "New", "Horo"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SaveError(c.target, c.bytes),
                  "Cannot write " + c.target.string() + ": No space left on device");
        EXPECT_EQ(Bytes(old), "Horo\r\nRavi\r\n");
        EXPECT_EQ(Names(disk.Path()), (std::set<std::string>{"Ravi", "filler"}));
    }
}

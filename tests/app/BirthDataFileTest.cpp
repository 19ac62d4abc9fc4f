/*
 * Tests the birth-data file reader and writer. Sample() and SampleBytes are a matching pair of
 * fields and bytes that the tests compare against. The tests check formatting and a parse back to
 * the same fields, lenient reading, errors that name the bad line, and a whole-file replacement
 * that leaves no other file behind. They also check that failed writes create nothing and that
 * pipes, folders, devices and oversized files are refused.
 */
#include "app/BirthDataFile.h"

#include "common/Error.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace tormuna;

namespace {

// Fields whose formatted bytes are exactly SampleBytes; a change to one needs the same change to
// the other.
BirthDataFields Sample() {
    BirthDataFields f;
    f.Name = "Sharma, Ravi";
    f.DOB = "15-Jul-2006";
    f.TOB = "10:30:00 AM";
    f.Sex = 0;
    f.ZoneId = "119";
    f.PlaceId = "11810";
    f.WTC[0] = 1;
    f.WTC[1] = 1;
    f.WTC[2] = 30;
    f.Ayanamsa = 2;
    f.Language = -1;
    f.VFrom = "2006";
    f.VYears = "3";
    return f;
}

// Fourteen CRLF lines: a header, then name, date and time. Numeric choices (sex, WTC, ayanamsa,
// language) carry a leading space or minus sign and a trailing space, as in " 0 " and "-1 ". Zone,
// place and the two year fields are bare text.
const std::string SampleBytes =
    "Horo\r\nSharma, Ravi\r\n15-Jul-2006\r\n10:30:00 AM\r\n 0 \r\n119\r\n11810\r\n"
    " 1 \r\n 1 \r\n 30 \r\n 2 \r\n-1 \r\n2006\r\n3\r\n";

// Binary mode keeps each CR, so the comparison with SampleBytes is byte for byte.
std::string FileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace

TEST(BirthDataFileTest, FourteenLinesWithSignedChoicesAndCrLf) {
    EXPECT_EQ(FormatBirthDataFile(Sample()), SampleBytes);

    BirthDataFields none = Sample();
    // Empty zone and place ids must still take their own lines: two empty lines between the sex "
    // 0 " and the first WTC " 1 ".
    none.ZoneId.clear();
    none.PlaceId.clear();
    const std::string bytes = FormatBirthDataFile(none);
    EXPECT_NE(bytes.find(" 0 \r\n\r\n\r\n 1 \r\n"), std::string::npos) << bytes;
}

TEST(BirthDataFileTest, ReadsBackWhatItWrites) {
    EXPECT_EQ(ParseBirthDataFile(SampleBytes), Sample());
    // Any header, bare line feeds and blanks around values read the same.
    std::string loose =
        "Something\n  Sharma, Ravi \n15-Jul-2006\n10:30:00 AM\n0\n119\n11810\n1\n+1\n30\n2\n-1\n2006\n3";
    // The loose form differs from SampleBytes in its header, LF endings, spaces round the name,
    // "+1" for WTC[1] and a last line with no ending.
    EXPECT_EQ(ParseBirthDataFile(loose), Sample());
    // A name typed on an older system reads as the same letters.
    std::string old = SampleBytes;
    // A single non-UTF-8 byte with no byte-order mark is expected back as its two-byte UTF-8 form.
    old.replace(old.find("Ravi"), 4, "Jos\xE9");
    EXPECT_EQ(ParseBirthDataFile(old).Name, "Sharma, Jos\xC3\xA9");
    // A UTF-8 file with a byte-order mark keeps its letters.
    std::string marked = "\xEF\xBB\xBF" + SampleBytes;
    // After a byte-order mark the UTF-8 bytes are kept unchanged and the mark itself does not
    // reach the name.
    marked.replace(marked.find("Ravi"), 4, "\xE0\xA4\xB0\xE0\xA4\xB5\xE0\xA4\xBF");
    EXPECT_EQ(ParseBirthDataFile(marked).Name, "Sharma, \xE0\xA4\xB0\xE0\xA4\xB5\xE0\xA4\xBF");
}

TEST(BirthDataFileTest, ABadLineIsReportedByNumber) {
    struct Case {
        std::string from, to, message;
    };
    const Case cases[] = {
        {"2006\r\n3\r\n", "2006\r\n", "13 lines"},
        {"\r\n 0 \r\n", "\r\nM\r\n", "Line 5"},
        {" 2 \r\n-1 \r\n", " 3 \r\n-1 \r\n", "Line 11"},
        {"-1 \r\n", "-2 \r\n", "Line 12"},
        {" 30 ", " 60 ", "Line 10"},
        {" 30 ", "", "Line 10"},
        {"\r\n 0 \r\n", "\r\n99999999999999999999\r\n",
         "Line 5 holds a number out of range: 99999999999999999999"},
    };
    for (const Case& c : cases) {
        std::string bytes = SampleBytes;
        // find takes the first match, so "\r\n 0 \r\n" hits the sex line before any later zero.
        bytes.replace(bytes.find(c.from), c.from.size(), c.to);
        try {
            ParseBirthDataFile(bytes);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// The 200-letter name makes the first file longer than SampleBytes. Equal bytes after the second
// write show the old tail is gone, and Hidden in the listing would reveal a dot-named leftover.
TEST(BirthDataFileTest, WritingReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    QTemporaryDir dir;
    const std::filesystem::path path = dir.filePath("Ravi").toStdString();
    BirthDataFields longer = Sample();
    longer.Name = std::string(200, 'x');
    WriteBirthDataFile(path, longer);
    WriteBirthDataFile(path, Sample());
    EXPECT_EQ(FileBytes(path), SampleBytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Ravi"});
    EXPECT_EQ(ReadBirthDataFile(path), Sample());
}

TEST(BirthDataFileTest, FailuresThrowAndTouchNothing) {
    QTemporaryDir dir;
    // A folder in the way of the file, and a folder that does not exist.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken"));
    // The target path is a folder, so the write must throw and leave the folder in place.
    EXPECT_THROW(WriteBirthDataFile(dir.filePath("taken").toStdString(), Sample()), Error);
    EXPECT_TRUE(QDir(dir.filePath("taken")).exists());
    EXPECT_THROW(WriteBirthDataFile(dir.filePath("missing/Ravi").toStdString(), Sample()), Error);
    // Neither failed write left a file in the directory.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_THROW(ReadBirthDataFile(dir.filePath("nothing").toStdString()), Error);
}

// Only a regular file of a sensible size is read; anything else is refused
// at once with what it is, and a pipe with no writer does not hold the reader.
TEST(BirthDataFileTest, OnlyRegularFilesOfASensibleSizeAreRead) {
    QTemporaryDir dir;
    const std::string pipe = dir.filePath("pipe.zvb").toStdString();
    // A FIFO with no writer; opening it for reading could block, so the reader must refuse it
    // before it opens.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.zvb"));
    const std::filesystem::path big = dir.filePath("big.zvb").toStdString();
    const std::filesystem::path largest = dir.filePath("largest.zvb").toStdString();
    // Both files hold fourteen good lines; the name fills them to their sizes.
    for (const auto& [path, size] :
         {std::pair{big, MaxBirthDataFileBytes + 1}, std::pair{largest, MaxBirthDataFileBytes}}) {
        BirthDataFields f = Sample();
        f.Name.clear();
        // With every other line as in Sample, a name of size - SampleBytes.size() + 12 bytes (the
        // 12 of "Sharma, Ravi") makes the file exactly size bytes long.
        f.Name.resize(static_cast<std::size_t>(size) - SampleBytes.size() + Sample().Name.size(), 'x');
        WriteBirthDataFile(path, f);
        ASSERT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(size));
    }
    const struct {
        std::string path;
        const char* why;
    } refused[] = {{pipe, "a pipe"},
                   {dir.filePath("folder.zvb").toStdString(), "a folder"},
                   {big.string(), "too large"},
                   {"/dev/zero", "device"}};
    for (const auto& c : refused) {
        try {
            ReadBirthDataFile(c.path);
            ADD_FAILURE() << c.path << " was read";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
            // The message must name both the kind of file and its path.
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
        }
    }
    // A file of exactly MaxBirthDataFileBytes is read in full, so the limit is inclusive.
    EXPECT_EQ(ReadBirthDataFile(largest).Name.size(),
              static_cast<std::size_t>(MaxBirthDataFileBytes) - SampleBytes.size() + Sample().Name.size());
}

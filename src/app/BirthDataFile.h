#pragma once
// The birth-data file: fourteen lines of plain text, one value a line, each
// line ended by a carriage return and a line feed.
#include <filesystem>
#include <string>

namespace tormuna {

// The main window's native inputs as the file keeps them: texts as typed,
// ids as text (empty: none chosen), choices as list positions (-1: none).
struct BirthDataFields {
    std::string Name;
    std::string DOB;
    std::string TOB;
    int Sex = -1;
    std::string ZoneId;
    std::string PlaceId;
    int WTC[3] = {0, 0, 0};
    int Ayanamsa = 0;
    int Language = -1;
    std::string VFrom;
    std::string VYears;

    bool operator==(const BirthDataFields&) const = default;
};

// How many entries each list of the file has: a choice beyond its list is no choice.
struct BirthDataLists {
    int Sex = 2;
    int WTC[3] = {2, 24, 60};
    int Ayanamsa = 3;
    int Language = 1;
};

// The file's bytes.
std::string FormatBirthDataFile(const BirthDataFields& f);

// The fields of a file's bytes; throws Error naming the first line that
// cannot be read (too few lines, a choice that is no number or lies beyond
// its list), so that a bad file changes nothing.
BirthDataFields ParseBirthDataFile(const std::string& bytes, const BirthDataLists& lists = {});

// Writes the file whole or not at all: a failed save leaves the old file as
// it was. Throws Error with the system's reason when it cannot be written.
void WriteBirthDataFile(const std::filesystem::path& path, const BirthDataFields& f);

// A file of fourteen short lines is a few hundred bytes; larger ones are refused.
inline constexpr long MaxBirthDataFileBytes = 64 * 1024;

// Reads and parses a regular file of at most MaxBirthDataFileBytes; throws
// Error saying why when it cannot be read or parsed.
BirthDataFields ReadBirthDataFile(const std::filesystem::path& path, const BirthDataLists& lists = {});

} // namespace tormuna

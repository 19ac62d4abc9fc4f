#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Readers of the text sources under data/. Every reader reports a bad source
// as a BuildError naming the file and line.
namespace tormuna::databuild {

struct CsvTable {
    std::filesystem::path file;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> lines; // source line of each row, for messages

    // Position of a header column (exact name); throws when it is missing.
    std::size_t Column(const std::string& name) const;
    std::string Where(std::size_t row) const;
};

std::string ReadTextFile(const std::filesystem::path& file);

// RFC 4180: comma separated, fields may be quoted, "" is a quote inside quotes.
// Every row must have as many fields as the header.
CsvTable ReadCsv(const std::filesystem::path& file);

// One entry of a YAML text mapping: its key as written and its fields.
struct TextEntry {
    std::string key;
    int line = 0;
    std::map<std::string, std::string> fields;
};

// A mapping from key to {field: text}; only the given field names are allowed.
// A missing file reads as no entries: the texts are written over time.
std::vector<TextEntry> ReadTextMap(const std::filesystem::path& file, const std::vector<std::string>& fields);

// A single {field: text} record; a missing file reads as no fields.
std::map<std::string, std::string> ReadTextRecord(const std::filesystem::path& file,
                                                  const std::vector<std::string>& fields);

// The first column of a tab-separated key list; lines starting with # are notes.
std::vector<std::string> ReadKeyList(const std::filesystem::path& file);

} // namespace tormuna::databuild

/*
 * Reads the build's text sources: whole files as bytes, RFC 4180 CSV tables split into a header
 * and rows that remember their source lines, YAML text mappings and single records limited to the
 * allowed field names, and tab-separated key lists. Each malformed input becomes a BuildError
 * whose message begins with the file and, where known, a 1-based line; yaml-cpp's 0-based marks
 * get one added. Callers use CsvTable::Column and CsvTable::Where to find columns by name and to
 * point messages back at a row. A missing YAML file reads as empty, while a missing CSV or key
 * list fails in ReadTextFile.
 */
#include "SourceFiles.h"

#include "DataBuild.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tormuna::databuild {
namespace fs = std::filesystem;

std::string ReadTextFile(const fs::path& file) {
    // Binary mode keeps "\r\n" as written; ReadCsv drops the '\r' itself outside quotes.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw BuildError("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

// Only tests whether a key is blank, e.g. " \t" gives empty; the key that is kept keeps its
// blanks.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// A key with no value, such as "name:", is a null node and reads as empty text; a sequence or
// mapping fails.
std::string Scalar(const YAML::Node& node, const fs::path& file) {
    if (node.IsNull()) return {};
    if (!node.IsScalar())
        throw BuildError(file.string() + ":" + std::to_string(node.Mark().line + 1) + ": a text is expected");
    return node.Scalar();
}

std::map<std::string, std::string> ReadFields(const YAML::Node& node, const fs::path& file,
                                              const std::vector<std::string>& allowed) {
    // The message names the mapping's own line, not the line of the field at fault.
    const std::string where = file.string() + ":" + std::to_string(node.Mark().line + 1);
    if (node.IsNull()) return {};
    if (!node.IsMap()) throw BuildError(where + ": a mapping of fields is expected");
    std::map<std::string, std::string> fields;
    for (const auto& item : node) {
        const std::string name = Scalar(item.first, file);
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
            throw BuildError(where + ": unknown field \"" + name + "\"");
        // emplace fails on a name already taken, so a field repeated in one mapping fails rather
        // than replacing the first.
        if (!fields.emplace(name, Scalar(item.second, file)).second)
            throw BuildError(where + ": field \"" + name + "\" given twice");
    }
    return fields;
}

YAML::Node LoadYaml(const fs::path& file) {
    try {
        return YAML::LoadFile(file.string());
    } catch (const YAML::Exception& e) {
        throw BuildError(file.string() + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
}

} // namespace

std::size_t CsvTable::Column(const std::string& name) const {
    const auto it = std::find(header.begin(), header.end(), name);
    if (it == header.end()) throw BuildError(file.string() + ": no column \"" + name + "\"");
    return static_cast<std::size_t>(it - header.begin());
}

// row indexes rows; lines.at throws std::out_of_range for an index past the last row.
std::string CsvTable::Where(std::size_t row) const {
    return file.string() + ":" + std::to_string(lines.at(row));
}

CsvTable ReadCsv(const fs::path& file) {
    const std::string text = ReadTextFile(file);
    CsvTable table;
    table.file = file;

    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;
    int line = 1;
    int recordLine = 1;
    auto endRecord = [&] {
        record.push_back(std::move(field));
        field.clear();
        fieldStarted = false;
        const bool blank = record.size() == 1 && record[0].empty();
        if (!blank) {
            if (table.header.empty()) {
                table.header = std::move(record);
            } else {
                if (record.size() != table.header.size())
                    throw BuildError(file.string() + ":" + std::to_string(recordLine) + ": " +
                                     std::to_string(record.size()) + " fields, the header has " +
                                     std::to_string(table.header.size()));
                table.rows.push_back(std::move(record));
                table.lines.push_back(recordLine);
            }
        }
        record.clear();
        recordLine = line;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A doubled quote inside quotes is one quote: "a""b" reads as a"b.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                // A newline inside quotes stays in the field but is still counted, so later rows
                // report their true lines.
                if (c == '\n') ++line;
                field += c;
            }
        } else if (c == '"' && !fieldStarted) {
            quoted = fieldStarted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
            fieldStarted = false;
        } else if (c == '\n') {
            ++line;
            endRecord();
        } else if (c != '\r') {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) throw BuildError(file.string() + ":" + std::to_string(recordLine) + ": unclosed quote");
    // Ends a last record that has no newline after it.
    if (!field.empty() || !record.empty()) endRecord();
    // A file holding only blank lines has no header.
    if (table.header.empty()) throw BuildError(file.string() + ": empty file");
    return table;
}

std::vector<TextEntry> ReadTextMap(const fs::path& file, const std::vector<std::string>& fields) {
    if (!fs::exists(file)) return {};
    const YAML::Node root = LoadYaml(file);
    if (root.IsNull()) return {};
    if (!root.IsMap()) throw BuildError(file.string() + ": a mapping from key to texts is expected");
    std::vector<TextEntry> entries;
    for (const auto& item : root) {
        TextEntry entry;
        entry.key = Scalar(item.first, file);
        // The key's own line, 1-based, for later messages.
        entry.line = item.first.Mark().line + 1;
        entry.fields = ReadFields(item.second, file, fields);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::map<std::string, std::string> ReadTextRecord(const fs::path& file,
                                                  const std::vector<std::string>& fields) {
    if (!fs::exists(file)) return {};
    return ReadFields(LoadYaml(file), file, fields);
}

std::vector<std::string> ReadKeyList(const fs::path& file) {
    std::istringstream in(ReadTextFile(file));
    std::vector<std::string> keys;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // The key is everything before the first tab, kept untrimmed.
        const std::string key = line.substr(0, line.find('\t'));
        if (!Trim(key).empty()) keys.push_back(key);
    }
    return keys;
}

} // namespace tormuna::databuild

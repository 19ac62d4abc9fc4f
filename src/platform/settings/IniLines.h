#pragma once
// The lines of an INI file as Qt's INI reader reads them and its writer
// writes them, so that a save can write its own lines anew and keep every
// other byte as it is. Each function follows one of Qt 6.4's qsettings.cpp,
// named at it; a later Qt whose INI format changes is to be compared with
// these. The reader reads the file as bytes and its names as UTF-8.
#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tormuna {

// Where the INI reader stops one line of the file, and how. A line goes on
// past a line end inside quotes or after a backslash; a ";" outside quotes
// ends it, and one at its start makes a comment of the rest of the line.
struct IniLine {
    std::size_t Start = 0;
    std::size_t End = 0;
    std::size_t Equals = std::string_view::npos;
    // The file ends inside quotes, or in a backslash with nothing after it.
    bool OpenQuote = false;
    bool OpenEscape = false;
};

// Where the reader starts: past a UTF-8 byte order mark.
std::size_t IniDataStart(std::string_view data);

// The next line from pos on, read as the INI reader reads it
// (QConfFileSettingsPrivate::readIniLine); false past the last line.
bool NextIniLine(std::string_view data, std::size_t& pos, IniLine& line);

// Blanks off both ends, as the reader trims a key, a value and a section name.
std::string_view IniTrimmed(std::string_view s);

// A key or section name as the reader decodes it
// (QSettingsPrivate::iniUnescapedKey): "\" stands for "/", %XX and
// %UXXXX for the characters they code.
QString IniName(std::string_view bytes);

// A key as the store looks it up, and as its callers name it
// (QSettingsPrivate::normalizedKey): no "/" at either end, none doubled.
// Its reader keeps a key's name as the file spells it: "\Settings\Border"
// is listed as "/Settings/Border", and is read, and later written by Qt, as
// "Settings/Border".
QString IniLookupName(const QString& name);

// The section a header line opens, as the prefix of its keys, "" for
// General (the section headers of QConfFileSettingsPrivate::readIniFile).
QString SectionPrefix(std::string_view header);

// A key, given in UTF-8, as the writer writes it
// (QSettingsPrivate::iniEscapedKey): ASCII letters, digits and "_-." as they
// are, "/" as "\", other characters up to U+00FF as %XX and the rest as
// %UXXXX, by their UTF-16 units.
std::string IniKeyText(std::string_view name);

// A text as the writer writes a value of a string
// (QSettingsPrivate::variantToString, then iniEscapedString): marked as a
// string when it holds a NUL or starts with "@", control characters, quotes
// and backslashes escaped, and quoted whole when it holds ",", ";" or "=" or
// starts or ends with a blank. The text is UTF-8, and other characters stay
// as they are.
std::string IniValueText(std::string_view text);

// The value of "section/key" as written on the last line the reader takes
// it from, when that is plain text: no quotes or escapes, which the reader
// decodes itself, only the commas it would split the value at. The key is
// looked for where the reader looks, in the section of the last header at or
// before it that is a prefix of it.
std::optional<QString> WrittenValue(std::string_view data, const QString& key);

// Line ends within the file: LF, CR, or CR LF as one.
bool IsLineEnd(char c);
// The place of a line end at or after from, or the end of the data.
std::size_t LineEndFrom(std::string_view data, std::size_t from);
// Just past the line end at at.
std::size_t PastLineEnd(std::string_view data, std::size_t at);
// The number of the line that holds offset, counted from 1, and its text.
std::pair<std::size_t, std::string> LineAt(std::string_view data, std::size_t offset);

} // namespace tormuna

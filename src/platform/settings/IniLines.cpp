/*
 * Reads and writes INI text byte by byte, in the forms of Qt's INI format. NextIniLine cuts the
 * data into logical lines, honouring double quotes, backslash escapes and ';' comments. IniName
 * and SectionPrefix decode names, and IniKeyText and IniValueText encode them the other way.
 * WrittenValue combines these to find the text written for a key. All offsets are byte offsets
 * into the whole data.
 */
#include "platform/settings/IniLines.h"

#include <cctype>

namespace tormuna {

namespace {
bool IsIniSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

std::size_t IniDataStart(std::string_view data) {
    return data.starts_with("\xEF\xBB\xBF") ? 3 : 0;
}

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

bool NextIniLine(std::string_view data, std::size_t& pos, IniLine& line) {
    line = {};
    std::size_t start = pos;
    // Blanks before the line are skipped, line ends included, so empty lines never come back as
    // lines.
    while (start < data.size() && IsIniSpace(data[start]))
        ++start;
    bool inQuotes = false;
    std::size_t i = start;
    while (i < data.size()) {
        const char ch = data[i++];
        if (ch == '=') {
            // Only the first '=' outside quotes splits name from value; a later one belongs to the
            // value.
            if (!inQuotes && line.Equals == std::string_view::npos) line.Equals = i - 1;
        } else if (IsLineEnd(ch)) {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                // Inside quotes a line end is part of the line; outside quotes it ends the line,
                // and pos is left on it.
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i == data.size()) {
                line.OpenEscape = true;
            } else {
                const char next = data[i++];
                // An escaped break made of two different end bytes (CR LF or LF CR) is stepped
                // over whole, so the line goes on past it.
                if (i < data.size() && IsLineEnd(next) && IsLineEnd(data[i]) && data[i] != next) ++i;
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (ch == ';') {
            // A ';' at the line's start is a comment: it is skipped to its end and past the blanks
            // after it, and the line starts again there.
            if (i == start + 1) {
                while (i < data.size() && !IsLineEnd(data[i]))
                    ++i;
                while (i < data.size() && IsIniSpace(data[i]))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                // A ';' after text ends the line before it, and the next call skips it as a
                // comment: for "a=1 ;c" followed by "b=2" on the next line, the calls give "a=1 "
                // and then "b=2".
                --i;
                break;
            }
        }
    }
    pos = i;
    line.Start = start;
    line.End = i;
    line.OpenQuote = inQuotes;
    // This is false only once nothing but blanks and comments remain.
    return i > start;
}

std::string_view IniTrimmed(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

QString IniName(std::string_view bytes) {
    const QString coded = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString name;
    for (qsizetype i = 0; i < coded.size();) {
        const QChar ch = coded[i];
        if (ch == '\\') {
            name += '/';
            ++i;
            continue;
        }
        if (ch != '%' || i == coded.size() - 1) {
            name += ch;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        // %XX gives the character of two hex digits and %UXXXX that of four, so "%20" is a space
        // and "%U0905" is U+0905. A '%' without valid digits stays as it is.
        if (coded[first] == 'U') {
            ++first;
            digits = 4;
        }
        bool ok = false;
        const ushort code = first + digits > coded.size() ? 0 : coded.mid(first, digits).toUShort(&ok, 16);
        if (!ok) {
            name += '%';
            ++i;
            continue;
        }
        name += QChar(code);
        i = first + digits;
    }
    return name;
}

QString IniLookupName(const QString& name) {
    QString key;
    key.reserve(name.size());
    for (const QChar ch : name)
        if (ch != '/' || (!key.isEmpty() && !key.endsWith('/'))) key += ch;
    if (key.endsWith('/')) key.chop(1);
    return key;
}

QString SectionPrefix(std::string_view header) {
    const std::size_t close = header.find(']');
    // The name runs from after '[' to the first ']', or to the end where there is none.
    const std::string_view name =
        IniTrimmed(header.substr(1, close == std::string_view::npos ? close : close - 1));
    const QString latin = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    // [general] holds the top-level keys and so gives no prefix; [%general] is the group named
    // general itself.
    if (latin.compare("general", Qt::CaseInsensitive) == 0) return {};
    if (latin.compare("%general", Qt::CaseInsensitive) == 0) return latin.mid(1) + "/";
    return IniName(name) + "/";
}

std::string IniKeyText(std::string_view name) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const QChar ch : QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))) {
        const char16_t u = ch.unicode();
        // Letters, digits, '_', '-' and '.' are kept, and '/' becomes a backslash. Other UTF-16
        // units become %XX up to 0xFF and %UXXXX above, so "a b" gives "a%20b".
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
            u == '-' || u == '.') {
            out += static_cast<char>(u);
        } else if (u == '/') {
            out += '\\';
        } else if (u <= 0xFF) {
            out += {'%', hex[u / 16], hex[u % 16]};
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(u >> shift) & 0xF];
        }
    }
    return out;
}

std::string IniValueText(std::string_view text) {
    std::string value(text);
    // A value holding a NUL is wrapped as @String(...), and one starting with '@' gets a second
    // '@' in front.
    if (value.find('\0') != std::string::npos)
        value = "@String(" + value + ")";
    else if (value.starts_with('@'))
        value.insert(value.begin(), '@');
    static const char hex[] = "0123456789abcdef";
    std::string out;
    bool quotes = false;
    bool afterNumber = false; // a hex digit after \0 or \xN would join its number
    for (const char c : value) {
        const auto u = static_cast<unsigned char>(c);
        quotes = quotes || c == ';' || c == ',' || c == '=';
        // After \0 or a short \xN, a hex digit is escaped too: bytes 0x01 and 'f' give \x1\x66,
        // not \x1f.
        if (afterNumber && std::isxdigit(u)) {
            out += {'\\', 'x', hex[u >> 4], hex[u & 0xF]};
            continue;
        }
        afterNumber = false;
        switch (c) {
        case '\0':
            out += "\\0", afterNumber = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += {'\\', c};
            break;
        default:
            if (u <= 0x1F) {
                out += "\\x";
                if (u >= 0x10) out += hex[u >> 4];
                out += hex[u & 0xF];
                afterNumber = true;
            } else {
                out += c;
            }
        }
    }
    // Values holding ';', ',' or '=', or with a space at either end, are quoted: a;b is written
    // "a;b".
    if (quotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) out = '"' + out + '"';
    return out;
}

std::size_t LineEndFrom(std::string_view data, std::size_t from) {
    while (from < data.size() && !IsLineEnd(data[from]))
        ++from;
    return from;
}

std::size_t PastLineEnd(std::string_view data, std::size_t at) {
    if (at >= data.size()) return data.size();
    return at + (data[at] == '\r' && at + 1 < data.size() && data[at + 1] == '\n' ? 2 : 1);
}

std::pair<std::size_t, std::string> LineAt(std::string_view data, std::size_t offset) {
    std::size_t number = 1;
    std::size_t start = 0;
    for (std::size_t at = LineEndFrom(data, 0); at < offset; at = LineEndFrom(data, start)) {
        start = PastLineEnd(data, at);
        ++number;
    }
    return {number, std::string(data.substr(start, LineEndFrom(data, start) - start))};
}

std::optional<QString> WrittenValue(std::string_view data, const QString& key) {
    const std::size_t first = IniDataStart(data);
    QString section;
    IniLine line;
    // Of the headers whose prefix sorts at or before key, the greatest is taken, so [Data/Sub]
    // wins over [Data] for Data/Sub/X.
    if (key.contains('/'))
        for (std::size_t pos = first; NextIniLine(data, pos, line);) {
            const std::string_view text = data.substr(line.Start, line.End - line.Start);
            if (!text.starts_with('[')) continue;
            const QString prefix = SectionPrefix(text);
            if (!prefix.isEmpty() && prefix <= key && prefix > section) section = prefix;
        }
    // A key outside that section has no written value, and so does a key with '/' but no section
    // for it. A key without '/' is looked for before any header or under [general].
    if (!key.startsWith(section) || (section.isEmpty() && key.contains('/'))) return std::nullopt;
    std::optional<QString> found;
    QString prefix;
    for (std::size_t pos = first; NextIniLine(data, pos, line);) {
        const std::string_view text = data.substr(line.Start, line.End - line.Start);
        if (text.starts_with('[')) {
            prefix = SectionPrefix(text);
            continue;
        }
        if (line.Equals == std::string_view::npos || prefix != section ||
            prefix + IniName(IniTrimmed(text.substr(0, line.Equals - line.Start))) != key)
            continue;
        // The last matching line wins. A value holding a quote or backslash gives no result,
        // though a later plain line for the key still can.
        const std::string_view value = IniTrimmed(text.substr(line.Equals - line.Start + 1));
        if (value.find_first_of("\"\\") != std::string_view::npos)
            found.reset();
        else
            found = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
    }
    return found;
}

} // namespace tormuna

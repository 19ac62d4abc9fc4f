#include "output/SettingsStore.h"

#include "common/Checked.h"
#include "common/Twips.h"
#include "platform/db/DataFiles.h"
#include "platform/files/SaveFile.h"
#include "platform/files/ScratchSweep.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QSysInfo>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tormuna {

namespace {
const char* const Section = "Settings";

QString Key(const char* name) {
    return QString(Section) + "/" + name;
}

std::string Read(QSettings& store, const char* name, const std::string& fallback) {
    if (!store.contains(Key(name))) return fallback;
    return StoredText(store, Key(name)).toStdString();
}

// What stands at a path that is not a plain file, as a message says it.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

std::string NotAFile(const std::filesystem::path& file, mode_t mode) {
    return file.string() + " is " + KindOf(mode) + ", not a file of settings";
}

// The bytes of the settings file, read once by opening it; empty when there
// is no file (or a link whose file is still to be made). A FIFO or device is
// opened without waiting and not read.
std::string ReadOnce(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return {};
        struct stat st {};
        if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) throw Error(NotAFile(file, st.st_mode));
        throw Error("Cannot read " + file.string() + ": " + std::strerror(error));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw Error("Cannot read " + file.string() + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) throw Error(NotAFile(file, st.st_mode));
    constexpr std::size_t kMost = 4 * 1024 * 1024;
    std::string bytes;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Error("Cannot read " + file.string() + ": " + std::strerror(errno));
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
        if (bytes.size() > kMost) throw Error(file.string() + " is too large to be a file of settings");
    }
    return bytes;
}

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

bool IsIniSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// The next line from pos on, read as the INI reader reads it.
bool NextIniLine(std::string_view data, std::size_t& pos, IniLine& line) {
    line = {};
    std::size_t start = pos;
    while (start < data.size() && IsIniSpace(data[start]))
        ++start;
    bool inQuotes = false;
    std::size_t i = start;
    while (i < data.size()) {
        const char ch = data[i++];
        if (ch == '=') {
            if (!inQuotes && line.Equals == std::string_view::npos) line.Equals = i - 1;
        } else if (IsLineEnd(ch)) {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i == data.size()) {
                line.OpenEscape = true;
            } else {
                const char next = data[i++];
                if (i < data.size() && IsLineEnd(next) && IsLineEnd(data[i]) && data[i] != next) ++i;
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (ch == ';') {
            if (i == start + 1) {
                while (i < data.size() && !IsLineEnd(data[i]))
                    ++i;
                while (i < data.size() && IsIniSpace(data[i]))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    line.Start = start;
    line.End = i;
    line.OpenQuote = inQuotes;
    return i > start;
}

std::string_view Trimmed(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A key or section name as the INI reader decodes it: "\" stands for "/",
// %XX and %UXXXX for the characters they code.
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

// The section a header line opens, as the prefix of its keys ("" for General).
QString SectionPrefix(std::string_view header) {
    const std::size_t close = header.find(']');
    const std::string_view name =
        Trimmed(header.substr(1, close == std::string_view::npos ? close : close - 1));
    const QString latin = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    if (latin.compare("general", Qt::CaseInsensitive) == 0) return {};
    if (latin.compare("%general", Qt::CaseInsensitive) == 0) return latin.mid(1) + "/";
    return IniName(name) + "/";
}

// A key as the INI writer writes it: letters, digits and "_-." as they are,
// "/" as "\", other characters as %XX.
std::string IniKeyText(std::string_view name) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '_' || c == '-' || c == '.')
            out += c;
        else if (c == '/')
            out += '\\';
        else
            out += {'%', hex[u / 16], hex[u % 16]};
    }
    return out;
}

// A text as the INI writer writes a value: marked as a string when it holds
// a NUL or starts with "@", control characters, quotes and backslashes
// escaped, and quoted whole when it holds ",", ";" or "=" or starts or ends
// with a blank. The text is UTF-8, and other characters stay as they are.
std::string IniValueText(std::string_view text) {
    std::string value(text);
    if (value.find('\0') != std::string::npos)
        value = "@String(" + value + ")";
    else if (value.starts_with('@'))
        value.insert(0, "@");
    static const char hex[] = "0123456789abcdef";
    std::string out;
    bool quotes = false;
    bool afterNumber = false; // a hex digit after \0 or \xN would join its number
    for (const char c : value) {
        const auto u = static_cast<unsigned char>(c);
        quotes = quotes || c == ';' || c == ',' || c == '=';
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
    if (quotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) out = '"' + out + '"';
    return out;
}

using KeyTexts = std::vector<std::pair<const char*, std::string>>;

// The place of a line end at or after from, or the end of the data.
std::size_t LineEndFrom(std::string_view data, std::size_t from) {
    while (from < data.size() && !IsLineEnd(data[from]))
        ++from;
    return from;
}

// Just past the line end at at (CR LF counts as one).
std::size_t PastLineEnd(std::string_view data, std::size_t at) {
    if (at >= data.size()) return data.size();
    return at + (data[at] == '\r' && at + 1 < data.size() && data[at + 1] == '\n' ? 2 : 1);
}

// The number of the line that holds offset, counted from 1, and its text.
std::pair<std::size_t, std::string> LineAt(std::string_view data, std::size_t offset) {
    std::size_t number = 1;
    std::size_t start = 0;
    for (std::size_t at = LineEndFrom(data, 0); at < offset; at = LineEndFrom(data, start)) {
        start = PastLineEnd(data, at);
        ++number;
    }
    return {number, std::string(data.substr(start, LineEndFrom(data, start) - start))};
}

std::string NamedLine(const std::pair<std::size_t, std::string>& line, const std::filesystem::path& file) {
    return "line " + std::to_string(line.first) + " of " + file.string() + " (\"" + line.second + "\")";
}

// The settings file with the nine keys set. The lines that hold one of them,
// as the INI reader reads the file, are written anew; keys not yet there
// follow the last line of the section, or start it at the end of the file.
// Every other line stays as it is, byte for byte; a line that cannot stay
// so is named in the Error thrown.
std::string WithSettings(std::string_view old, const KeyTexts& values, const std::filesystem::path& file) {
    struct Change {
        std::size_t From, To;
        std::string Bytes;
    };
    std::vector<Change> changes;
    std::vector<bool> present(values.size(), false);
    // The first line end of the file serves the lines added.
    const std::size_t firstEnd = LineEndFrom(old, 0);
    const std::string eol = firstEnd == old.size()
                                ? "\n"
                                : std::string(old.substr(firstEnd, PastLineEnd(old, firstEnd) - firstEnd));

    const QString section = QString(Section) + "/";
    QString prefix;
    // Keys not yet in the file follow the last of the nine in the section,
    // or else the section's last line; the place is just past that line.
    struct Place {
        std::size_t At;
        bool Ours; // the line before it is written anew
    };
    std::optional<Place> afterOurs, afterSection;
    // Where each section is first opened, by the prefix of its keys.
    std::map<QString, std::size_t> headers;
    IniLine line, last;
    std::size_t pos = old.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (NextIniLine(old, pos, line)) {
        last = line;
        const std::string_view text = old.substr(line.Start, line.End - line.Start);
        bool ours = false;
        if (text.starts_with('[')) {
            prefix = SectionPrefix(text);
            headers.try_emplace(prefix, line.Start);
        } else if (line.Equals != std::string_view::npos) {
            const std::string_view key = Trimmed(old.substr(line.Start, line.Equals - line.Start));
            const QString name = prefix + IniName(key);
            for (std::size_t k = 0; k < values.size(); ++k) {
                if (name != section + values[k].first) continue;
                // A key of the section written in another ("Settings\Border"
                // in General) is read only once that other section is; it is
                // written anew to agree, and the key goes in the section too.
                ours = prefix == section;
                present[k] = present[k] || ours;
                // Only the key's own line is written anew: a line the reader
                // takes as part of its value is another's, unless it is blank.
                const std::size_t ownEnd = LineEndFrom(old, line.Start);
                const std::size_t lastEnd = LineEndFrom(old, line.End);
                for (std::size_t at = ownEnd; at < lastEnd;) {
                    const std::size_t from = PastLineEnd(old, at);
                    at = LineEndFrom(old, from);
                    if (!Trimmed(old.substr(from, at - from)).empty())
                        throw Error(
                            NamedLine(LineAt(old, from), file) + " is read as part of \"" + values[k].first +
                            "\" on line " + std::to_string(LineAt(old, line.Start).first) +
                            ", which the save writes anew; correct or remove those lines and save again");
                }
                changes.push_back(
                    {line.Start, ownEnd, std::string(key) + "=" + IniValueText(values[k].second)});
            }
        }
        if (prefix != section) continue;
        const Place here{PastLineEnd(old, LineEndFrom(old, line.End)), ours};
        afterSection = here;
        if (ours) afterOurs = here;
    }

    // The reader looks for a key only in the last section whose name sorts
    // at or before it: a section within ours ("[Settings\Archive]",
    // "[Settings/]") sorting between [Settings] and a key hides the key.
    for (const auto& [name, text] : values) {
        auto hiding = headers.upper_bound(section + name);
        if (hiding == headers.begin() || (--hiding)->first <= section) continue;
        throw Error(NamedLine(LineAt(old, hiding->second), file) + " opens a section within [" + Section +
                    "], where the store's reader would look for the settings saved and not find them; "
                    "correct or remove that line and save again");
    }

    std::string added;
    for (std::size_t k = 0; k < values.size(); ++k)
        if (!present[k]) added += IniKeyText(values[k].first) + "=" + IniValueText(values[k].second) + eol;
    if (!added.empty()) {
        const Place place = afterOurs.value_or(afterSection.value_or(Place{old.size(), false}));
        const bool newSection = !afterSection;
        if (newSection) added = "[" + std::string(Section) + "]" + eol + added;
        if (place.At == old.size() && !Trimmed(old).empty()) {
            // What is added at the end must not become part of the last line:
            // it needs a line end of its own, one more after a backslash,
            // and a blank line before a new section.
            int ends = IsLineEnd(old.back()) ? 0 : 1;
            if (!place.Ours) {
                if (last.OpenQuote)
                    throw Error(NamedLine(LineAt(old, last.Start), file) +
                                " opens a quote that the file never closes, so nothing can follow it; "
                                "correct or remove that line and save again");
                if (last.End == old.size()) ends = 1;
                ends += last.OpenEscape || newSection ? 1 : 0;
            }
            for (; ends > 0; --ends)
                added = eol + added;
        }
        changes.push_back({place.At, place.At, added});
    }

    // An addition goes before a line written anew at the same place.
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
        return std::pair(a.From, a.To) < std::pair(b.From, b.To);
    });
    std::string bytes;
    bytes.reserve(old.size() + 1024);
    std::size_t from = 0;
    for (const Change& c : changes) {
        bytes.append(old.substr(from, c.From - from));
        bytes += c.Bytes;
        from = c.To;
    }
    bytes.append(old.substr(from));
    return bytes;
}
} // namespace

namespace {
// The value of "section/key" as written on the last line the reader takes
// it from, when that is plain text: no quotes or escapes, which the reader
// decodes itself, only the commas it would split the value at. The lines are
// those of the save's scanner, so that both read a file alike; the key is
// looked for where the reader looks, in the section of the last header at or
// before it that is a prefix of it.
std::optional<QString> WrittenValue(const QString& fileName, const QString& key) {
    std::string data;
    try {
        data = ReadOnce(fileName.toStdString());
    } catch (const Error&) {
        return std::nullopt;
    }
    const std::size_t first = data.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    QString section;
    IniLine line;
    if (key.contains('/'))
        for (std::size_t pos = first; NextIniLine(data, pos, line);) {
            const std::string_view text = std::string_view(data).substr(line.Start, line.End - line.Start);
            if (!text.starts_with('[')) continue;
            const QString prefix = SectionPrefix(text);
            if (!prefix.isEmpty() && prefix <= key && prefix > section) section = prefix;
        }
    if (!key.startsWith(section) || (section.isEmpty() && key.contains('/'))) return std::nullopt;
    std::optional<QString> found;
    QString prefix;
    for (std::size_t pos = first; NextIniLine(data, pos, line);) {
        const std::string_view text = std::string_view(data).substr(line.Start, line.End - line.Start);
        if (text.starts_with('[')) {
            prefix = SectionPrefix(text);
            continue;
        }
        if (line.Equals == std::string_view::npos || prefix != section ||
            prefix + IniName(Trimmed(text.substr(0, line.Equals - line.Start))) != key)
            continue;
        const std::string_view value = Trimmed(text.substr(line.Equals - line.Start + 1));
        if (value.find_first_of("\"\\") != std::string_view::npos)
            found.reset();
        else
            found = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
    }
    return found;
}
} // namespace

QString StoredText(QSettings& store, const QString& key, const QString& fallback) {
    const QVariant v = store.value(key);
    if (!v.isValid()) return fallback;
    if (v.typeId() != QMetaType::QStringList) return v.toString();
    if (auto written = WrittenValue(store.fileName(), key)) return *written;
    return v.toStringList().join(", ");
}

std::filesystem::path UserSettingsFile() {
    // The store names its file only once made, and a made store reads its
    // file: a store of a name that is never used gives the folder.
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope, "Zorvath", ".path");
    return std::filesystem::path(probe.fileName().toStdString()).parent_path() / "Zorvath.ini";
}

std::unique_ptr<QSettings> OpenSettingsFile(const std::filesystem::path& file, std::string* problem,
                                            MissingFile missing) {
    std::string why;
    // Read through once as the save reads it: a file that opens but fails on
    // reading would otherwise be taken by the store for an empty one.
    try {
        struct stat st {};
        const bool there = ::stat(file.c_str(), &st) == 0;
        if (!there && errno == ENOENT) {
            if (missing == MissingFile::Refused) why = "no settings file " + file.string();
        } else if (there && !S_ISREG(st.st_mode)) {
            // Not even opened: opening a device can do more than read it.
            why = NotAFile(file, st.st_mode);
        } else {
            ReadOnce(file);
        }
    } catch (const Error& e) {
        why = e.what();
    }
    // An empty store reads no file at all.
    auto store = std::make_unique<QSettings>(why.empty() ? QString::fromStdString(file.string()) : QString(),
                                             QSettings::IniFormat);
    if (why.empty() && store->status() == QSettings::AccessError) {
        why = "Cannot read " + file.string();
        store = std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    }
    if (problem) *problem = why;
    return store;
}

double LeadingNumber(std::string_view text) {
    std::string t;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') t += c;
    // Longest prefix of sign, digits, point, digits, exponent.
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t digitsFrom = i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
        ++i;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
            ++i;
    }
    if (i == digitsFrom || (i == digitsFrom + 1 && t[digitsFrom] == '.')) return 0;
    std::size_t end = i;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        const std::size_t expFrom = j;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j])))
            ++j;
        if (j > expFrom) end = j;
    }
    std::string number = t.substr(t[0] == '+' ? 1 : 0, end - (t[0] == '+' ? 1 : 0));
    double v = 0;
    std::from_chars(number.data(), number.data() + number.size(), v);
    return Finite(v, "number");
}

Int16 InchesToTwips(std::string_view inches) {
    return RoundToInt<Int16>(LeadingNumber(inches) * kTwipsPerInch, "margin");
}

std::string InchesText(double inches) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", inches);
    return buf;
}

PrintLimits PrintLimitsFor(double sheetHeightTwips) {
    PrintLimits l;
    // The planet table's frame stands where it stands at the default margins
    // (one inch and 0.7 inch) while its columns and heading move with them:
    // further left its first column rule runs beside the frame's side, further
    // right it doubles that side and the last heading leaves the table; higher
    // the frame's sides start below its top rule, lower they stand above it.
    l.LeftMin = 0.99;
    l.LeftMax = 1.02;
    l.TopMin = 0.68;
    l.TopMax = 0.72;
    // The footer starts below the border, which ends 15000 twips down.
    l.FooterTopMin = 10.45;
    // Text pages run down to two lines above the footer: further down they
    // would cross the border.
    constexpr double kBodyMost = 10.7;
    // The page number and the three owner lines, and the fifth of an inch at
    // the foot of a sheet that printers leave blank. The preview's canvas is
    // no taller than the paper: the footer shows there too.
    constexpr double kFooterHeight = 740;
    constexpr double kBottomGap = 288;
    const double sheet = std::min<double>(sheetHeightTwips, kPageHeightTwips);
    // Whole hundredths of an inch, as typed.
    const double room = std::floor(TwipsToInches(sheet - kFooterHeight - kBottomGap) * 100) / 100;
    l.FooterTopMax = std::clamp(std::min(room, kBodyMost), l.FooterTopMin, kBodyMost);
    return l;
}

void ReadPrintSettings(ReportSession& s, QSettings& store, const std::filesystem::path& programDir) {
    auto& ps = s.Settings;
    // A value the settings window would have refused is taken for damage: the
    // default serves instead of a page whose text runs off its edge.
    auto inRange = [&](const char* name, double lo, double hi) -> std::optional<double> {
        if (!store.contains(Key(name))) return std::nullopt;
        try {
            const double v = LeadingNumber(Read(store, name, ""));
            if (v >= lo && v <= hi) return v;
        } catch (const ArithmeticError&) {
        }
        return std::nullopt;
    };
    const PrintLimits limits = PrintLimitsFor(kPageHeightTwips);
    const auto left = inRange("Left Margin", limits.LeftMin, limits.LeftMax);
    ps.LeftMargin = left ? RoundToInt<Int16>(*left * kTwipsPerInch, "margin") : kTwipsPerInch; // one inch
    const auto top = inRange("Top Margin", limits.TopMin, limits.TopMax);
    ps.TopMargin = top ? RoundToInt<Int16>(*top * kTwipsPerInch, "margin") : 1008;
    s.TrueRahu = LeadingNumber(Read(store, "True Rahu", "1")) == 1;
    ps.BorderOn = LeadingNumber(Read(store, "Border", "1")) == 1;
    ps.BorderFile = Read(store, "Border File", (programDir / "Images" / "ZV.wmf").string());
    ps.FooterLines(1) = Read(store, "Owner Name", DefaultOwnerName);
    ps.FooterLines(2) = Read(store, "Owner Address", DefaultOwnerAddress);
    ps.FooterLines(3) = Read(store, "Owner Phones", DefaultOwnerPhones);
    ps.FooterTop = inRange("Footer Top Margin", limits.FooterTopMin, limits.FooterTopMax).value_or(10.5);
}

namespace {
void StartPages(ReportSession& s) {
    s.Print.Scale = 1.0;
    s.Print.PageWidth = kPageWidthTwips;
    s.Files->SelectCalcIndexes();
    s.Files->MatchRecordset->Index("ID");
    s.VarshaYears = 1;
}
} // namespace

void ReadStartUpSettings(ReportSession& s, QSettings& store, const std::filesystem::path& programDir) {
    ReadPrintSettings(s, store, programDir);
    StartPages(s);
}

std::string ReloadStartUpSettings(ReportSession& s, const std::filesystem::path& file,
                                  const std::filesystem::path& programDir) {
    std::string problem;
    const auto store = OpenSettingsFile(file, &problem);
    // Defaults in place of what the user saved would print a stranger's footer.
    if (problem.empty()) ReadPrintSettings(s, *store, programDir);
    StartPages(s);
    // Said once, not at every load: the form is loaded again for each report.
    const bool told = problem == s.SettingsProblemTold;
    s.SettingsProblemTold = problem;
    return told ? std::string() : problem;
}

namespace {
// A lock its writer left behind: one of a process of this machine that has
// ended, or one left empty for a second. A writer killed between making the
// lock file and writing its process into it leaves the latter, which Qt
// takes for stale only after half a minute; no live writer leaves it empty
// for a second.
bool LeftBehind(QLockFile& lock) {
    qint64 pid = 0;
    QString host, app;
    if (lock.getLockInfo(&pid, &host, &app))
        return pid > 0 && host == QSysInfo::machineHostName() && ::kill(pid, 0) != 0 && errno == ESRCH;
    const QFileInfo info(lock.fileName());
    return info.exists() && info.lastModified().msecsTo(QDateTime::currentDateTime()) >= 1000;
}

bool TakeLeftBehind(QLockFile& lock) {
    return lock.tryLock(0) || (LeftBehind(lock) && lock.removeStaleLockFile() && lock.tryLock(0));
}

// Removes the lock when it was left behind. Qt's writers remove a stale
// lock only while holding a second lock, its remover's, so that two of them
// never remove one another's fresh lock; so does this.
bool ClearLeftBehind(QLockFile& lock) {
    if (!LeftBehind(lock)) return false;
    QLockFile remover(lock.fileName() + ".rmlock");
    return TakeLeftBehind(remover) && LeftBehind(lock) && lock.removeStaleLockFile();
}

// False when another holds the lock for longer than wait. A lock file that
// cannot be made at all (a full disk, a folder not to be written) lets no
// Qt writer write either, and the save itself then says why it cannot.
// Tried every few milliseconds: Qt's own wait doubles its pauses up to
// seconds, and a save waiting so misses every moment the lock is free
// while another program saves again and again.
bool TakeLock(QLockFile& lock, std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (lock.tryLock(0)) break;
        if (lock.error() != QLockFile::LockFailedError) return true;
        if (ClearLeftBehind(lock)) continue;
        if (std::chrono::steady_clock::now() >= until) return false;
        // Pauses of their own length, so that two waiting saves do not keep step.
        static thread_local std::minstd_rand pause(static_cast<unsigned>(::getpid()));
        ::usleep(static_cast<useconds_t>(5000 + pause() % 10000));
    }
    // A remover's lock left behind by a killed writer stays in the folder
    // for good once the lock it guarded is gone, and one found stale was
    // removed under a remover's lock of its own. With the lock taken, no
    // writer removes it, so these go at once, even one just being made;
    // one that a live writer holds locked is never removed.
    QString remover = lock.fileName();
    for (int depth = 0; depth < 3; ++depth) {
        remover += ".rmlock";
        if (QFileInfo::exists(remover)) QLockFile(remover).removeStaleLockFile();
    }
    return true;
}

std::string LockProblem(const std::filesystem::path& file, std::chrono::milliseconds waited) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", std::chrono::duration<double>(waited).count());
    return file.string() + " is being saved by another program, which has held its lock " + file.string() +
           ".lock for more than " + seconds +
           " seconds; the file is left as it was: try again once that "
           "program has finished";
}
} // namespace

void SavePrintSettings(const std::filesystem::path& file, const StoredSettings& v,
                       std::chrono::milliseconds lockWait) {
    const KeyTexts values = {{"Left Margin", v.LeftMargin},         {"Top Margin", v.TopMargin},
                             {"True Rahu", v.TrueRahu ? "1" : "0"}, {"Border", v.Border ? "1" : "0"},
                             {"Border File", v.BorderFile},         {"Owner Name", v.OwnerName},
                             {"Owner Address", v.OwnerAddress},     {"Owner Phones", v.OwnerPhones},
                             {"Footer Top Margin", v.FooterTop}};
    try {
        std::error_code ec;
        if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), ec))
            if (std::filesystem::create_directories(file.parent_path(), ec); ec)
                throw Error("Cannot make the folder " + file.parent_path().string() + ": " + ec.message());
        RemoveOldScratchFolders(QDir::tempPath().toStdString(),
                                QCoreApplication::applicationName().toStdString());
        // Qt's own writers of the file hold this lock while they read, write
        // and rename it; a save under it neither loses their keys nor has
        // its own lost. A lock left by a writer that died is taken over.
        QLockFile lock(QFileInfo(QString::fromStdString(file.string())).absoluteFilePath() + ".lock");
        if (!TakeLock(lock, lockWait)) throw Error(LockProblem(file, lockWait));
        // Opened, never asked whether it exists: a file being replaced by
        // another program's save is either the old one or the new one.
        const std::string bytes = WithSettings(ReadOnce(file), values, file);
        SaveFile out(file);
        out.Write(bytes);
        // The store's own reader is the judge: the new file replaces the old
        // one only once each value reads back from it as it was given.
        {
            QSettings back(QString::fromStdString(out.NewFile().string()), QSettings::IniFormat);
            for (const auto& [key, text] : values)
                if (StoredText(back, Key(key), "\x01missing").toStdString() != text)
                    throw Error("\"" + Key(key).toStdString() + "\" would not read back from " +
                                file.string() + " as it was saved");
        }
        out.Commit();
    } catch (const UnconfirmedWrite&) {
        throw; // the file holds the values
    } catch (const std::exception& e) {
        throw Error(std::string("The settings could not be saved: ") + e.what());
    }
}

} // namespace tormuna

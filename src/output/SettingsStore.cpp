#include "output/SettingsStore.h"

#include "common/Checked.h"
#include "common/Twips.h"
#include "platform/db/DataFiles.h"
#include "platform/files/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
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

// The value part of "section/key" in the INI file's own lines, when it is
// plain text (no quotes or escapes, which the INI reader handles itself).
// The lines are taken as the INI reader takes them: a byte-order mark is
// skipped, a header ends at its "]", a ";" starts a comment, a line ending
// in a backslash goes on in the next, and the last line of a key holds.
std::optional<QString> WrittenValue(const QString& fileName, const QString& key) {
    const qsizetype slash = key.lastIndexOf('/');
    const QString section = slash < 0 ? QString("General") : key.left(slash);
    const QString name = key.mid(slash + 1);
    // Only a plain file is opened: a FIFO or a device would be waited on.
    const QFileInfo info(fileName);
    if (!info.isFile()) return std::nullopt;
    QFile file(fileName);
    // An INI file is small; anything larger is not read line by line here.
    if (file.size() > 1024 * 1024 || !file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    auto decoded = [](const QString& s) { return QUrl::fromPercentEncoding(s.trimmed().toUtf8()); };
    QString current;
    std::optional<QString> found;
    bool continued = false;
    bool first = true;
    while (!file.atEnd()) {
        QByteArray bytes = file.readLine();
        if (first && bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
        first = false;
        const QString line = QString::fromUtf8(bytes).trimmed();
        const bool wasContinued = continued;
        continued = line.endsWith('\\') && !line.startsWith(';');
        if (wasContinued || line.startsWith(';')) continue;
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            current = decoded(close < 0 ? line.mid(1) : line.mid(1, close - 1));
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq < 0 || current.compare(section, Qt::CaseInsensitive) != 0 || decoded(line.left(eq)) != name)
            continue;
        QString value = line.mid(eq + 1);
        if (value.contains('"') || value.contains('\\')) {
            found.reset();
            continue;
        }
        if (const qsizetype comment = value.indexOf(';'); comment >= 0) value.truncate(comment);
        found = value.trimmed();
    }
    return found;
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

// A file in the scratch folder, written whole; throws Error naming it.
void WriteScratch(const QString& path, const std::string& bytes) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !out.flush())
        throw Error("Cannot write the scratch copy " + path.toStdString() + ": " +
                    out.errorString().toStdString());
}

std::string ReadScratch(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw Error("Cannot read the scratch copy " + path.toStdString() + ": " +
                    in.errorString().toStdString());
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        throw Error("Cannot read the scratch copy " + path.toStdString() + ": " +
                    in.errorString().toStdString());
    return bytes.toStdString();
}

using KeyTexts = std::vector<std::pair<const char*, std::string>>;

// The INI writer's file: the old file's keys with the given ones set.
// Mismatch names a key that does not read back from it as it was set, or
// is empty. Each call reads fresh copies: the store keeps what it parsed
// of a path and would not read the same path again.
struct Produced {
    std::string Bytes;
    QString Mismatch;
};
Produced Produce(const QTemporaryDir& scratch, const std::string& old, const KeyTexts& values) {
    static std::atomic<unsigned> counter{0};
    const QString n = QString::number(counter++);
    const QString work = scratch.filePath("work" + n + ".ini");
    const QString check = scratch.filePath("check" + n + ".ini");
    WriteScratch(work, old);
    Produced p;
    std::map<QString, QVariant> expected;
    {
        QSettings ini(work, QSettings::IniFormat);
        for (const auto& [key, text] : values)
            ini.setValue(Key(key), QString::fromStdString(text));
        ini.sync();
        // A format error is the old file's: the writer still writes what it read.
        if (ini.status() == QSettings::AccessError)
            throw Error("Cannot write the scratch copy " + work.toStdString());
        for (const QString& key : ini.allKeys())
            expected[key] = ini.value(key);
    }
    p.Bytes = ReadScratch(work);
    WriteScratch(check, p.Bytes);
    QSettings back(check, QSettings::IniFormat);
    std::map<QString, QVariant> found;
    for (const QString& key : back.allKeys())
        found[key] = back.value(key);
    for (const auto& [key, text] : values)
        if (StoredText(back, Key(key), "\x01missing").toStdString() != text) p.Mismatch = Key(key);
    if (p.Mismatch.isEmpty())
        for (const auto& [key, value] : expected)
            if (auto it = found.find(key); it == found.end() || it->second != value) {
                p.Mismatch = key;
                break;
            }
    if (p.Mismatch.isEmpty() && found.size() != expected.size()) {
        for (const auto& [key, value] : found)
            if (!expected.count(key)) {
                p.Mismatch = key;
                break;
            }
    }
    return p;
}

// The old file's lines, each with its line end.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find('\n', from);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(from, end - from));
        from = end;
    }
    return lines;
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

std::unique_ptr<QSettings> OpenSettingsFile(const std::filesystem::path& file, std::string* problem) {
    struct stat st {};
    std::string why;
    if (::stat(file.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            why = NotAFile(file, st.st_mode);
        else if (::access(file.c_str(), R_OK) != 0)
            why = "Cannot read " + file.string() + ": " + std::strerror(errno);
    } else if (errno != ENOENT) {
        why = "Cannot read " + file.string() + ": " + std::strerror(errno);
    }
    if (problem) *problem = why;
    // An empty store reads no file at all.
    if (!why.empty()) return std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QString::fromStdString(file.string()), QSettings::IniFormat);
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

void SavePrintSettings(const std::filesystem::path& file, const StoredSettings& v) {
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
        // Opened, never asked whether it exists: a file being replaced by
        // another program's save is either the old one or the new one.
        const std::string old = ReadOnce(file);
        QTemporaryDir scratch;
        if (!scratch.isValid())
            throw Error("Cannot make a scratch folder in " + QDir::tempPath().toStdString() + ": " +
                        scratch.errorString().toStdString());
        const Produced p = Produce(scratch, old, values);
        if (!p.Mismatch.isEmpty()) {
            // The first line of the old file that stops the values reading back.
            const std::vector<std::string> lines = Lines(old);
            std::string prefix;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                prefix += lines[i];
                if (Produce(scratch, prefix, values).Mismatch.isEmpty()) continue;
                std::string shown = lines[i];
                while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r'))
                    shown.pop_back();
                throw Error("line " + std::to_string(i + 1) + " of " + file.string() + " (\"" + shown +
                            "\") would not read back as it stands once the file is written again; "
                            "correct or remove that line and save again");
            }
            throw Error("\"" + p.Mismatch.toStdString() + "\" would not read back from " + file.string() +
                        " as it was saved");
        }
        WriteWholeFile(file, p.Bytes);
    } catch (const UnconfirmedWrite&) {
        throw; // the file holds the values
    } catch (const std::exception& e) {
        throw Error(std::string("The settings could not be saved: ") + e.what());
    }
}

} // namespace tormuna

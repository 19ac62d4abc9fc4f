#include "output/SettingsStore.h"

#include "common/Checked.h"
#include "common/Twips.h"
#include "platform/files/SaveFile.h"

#include <QFile>
#include <QSettings>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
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
std::optional<QString> WrittenValue(const QString& fileName, const QString& key) {
    const qsizetype slash = key.lastIndexOf('/');
    const QString section = slash < 0 ? QString("General") : key.left(slash);
    const QString name = key.mid(slash + 1);
    QFile file(fileName);
    // An INI file is small; anything larger is not read line by line here.
    if (file.size() > 1024 * 1024 || !file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    auto decoded = [](const QString& s) { return QUrl::fromPercentEncoding(s.trimmed().toUtf8()); };
    QString current;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            current = decoded(line.mid(1, line.size() - 2));
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq < 0 || current.compare(section, Qt::CaseInsensitive) != 0 || decoded(line.left(eq)) != name)
            continue;
        const QString value = line.mid(eq + 1).trimmed();
        if (value.contains('"') || value.contains('\\')) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

// A text as the INI reader gives it back unchanged: in quotes, with quotes,
// backslashes and control characters escaped, and a leading @ doubled (the
// reader takes @ for the start of a type).
std::string IniValue(const std::string& text) {
    std::string out = text.starts_with('@') ? "\"@" : "\"";
    // A hexadecimal digit after a \x escape would be read as part of it.
    bool afterHex = false;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || (afterHex && std::isxdigit(c))) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%x", c);
            out += hex;
            afterHex = true;
            continue;
        }
        afterHex = false;
        if (c == '"' || c == '\\') out += '\\';
        out += ch;
    }
    return out + '"';
}

std::string IniKey(const std::string& name) {
    return QString::fromStdString(name).toUtf8().toPercentEncoding().toStdString();
}

std::string Decoded(const std::string& text) {
    return QUrl::fromPercentEncoding(QByteArray::fromStdString(text).trimmed()).toStdString();
}

// The store's file with the given keys of the section set to their texts;
// every other line stays as it was.
std::string IniFileWith(const std::string& old,
                        const std::vector<std::pair<std::string, std::string>>& values) {
    std::vector<std::string> lines;
    std::size_t insertAt = std::string::npos;
    std::string section;
    std::size_t from = 0;
    while (from < old.size()) {
        std::size_t end = old.find('\n', from);
        if (end == std::string::npos) end = old.size();
        std::string line = old.substr(from, end - from);
        from = end + 1;
        if (line.ends_with('\r')) line.pop_back();
        const std::string trimmed = QByteArray::fromStdString(line).trimmed().toStdString();
        if (trimmed.starts_with('[') && trimmed.ends_with(']')) {
            if (section == Section && insertAt == std::string::npos) insertAt = lines.size();
            section = Decoded(trimmed.substr(1, trimmed.size() - 2));
        } else if (const auto eq = trimmed.find('='); section == Section && eq != std::string::npos) {
            const std::string key = Decoded(trimmed.substr(0, eq));
            if (std::any_of(values.begin(), values.end(), [&](const auto& v) { return v.first == key; }))
                continue;
        }
        lines.push_back(line);
    }
    if (section == Section && insertAt == std::string::npos) insertAt = lines.size();
    std::vector<std::string> added;
    if (insertAt == std::string::npos) {
        if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
        lines.push_back(std::string("[") + Section + "]");
        insertAt = lines.size();
    }
    for (const auto& [key, text] : values)
        added.push_back(IniKey(key) + "=" + IniValue(text));
    // Blank lines at the end of the section stay after the new keys.
    while (insertAt > 0 && lines[insertAt - 1].empty())
        --insertAt;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), added.begin(), added.end());
    std::string out;
    for (const auto& line : lines)
        out += line + "\n";
    return out;
}
} // namespace

QString StoredText(QSettings& store, const QString& key, const QString& fallback) {
    const QVariant v = store.value(key);
    if (!v.isValid()) return fallback;
    if (v.typeId() != QMetaType::QStringList) return v.toString();
    if (auto written = WrittenValue(store.fileName(), key)) return *written;
    return v.toStringList().join(", ");
}

std::unique_ptr<QSettings> OpenUserSettings() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Zorvath", "Zorvath");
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

void SavePrintSettings(QSettings& store, const StoredSettings& v) {
    // The store's own writer takes a full disk for success and leaves the
    // file empty, so the file is written here, whole or not at all.
    const std::filesystem::path file = store.fileName().toStdString();
    try {
        std::string old;
        if (QFile in(store.fileName()); in.exists()) {
            if (!in.open(QIODevice::ReadOnly)) throw Error(in.errorString().toStdString());
            old = in.readAll().toStdString();
            if (in.error() != QFileDevice::NoError) throw Error(in.errorString().toStdString());
        }
        std::filesystem::create_directories(file.parent_path());
        WriteWholeFile(file, IniFileWith(old, {{"Left Margin", v.LeftMargin},
                                               {"Top Margin", v.TopMargin},
                                               {"True Rahu", v.TrueRahu ? "1" : "0"},
                                               {"Border", v.Border ? "1" : "0"},
                                               {"Border File", v.BorderFile},
                                               {"Owner Name", v.OwnerName},
                                               {"Owner Address", v.OwnerAddress},
                                               {"Owner Phones", v.OwnerPhones},
                                               {"Footer Top Margin", v.FooterTop}}));
    } catch (const std::exception& e) {
        throw Error(std::string("The settings could not be saved: ") + e.what());
    }
    // Read back what was written.
    store.sync();
    if (store.status() != QSettings::NoError) throw Error("The settings could not be read back");
}

} // namespace tormuna

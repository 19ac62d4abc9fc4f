#include "output/SettingsStore.h"

#include "common/Checked.h"

#include <QFile>
#include <QSettings>
#include <QUrl>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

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

void Write(QSettings& store, const char* name, const std::string& text) {
    store.setValue(Key(name), QString::fromStdString(text));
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
    return RoundToInt<Int16>(LeadingNumber(inches) * 1440, "margin");
}

std::string InchesText(double inches) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", inches);
    return buf;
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
    const auto left = inRange("Left Margin", 0, 2);
    ps.LeftMargin = left ? RoundToInt<Int16>(*left * 1440, "margin") : 1440;
    const auto top = inRange("Top Margin", 0, 2);
    ps.TopMargin = top ? RoundToInt<Int16>(*top * 1440, "margin") : 1008;
    s.TrueRahu = LeadingNumber(Read(store, "True Rahu", "1")) == 1;
    ps.BorderOn = LeadingNumber(Read(store, "Border", "1")) == 1;
    ps.BorderFile = Read(store, "Border File", (programDir / "Images" / "ZV.wmf").string());
    ps.FooterLines(1) = Read(store, "Owner Name", DefaultOwnerName);
    ps.FooterLines(2) = Read(store, "Owner Address", DefaultOwnerAddress);
    ps.FooterLines(3) = Read(store, "Owner Phones", DefaultOwnerPhones);
    ps.FooterTop = inRange("Footer Top Margin", 10, 11.5).value_or(10.5);
}

void SavePrintSettings(QSettings& store, const StoredSettings& v) {
    Write(store, "Left Margin", v.LeftMargin);
    Write(store, "Top Margin", v.TopMargin);
    Write(store, "True Rahu", v.TrueRahu ? "1" : "0");
    Write(store, "Border", v.Border ? "1" : "0");
    Write(store, "Border File", v.BorderFile);
    Write(store, "Owner Name", v.OwnerName);
    Write(store, "Owner Address", v.OwnerAddress);
    Write(store, "Owner Phones", v.OwnerPhones);
    Write(store, "Footer Top Margin", v.FooterTop);
    store.sync();
    if (store.status() != QSettings::NoError) throw Error("The settings could not be saved");
}

} // namespace tormuna

#include "output/SettingsStore.h"

#include "common/Checked.h"

#include <QSettings>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace tormuna {

namespace {
const char* const Section = "Settings";

QString Key(const char* name) {
    return QString(Section) + "/" + name;
}

std::string Read(QSettings& store, const char* name, const std::string& fallback) {
    const QVariant v = store.value(Key(name));
    return v.isValid() ? v.toString().toStdString() : fallback;
}

void Write(QSettings& store, const char* name, const std::string& text) {
    store.setValue(Key(name), QString::fromStdString(text));
}
} // namespace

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

void ReadPrintSettings(Session& s, QSettings& store, const std::filesystem::path& programDir) {
    auto& ps = s.Settings;
    try {
        ps.LeftMargin = InchesToTwips(Read(store, "Left Margin", "1"));
    } catch (const ArithmeticError&) {
        ps.LeftMargin = 1440;
    }
    try {
        ps.TopMargin = InchesToTwips(Read(store, "Top Margin", "0.7"));
    } catch (const ArithmeticError&) {
        ps.TopMargin = 1008;
    }
    s.TrueRahu = LeadingNumber(Read(store, "True Rahu", "1")) == 1;
    ps.BorderOn = LeadingNumber(Read(store, "Border", "1")) == 1;
    ps.BorderFile = Read(store, "Border File", (programDir / "Images" / "ZV.wmf").string());
    ps.FooterLines(1) = Read(store, "Owner Name", DefaultOwnerName);
    ps.FooterLines(2) = Read(store, "Owner Address", DefaultOwnerAddress);
    ps.FooterLines(3) = Read(store, "Owner Phones", DefaultOwnerPhones);
    ps.FooterTop = LeadingNumber(Read(store, "Footer Top Margin", "10.5"));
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

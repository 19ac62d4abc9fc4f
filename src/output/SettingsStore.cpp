#include "output/SettingsStore.h"

#include "common/Checked.h"
#include "common/Twips.h"
#include "platform/db/DataFiles.h"
#include "platform/files/SaveFile.h"

#include <QSettings>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>

namespace tormuna {

namespace {
const char* const Section = "Settings";
const char* const What = "the print settings";

// The nine keys, in the order the settings window writes them.
constexpr const char* KeyNames[] = {"Left Margin",   "Top Margin",   "True Rahu",
                                    "Border",        "Border File",  "Owner Name",
                                    "Owner Address", "Owner Phones", "Footer Top Margin"};

QString Key(const char* name) {
    return QString(Section) + "/" + name;
}

std::string Read(QSettings& store, const char* name, const std::string& fallback) {
    if (!store.contains(Key(name))) return fallback;
    return StoredText(store, Key(name)).toStdString();
}
} // namespace

std::filesystem::path UserSettingsFile() {
    // The store names its file only once made, and a made store reads its
    // file: a store of a name that is never used gives the folder.
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope, "Zorvath", ".path");
    return std::filesystem::path(probe.fileName().toStdString()).parent_path() / "Zorvath.ini";
}

std::unique_ptr<QSettings> OpenPrintSettings(const std::filesystem::path& file, std::string* problem,
                                             MissingFile missing) {
    return OpenSettingsFile(file, {Section, {std::begin(KeyNames), std::end(KeyNames)}, What}, problem,
                            missing);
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
    const auto store = OpenPrintSettings(file, &problem);
    // Defaults in place of what the user saved would print a stranger's footer.
    if (problem.empty()) ReadPrintSettings(s, *store, programDir);
    StartPages(s);
    // Said once, not at every load: the form is loaded again for each report.
    const bool told = problem == s.SettingsProblemTold;
    s.SettingsProblemTold = problem;
    return told ? std::string() : problem;
}

void SavePrintSettings(const std::filesystem::path& file, const StoredSettings& v,
                       std::chrono::milliseconds lockWait) {
    const std::string texts[std::size(KeyNames)] = {
        v.LeftMargin, v.TopMargin,    v.TrueRahu ? "1" : "0", v.Border ? "1" : "0", v.BorderFile,
        v.OwnerName,  v.OwnerAddress, v.OwnerPhones,          v.FooterTop};
    IniKeyTexts values;
    for (std::size_t k = 0; k < std::size(KeyNames); ++k)
        values.emplace_back(KeyNames[k], texts[k]);
    try {
        SaveIniSection(file, Section, values, What, lockWait);
    } catch (const UnconfirmedWrite&) {
        throw; // the file holds the values
    } catch (const std::exception& e) {
        throw Error(std::string("The settings could not be saved: ") + e.what());
    }
}

} // namespace tormuna

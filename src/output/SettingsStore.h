#pragma once
// The print settings in the per-user settings store: application "Zorvath",
// section "Settings", nine keys stored as texts.
#include "output/ReportSession.h"

#include <QString>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class QSettings;

namespace tormuna {

// The per-user settings file of the application "Zorvath".
std::filesystem::path UserSettingsFile();

// What a missing settings file means: a fresh start, or a wrong name.
enum class MissingFile { Empty, Refused };

// The store over a settings file. Whatever stands at the path is looked at
// before it is opened, so that a FIFO or a device is never waited on, and
// read through as a save reads it: a FIFO, device, socket or folder, a file
// that cannot be read or is too large, or a missing file that is Refused,
// gives an empty store, and problem (when given) names the file and says why.
std::unique_ptr<QSettings> OpenSettingsFile(const std::filesystem::path& file, std::string* problem = nullptr,
                                            MissingFile missing = MissingFile::Empty);

// The text of a key as written in the INI file. The INI reader splits a
// value with an unquoted comma ("12, Main Road") into a list; such a value
// is read from its line instead. The fallback when the key is missing.
QString StoredText(QSettings& store, const QString& key, const QString& fallback = {});

// A text's leading number, blanks ignored, a point as the decimal
// separator; 0 when it starts with no number.
double LeadingNumber(std::string_view text);

// Inches as typed to twips, halves to even. A margin beyond the 16-bit
// field is an error.
Int16 InchesToTwips(std::string_view inches);

// Twips or inches written as a short decimal number: 1440 twips give "1".
std::string InchesText(double inches);

// The neutral owner lines of a fresh installation.
inline constexpr const char* DefaultOwnerName = "Your Name";
inline constexpr const char* DefaultOwnerAddress = "Your Address";
inline constexpr const char* DefaultOwnerPhones = "Your Phone Numbers";

// The margins and the footer top, in inches, with which every page reads
// cleanly: texts, charts and tables apart, their lines whole and inside the
// default border, the body above the footer, and the footer on a sheet of
// the given height in twips. Both ends of each range are allowed.
struct PrintLimits {
    double LeftMin = 0, LeftMax = 0;
    double TopMin = 0, TopMax = 0;
    double FooterTopMin = 0, FooterTopMax = 0;
};
PrintLimits PrintLimitsFor(double sheetHeightTwips);

// Reads the nine keys into s.Settings and s.TrueRahu, with their defaults
// for missing keys. A margin or footer top outside the limits of the page
// canvas, which the settings window never stores, keeps its default.
void ReadPrintSettings(ReportSession& s, QSettings& store, const std::filesystem::path& programDir);

// What a window that draws pages starts from: the stored print settings,
// pages drawn at scale 1 and kPageWidthTwips wide, the calculation indexes
// selected and one annual year.
void ReadStartUpSettings(ReportSession& s, QSettings& store, const std::filesystem::path& programDir);

// The same for a window loaded again later, from the settings file. A file
// that cannot be read leaves the print settings in force as they are.
// Returns what stands in the way when the user was not told of it last
// time, else empty.
std::string ReloadStartUpSettings(ReportSession& s, const std::filesystem::path& file,
                                  const std::filesystem::path& programDir);

// The nine texts as the settings window stores them.
struct StoredSettings {
    std::string LeftMargin;
    std::string TopMargin;
    bool TrueRahu = true;
    bool Border = true;
    std::string BorderFile;
    std::string OwnerName;
    std::string OwnerAddress;
    std::string OwnerPhones;
    std::string FooterTop;
};
// Writes the nine keys into the settings file, whole or not at all. The
// lines that hold them are written anew where they stand, as the store's INI
// writer writes them, and keys not yet there join the section; every other
// line stays as it is, byte for byte, with its own line end. The file is put
// in place only once every value reads back from it through the store. Throws
// Error naming the file and saying why it could not, or naming the first line
// that could not stay as it is, or UnconfirmedWrite when the file holds the
// values but the folder's sync failed. The save takes the lock Qt's own
// writers of the file take ("<file>.lock"), waiting for it at most lockWait.
inline constexpr std::chrono::milliseconds SettingsLockWait{5000};
void SavePrintSettings(const std::filesystem::path& file, const StoredSettings& v,
                       std::chrono::milliseconds lockWait = SettingsLockWait);

} // namespace tormuna

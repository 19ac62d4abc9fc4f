#pragma once
// An INI settings file shared with Qt's own settings store: opened only once
// looked at, read as that store reads it, and saved key by key under the
// lock its writers take, every other line kept byte for byte.
#include <QString>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QSettings;

namespace tormuna {

// What a missing settings file means: a fresh start, or a wrong name.
enum class MissingFile { Empty, Refused };

// The keys a program keeps in one section, by their names within it, and
// what they are to its user ("the print settings").
struct SectionKeys {
    std::string Section;
    std::vector<std::string> Names;
    std::string What = "the settings";
};

// The store over a settings file. Whatever stands at the path is looked at
// before it is opened, so that a FIFO or a device is never waited on, and
// read through as a save reads it: a FIFO, device, socket or folder, a file
// that cannot be read or is too large, one with a section that hides some of
// the keys from the store's reader (which the save refuses too), or a
// missing file that is Refused, gives an empty store, and problem (when
// given) names the file, or the line, and says why.
std::unique_ptr<QSettings> OpenSettingsFile(const std::filesystem::path& file, const SectionKeys& keys,
                                            std::string* problem = nullptr,
                                            MissingFile missing = MissingFile::Empty);

// The text of a key as written in the INI file. The INI reader splits a
// value with an unquoted comma ("12, Main Road") into a list; such a value
// is read from its line instead. The fallback when the key is missing.
QString StoredText(QSettings& store, const QString& key, const QString& fallback = {});

// Keys of one section, by their names within it, and their texts.
using IniKeyTexts = std::vector<std::pair<std::string, std::string>>;

// Writes the keys into the section of the settings file, whole or not at
// all. Every line the store looks up as one of the keys, however its name is
// spelt and in whichever section, keeps its name and gets the value as the
// store's INI writer writes it; keys not yet in the section join it, and
// every other line stays as it is, byte for byte, with its own line end. The
// file is put in place only once every value reads back from it through the
// store. Throws Error naming the file and saying why it could not, or naming
// the first line that could not stay as it is, or UnconfirmedWrite when the
// file holds the values but the folder's sync failed. The save takes the
// lock Qt's own writers of the file take ("<file>.lock"), waiting for it at
// most lockWait. what names the keys to the user, as SectionKeys::What.
void SaveIniSection(const std::filesystem::path& file, const std::string& section, const IniKeyTexts& values,
                    const std::string& what, std::chrono::milliseconds lockWait);

} // namespace tormuna

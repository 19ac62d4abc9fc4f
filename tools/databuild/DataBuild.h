#pragma once
#include "common/Error.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tormuna {

// A source under data/ that cannot be built: bad syntax, a duplicate key,
// a reference to a missing row, or (in strict mode) a missing text.
class BuildError : public Error {
public:
    explicit BuildError(const std::string& message) : Error(message) {}
};

struct BuildOptions {
    std::filesystem::path sourceDir; // the data/ folder
    std::filesystem::path outputDir; // the program's Data/ folder
    std::filesystem::path iniFile;   // installation settings with the passwords
    bool strict = false;             // keys missing from the texts fail the build
};

struct BuildReport {
    std::vector<std::string> warnings;
};

// Keys are stored upper case without trailing blanks; the readers upper-case
// and blank-pad what they seek, and the collation ignores case and padding.
std::string NormaliseKey(std::string_view key);

// Hindi columns are authored in Unicode and stored as the display fonts'
// 8-bit codes, each code written as its Windows-1252 character in UTF-8
// (StoredHindiToCodes reads them back). Every Hindi text of the data files passes through here.
// where names the text in the message of a text that cannot be stored.
std::string EncodeHindi(const std::string& utf8, const std::string& where);

// Builds zvbData1.db, zvbData2.db and zvbData3.db into outputDir. All three
// are written to temporary files first and renamed only when every one of them
// is complete, so a failed build leaves the previous files as they were.
BuildReport BuildDataFiles(const BuildOptions& options);

} // namespace tormuna

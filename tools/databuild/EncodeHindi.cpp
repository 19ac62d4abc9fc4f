#include "DataBuild.h"

#include "platform/hindi/HindiCodec.h"

namespace tormuna {

// Stored Hindi is the display fonts' codes in their stored form; a text that
// does not read back exactly as written fails the build.
std::string EncodeHindi(const std::string& utf8, const std::string& where) {
    try {
        return CodesToStoredHindi(UnicodeToCodesVerified(utf8));
    } catch (const Error& e) {
        throw BuildError(where + ": " + e.what());
    }
}

} // namespace tormuna

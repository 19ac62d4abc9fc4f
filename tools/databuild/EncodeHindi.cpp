#include "DataBuild.h"

namespace tormuna {

std::string EncodeHindi(const std::string& utf8) {
    // The font-code converter plugs in here: return UnicodeToCodes(utf8), which
    // throws on a character the fonts cannot show. Until it lands the Unicode
    // text is stored as written.
    return utf8;
}

} // namespace tormuna

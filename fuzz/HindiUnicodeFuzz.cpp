// UTF-8 text to the stored Hindi codes: refused with an Error, or codes
// that read back as the text once verified.
#include "FuzzCheck.h"
#include "common/Error.h"
#include "platform/hindi/HindiCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tormuna;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const std::string codes = UnicodeToCodes(text);
        CodesToUnicode(codes);
    } catch (const Error&) {
    }
    std::string verified;
    try {
        verified = UnicodeToCodesVerified(text);
    } catch (const Error&) {
        verified.clear();
    }
    // What passes the check once passes it again from its own reading.
    if (!verified.empty()) {
        try {
            FUZZ_CHECK(UnicodeToCodesVerified(CodesToUnicode(verified)) == verified);
        } catch (const Error&) {
            FUZZ_CHECK(!"the reading of verified codes is refused");
        }
    }
    try {
        Utf8ToWindows1252(text);
    } catch (const Error&) {
    }
    return 0;
}

// Stored 8-bit Hindi codes and Windows-1252 bytes read as Unicode: never
// fails, always gives UTF-8, and the Windows-1252 view keeps every byte.
#include "FuzzCheck.h"
#include "platform/hindi/HindiCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
// Checks that a string is well-formed UTF-8 by reading each lead byte's length: below 0x80 is one
// byte, C2–DF two, E0–EF three, F0–F4 four. Any other lead byte (80–C1, F5–FF) gives length 0 and
// fails. For example, "C3 A9" has n=2, and A9 & C0 is 80, so it passes.
bool IsUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80                ? 1
                              : c >= 0xC2 && c < 0xE0 ? 2
                              : c >= 0xE0 && c < 0xF0 ? 3
                              : c >= 0xF0 && c < 0xF5 ? 4
                                                      : 0;
        // A sequence that runs past the end of the string fails, as does a byte that cannot begin
        // one.
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tormuna;
    // Built with an explicit size, so zero bytes in the input stay part of the text.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(IsUtf8(CodesToUnicode(bytes)));
    const std::string western = Windows1252ToUtf8(bytes);
    FUZZ_CHECK(IsUtf8(western));
    FUZZ_CHECK(Utf8ToWindows1252(western) == bytes);
    return 0;
}

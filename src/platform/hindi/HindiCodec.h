#pragma once
// The 8-bit codes of the Hindi display fonts "Sulekh" and "FS Hindi", and
// their reading as Unicode Devanagari. No Qt here: the data builder uses it.
#include <span>
#include <string>
#include <string_view>

namespace tormuna {

// Stored codes (one byte each) to UTF-8 Devanagari. Never fails: a code the
// fonts do not define shows as U+FFFD and the rest of the text is kept.
// Control codes (line breaks, tabs) pass through unchanged.
std::string CodesToUnicode(std::string_view codes);

// UTF-8 Devanagari to the stored codes. Throws tormuna::Error naming the
// character, its U+XXXX and its byte offset when a character has no code.
std::string UnicodeToCodes(std::string_view utf8);

// A word written with codes of the caller's choice. The fonts have two
// spellings of several letters (?kj and Äj for घर, nks and n¨ for दो), and
// some fixed texts keep the older one in a few words. `codes` is in the stored
// form (the Windows-1252 characters of the codes), as the data files hold it.
struct HindiSpelling {
    std::string_view word;
    std::string_view codes;
};

// UnicodeToCodes, except that each word of `spellings`, wherever it stands as
// a whole word, is written with its codes. Throws tormuna::Error for a
// spelling that is not one word or whose codes do not read as the word.
std::string UnicodeToCodes(std::string_view utf8, std::span<const HindiSpelling> spellings);

// UnicodeToCodes, then reads the codes back and throws tormuna::Error when
// the reading differs from the text (nukta letters compared decomposed).
// The data builder stores only texts that pass this check.
std::string UnicodeToCodesVerified(std::string_view utf8);

// The Windows-1252 view of bytes: each byte as its cp1252 character in
// UTF-8. The five codes cp1252 leaves undefined (0x81 0x8D 0x8F 0x90 0x9D)
// become U+0081 ... U+009D, so every byte survives the round trip.
std::string Windows1252ToUtf8(std::string_view bytes);

// The inverse view; throws tormuna::Error for a character outside it.
std::string Utf8ToWindows1252(std::string_view utf8);

// Hindi columns of the data files hold the codes as their Windows-1252
// characters in UTF-8, so that any SQLite tool reads them as text. These turn
// the stored form into the codes and back.
inline std::string StoredHindiToCodes(std::string_view stored) {
    return Utf8ToWindows1252(stored);
}
inline std::string CodesToStoredHindi(std::string_view codes) {
    return Windows1252ToUtf8(codes);
}

// True for the two families whose texts are stored in these codes.
bool IsHindiCodeFont(std::string_view family);

} // namespace tormuna

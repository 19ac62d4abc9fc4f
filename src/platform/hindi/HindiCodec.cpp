#include "platform/hindi/HindiCodec.h"

#include "common/Error.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tormuna {
namespace {

// ---------------------------------------------------------------------------
// UTF-8

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string ToUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size() * 3);
    for (char32_t c : s)
        AppendUtf8(out, c);
    return out;
}

std::string Hex(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

// A decoded character with the byte offset where it starts.
struct CodePoint {
    char32_t c;
    size_t offset;
};

std::vector<CodePoint> DecodeUtf8(std::string_view s) {
    std::vector<CodePoint> out;
    out.reserve(s.size() / 2 + 8);
    size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        int len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) throw Error("Invalid UTF-8 at byte offset " + std::to_string(i));
        char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        for (int k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b >> 6) != 2) throw Error("Invalid UTF-8 at byte offset " + std::to_string(i));
            c = (c << 6) | (b & 0x3F);
        }
        out.push_back({c, i});
        i += len;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Devanagari classes

constexpr char32_t kVirama = U'\u094D';
constexpr char32_t kNukta = U'\u093C';
constexpr char32_t kRa = U'\u0930';
constexpr char32_t kISign = U'\u093F';
constexpr char32_t kReplacement = U'\uFFFD';

bool IsConsonant(char32_t c) {
    return (c >= 0x915 && c <= 0x939) || (c >= 0x958 && c <= 0x95F) || (c >= 0x978 && c <= 0x97F);
}

// Dependent signs that sit on a consonant: what a reph steps back over.
bool IsSign(char32_t c) {
    return (c >= 0x900 && c <= 0x903) || (c >= 0x93A && c <= 0x93C) || (c >= 0x93E && c <= 0x94C) ||
           c == 0x94E || c == 0x94F || (c >= 0x955 && c <= 0x957) || c == 0x962 || c == 0x963;
}

// Nukta letters in their canonical decomposition, as the codes spell them.
std::u32string DecomposeNukta(std::u32string_view s) {
    std::u32string out;
    out.reserve(s.size() + 4);
    for (char32_t c : s) {
        static constexpr char32_t kBase[] = {0x915, 0x916, 0x917, 0x91C, 0x921, 0x922, 0x92B, 0x92F};
        if (c >= 0x958 && c <= 0x95F) {
            out.push_back(kBase[c - 0x958]);
            out.push_back(kNukta);
        } else if (c == 0x929 || c == 0x931 || c == 0x934) {
            out.push_back(c - 1);
            out.push_back(kNukta);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// The code table

enum class Kind : std::uint8_t {
    Unknown, // not a glyph of the fonts
    Control, // line breaks and tabs pass through
    Blank,
    Other,  // punctuation, digits: drawn where they stand
    Cons,   // a full consonant or conjunct
    Half,   // a half form (consonant + virama); + k is the full consonant
    Matra,  // a vowel sign after the consonant
    Mark,   // anusvara, candrabindu, visarga
    Post,   // nukta, ra below, virama, ya below: stay after the consonant
    Vowel,  // an independent vowel
    ISign,  // f: typed before the cluster it follows in Unicode
    Reph,   // Z: typed after the syllable it precedes in Unicode
    Special // resolved by its neighbours: k, v, b, ',', 0x93, %
};

struct Glyph {
    std::u32string_view text;
    Kind kind = Kind::Unknown;
};

// Status of each code as the fonts' own texts show it: C confirmed, A the
// common typewriter layout (assumed; reliable in the ASCII range). Only C
// codes, and A codes in the ASCII range where no C code exists, are written
// by the encoder below. 0x8F and 0x94 are the plus and dash of the program's
// own glyph table. Codes left unset read as U+FFFD.
using Table = std::array<Glyph, 256>;

Table MakeTable() {
    Table t{};
    auto set = [&t](unsigned char b, std::u32string_view text, Kind k) { t[b] = {text, k}; };
    for (unsigned b = 0; b < 0x20; ++b)
        t[b] = {{}, Kind::Control};
    set(0x20, U" ", Kind::Blank);
    set(0x21, U"!", Kind::Other);           // A
    set(0x22, U"\u0937\u094D", Kind::Half); // A ष्; the texts use 0x93 for it
    set(0x23, U"\u0930\u0941", Kind::Cons); // A रु
    // 0x24: in no layout we know of: left unknown, so it shows as U+FFFD
    set(0x25, U"\u0903", Kind::Special);          // C visarga; colon between blanks
    set(0x26, U"-", Kind::Other);                 // A
    set(0x27, U"\u0936\u094D", Kind::Half);       // C श्
    set(0x28, U";", Kind::Other);                 // C
    set(0x29, U"\u0926\u094D\u0927", Kind::Cons); // A द्ध
    set(0x2A, U"\u2019", Kind::Other);            // A
    set(0x2B, U"\u093C", Kind::Post);             // C nukta
    set(0x2C, U"\u090F", Kind::Special);          // C ए; ,s ऐ
    set(0x2D, U".", Kind::Other);                 // A
    set(0x2E, U"\u0923\u094D", Kind::Half);       // C ण्
    set(0x2F, U"\u0927\u094D", Kind::Half);       // C ध्
    static constexpr std::u32string_view kDigits[] = {U"0", U"1", U"2", U"3", U"4",
                                                      U"5", U"6", U"7", U"8", U"9"};
    for (unsigned d = 0; d < 10; ++d)
        set(0x30 + d, kDigits[d], Kind::Other);
    set(0x3A, U"\u0930\u0942", Kind::Cons);             // C रू
    set(0x3B, U"\u092F", Kind::Cons);                   // C य
    set(0x3C, U"\u0922", Kind::Cons);                   // C ढ
    set(0x3D, U"\u0924\u094D\u0930", Kind::Cons);       // C त्र
    set(0x3E, U"\u091D", Kind::Cons);                   // A झ
    set(0x3F, U"\u0918\u094D", Kind::Half);             // C घ्
    set(0x40, U"/", Kind::Other);                       // A
    set(0x41, U"\u0964", Kind::Other);                  // C danda
    set(0x42, U"\u0920", Kind::Cons);                   // C ठ
    set(0x43, U"\u092C\u094D", Kind::Half);             // C ब्
    set(0x44, U"\u0915\u094D", Kind::Half);             // C क्
    set(0x45, U"\u092E\u094D", Kind::Half);             // A म्
    set(0x46, U"\u0925\u094D", Kind::Half);             // C थ्
    set(0x47, U"\u0933", Kind::Cons);                   // A ळ
    set(0x48, U"\u092D\u094D", Kind::Half);             // A भ्
    set(0x49, U"\u092A\u094D", Kind::Half);             // C प्
    set(0x4A, U"\u0936\u094D\u0930", Kind::Cons);       // A श्र
    set(0x4B, U"\u091C\u094D\u091E", Kind::Cons);       // A ज्ञ
    set(0x4C, U"\u0938\u094D", Kind::Half);             // C स्
    set(0x4D, U"\u0921", Kind::Cons);                   // C ड
    set(0x4E, U"\u091B", Kind::Cons);                   // C छ
    set(0x4F, U"\u0935\u094D", Kind::Half);             // A व्
    set(0x50, U"\u091A\u094D", Kind::Half);             // C च्
    set(0x51, U"\u092B", Kind::Cons);                   // C फ
    set(0x52, U"\u0924\u094D", Kind::Half);             // A त्
    set(0x53, U"\u0948", Kind::Matra);                  // C ै
    set(0x54, U"\u091C\u094D", Kind::Half);             // C ज्
    set(0x55, U"\u0928\u094D", Kind::Half);             // C न्
    set(0x56, U"\u091F", Kind::Cons);                   // C ट
    set(0x57, U"\u0945", Kind::Matra);                  // A ॅ
    set(0x58, U"\u0917\u094D", Kind::Half);             // A ग्
    set(0x59, U"\u0932\u094D", Kind::Half);             // C ल्
    set(0x5A, U"\u0930\u094D", Kind::Reph);             // C reph
    set(0x5B, U"\u0916\u094D", Kind::Half);             // A ख्
    set(0x5C, U"?", Kind::Other);                       // A: the layout draws a question mark here
    set(0x5D, U",", Kind::Other);                       // C
    set(0x5E, U"\u2018", Kind::Other);                  // A
    set(0x5F, U"\u090B", Kind::Vowel);                  // C ऋ
    set(0x60, U"\u0943", Kind::Matra);                  // C ृ
    set(0x61, U"\u0902", Kind::Mark);                   // C anusvara
    set(0x62, U"\u0907", Kind::Special);                // C इ; bZ ई
    set(0x63, U"\u092C", Kind::Cons);                   // C ब
    set(0x64, U"\u0915", Kind::Cons);                   // C क
    set(0x65, U"\u092E", Kind::Cons);                   // C म
    set(0x66, U"\u093F", Kind::ISign);                  // C ि
    set(0x67, U"\u0939", Kind::Cons);                   // C ह
    set(0x68, U"\u0940", Kind::Matra);                  // C ी
    set(0x69, U"\u092A", Kind::Cons);                   // C प
    set(0x6A, U"\u0930", Kind::Cons);                   // C र
    set(0x6B, U"\u093E", Kind::Special);                // C ा; ks ो, kS ौ
    set(0x6C, U"\u0938", Kind::Cons);                   // C स
    set(0x6D, U"\u0909", Kind::Vowel);                  // C उ
    set(0x6E, U"\u0926", Kind::Cons);                   // C द
    set(0x6F, U"\u0935", Kind::Cons);                   // C व
    set(0x70, U"\u091A", Kind::Cons);                   // C च
    set(0x71, U"\u0941", Kind::Matra);                  // C ु
    set(0x72, U"\u0924", Kind::Cons);                   // C त
    set(0x73, U"\u0947", Kind::Matra);                  // C े
    set(0x74, U"\u091C", Kind::Cons);                   // C ज
    set(0x75, U"\u0928", Kind::Cons);                   // C न
    set(0x76, U"\u0905", Kind::Special);                // C अ; vk आ, vks v¨ ओ, vkS v© औ
    set(0x77, U"\u0942", Kind::Matra);                  // C ू
    set(0x78, U"\u0917", Kind::Cons);                   // C ग
    set(0x79, U"\u0932", Kind::Cons);                   // C ल
    set(0x7A, U"\u094D\u0930", Kind::Post);             // C ra below
    set(0x7B, U"\u0915\u094D\u0937\u094D", Kind::Half); // A क्ष्
    set(0x7C, U"\u0926\u094D\u092F", Kind::Cons);       // A द्य
    set(0x7D, U"\u0926\u094D\u0935", Kind::Cons);       // A द्व
    set(0x7E, U"\u094D", Kind::Post);                   // C virama
    set(0x82, U"\u0949", Kind::Matra);                  // A ॉ
    static constexpr std::u32string_view kDevDigits[] = {
        U"\u0967", U"\u0968", U"\u0969", U"\u096A", U"\u096B", U"\u096C", U"\u096D", U"\u096E", U"\u096F"};
    for (unsigned d = 0; d < 9; ++d)
        set(0x83 + d, kDevDigits[d], Kind::Other);      // A १..९
    set(0x8C, U"\u0970", Kind::Other);                  // A
    set(0x8F, U"+", Kind::Other);                       // the fonts' plus
    set(0x91, U"\"", Kind::Other);                      // A
    set(0x92, U"\"", Kind::Other);                      // A
    set(0x93, U"\u0937\u094D", Kind::Special);          // C ष् before a letter, else the colon
    set(0x94, U"-", Kind::Other);                       // the fonts' dash
    set(0x95, U"\u093D", Kind::Other);                  // A ऽ
    set(0x96, U"\u0926\u0943", Kind::Cons);             // A दृ
    set(0x97, U"\u0915\u0943", Kind::Cons);             // A कृ
    set(0x99, U"\u0928\u094D\u0928\u094D", Kind::Half); // A न्न्
    set(0xA1, U"\u0901", Kind::Mark);                   // A candrabindu
    set(0xA5, U"\u091E", Kind::Cons);                   // A ञ
    set(0xA8, U"\u094B", Kind::Matra);                  // C ो
    set(0xA9, U"\u094C", Kind::Matra);                  // C ौ
    set(0xAA, U"\u094D\u0930", Kind::Post);             // A ra below ट ड ढ छ
    set(0xAB, U"\u0924\u094D\u0930\u094D", Kind::Half); // A त्र्
    set(0xB1, U"\u0940\u0902", Kind::Matra);      // A; only seen in b± ईं, alone read as the sign ीं
    set(0xB3, U"\u0919", Kind::Cons);             // A ङ
    set(0xB5, U"-", Kind::Other);                 // C hyphen
    set(0xB6, U"\u092B\u094D", Kind::Half);       // A फ्
    set(0xB7, U"\u093D", Kind::Other);            // A ऽ
    set(0xB8, U"\u092F\u094D", Kind::Half);       // A य्
    set(0xBA, U"\u0939\u094D", Kind::Half);       // A ह्
    set(0xBC, U"(", Kind::Other);                 // C
    set(0xBD, U")", Kind::Other);                 // C
    set(0xBE, U"=", Kind::Other);                 // A
    set(0xBF, U"{", Kind::Other);                 // A
    set(0xC0, U"}", Kind::Other);                 // A
    set(0xC1, U"\u092A\u094D\u0930", Kind::Cons); // A प्र
    set(0xC2, U"\u0916", Kind::Cons);             // C ख
    set(0xC3, U"\u0908", Kind::Vowel);            // A ई
    set(0xC4, U"\u0918", Kind::Cons);             // C घ
    set(0xC5, U"\u090A", Kind::Vowel);            // C ऊ
    set(0xC6, U"\u0923", Kind::Cons);             // C ण
    set(0xC8, U"\u0940\u0902", Kind::Matra);      // A ीं
    set(0xC9, U"\u0925", Kind::Cons);             // C थ
    set(0xCB, U"\u0927\u094D", Kind::Half);       // A ध्
    set(0xCC, U"\u0927", Kind::Cons);             // C ध
    set(0xCD, U"\u091F\u094D\u091F", Kind::Cons); // A ट्ट
    set(0xCE, U"\u091F\u094D\u0920", Kind::Cons); // A ट्ठ
    set(0xCF, U"\u0921\u094D\u0921", Kind::Cons); // A ड्ड
    set(0xD1, U"\u0914", Kind::Vowel);            // C औ
    set(0xD2, U"\u092D", Kind::Cons);             // C भ
    set(0xD3, U"\u0936", Kind::Cons);             // C श
    set(0xD4, U"\u0937", Kind::Cons);             // C ष
    set(0xD5, U"\u0915\u094D\u0937", Kind::Cons); // C क्ष
    set(0xD6, U"\u091D\u094D", Kind::Half);       // A झ्
    set(0xD8, U"\u0915\u094D\u0930", Kind::Cons); // C क्र
    set(0xD9, U"\u0924\u094D\u0924\u094D", Kind::Half); // A त्त्
    set(0xDC, U"\u0936\u094D", Kind::Half);             // A श्
    set(0xDD, U"\u092B\u094D\u0930", Kind::Cons);       // A फ्र
    set(0xDE, U"\u201C", Kind::Other);                  // A
    set(0xDF, U"\u201D", Kind::Other);                  // A
    set(0xE0, U"\u0939\u094D\u0928", Kind::Cons);       // A ह्न
    set(0xE1, U"\u0939\u094D\u092F", Kind::Cons);       // A ह्य
    set(0xE2, U"\u0939\u0943", Kind::Cons);             // A हृ
    set(0xE3, U"\u0939\u094D\u092E", Kind::Cons);       // A ह्म
    set(0xE5, U"\u0966", Kind::Other);                  // A ०
    set(0xE6, U"\u0926\u094D\u0930", Kind::Cons);       // C द्र
    set(0xE7, U"\u092A\u094D\u0930", Kind::Cons);       // A प्र
    set(0xE8, U"\u0927\u094D", Kind::Half);             // A ध्
    set(0xE9, U"\u0928\u094D\u0928", Kind::Cons);       // A न्न
    set(0xEA, U"\u091F\u094D\u091F", Kind::Cons);       // A ट्ट
    set(0xEB, U"\u091F\u094D\u0920", Kind::Cons);       // A ट्ठ
    set(0xEC, U"\u0921\u094D\u0921", Kind::Cons);       // A ड्ड
    set(0xED, U"\u0926\u094D\u0926", Kind::Cons);       // A द्द
    set(0xEE, U"\u094D\u092F", Kind::Post);             // A ya below छ ट ठ ड ढ
    set(0xEF, U"\u0921\u094D\u0922", Kind::Cons);       // A ड्ढ
    set(0xF1, U"\u0970", Kind::Other);                  // A
    set(0xF4, U"\u0915\u094D\u0915", Kind::Cons);       // A क्क
    set(0xF7, U"\u091D\u094D", Kind::Half);             // A झ्
    return t;
}

const Table& Codes() {
    static const Table table = MakeTable();
    return table;
}

// What 0x93 needs after it to be the half ष्: a consonant, a half form or k.
bool IsLetterCode(unsigned char b) {
    const Kind k = Codes()[b].kind;
    return k == Kind::Cons || k == Kind::Half || b == 'k' || b == 0x93;
}

// ---------------------------------------------------------------------------
// Codes to Unicode

class Reader {
public:
    explicit Reader(size_t size) { out_.reserve(size + size / 4); }

    void Put(std::u32string_view text, Kind kind) {
        if (pendingI_) {
            if (kind == Kind::Half && !consonantSeen_) return Append(text);
            if (kind == Kind::Cons && !consonantSeen_) {
                consonantSeen_ = true;
                return Append(text);
            }
            if (kind == Kind::Post && consonantSeen_) {
                // An explicit virama turns the consonant into a half form.
                if (text.size() == 1 && text[0] == kVirama) consonantSeen_ = false;
                return Append(text);
            }
            out_.push_back(kISign);
            pendingI_ = false;
        }
        switch (kind) {
        case Kind::ISign:
            pendingI_ = true;
            consonantSeen_ = false;
            break;
        case Kind::Reph:
            PutReph();
            break;
        default:
            Append(text);
        }
    }

    std::u32string Finish() {
        if (pendingI_) out_.push_back(kISign);
        pendingI_ = false;
        return std::move(out_);
    }

private:
    void Append(std::u32string_view text) { out_.append(text); }

    // र् goes before the whole cluster of the syllable just read.
    void PutReph() {
        size_t p = out_.size();
        while (p > 0 && IsSign(out_[p - 1]))
            --p;
        if (p == 0 || !IsConsonant(out_[p - 1])) {
            out_.append(U"\u0930\u094D");
            return;
        }
        --p;
        while (p >= 2 && out_[p - 1] == kVirama) {
            size_t q = p - 2;
            if (out_[q] == kNukta && q > 0) --q;
            if (!IsConsonant(out_[q])) break;
            p = q;
        }
        out_.insert(p, U"\u0930\u094D");
    }

    std::u32string out_;
    bool pendingI_ = false;
    bool consonantSeen_ = false;
};

// The code at i; -1 past the end.
int CodeAt(std::string_view codes, size_t i) {
    return i < codes.size() ? static_cast<unsigned char>(codes[i]) : -1;
}

// A code whose letter depends on the codes after it (the vowels that start
// with अ, इ and ए, ा against ो and ौ) or before it (visarga against colon).
// Gives how many codes it read, or 0 where the code is a half form after all
// (0x93 before a letter is the half ष्).
size_t ReadSpecial(std::string_view codes, size_t i, Reader& reader) {
    const auto b = static_cast<unsigned char>(codes[i]);
    const int next = CodeAt(codes, i + 1);
    switch (b) {
    case 'k':
        if (next == 's') {
            reader.Put(U"\u094B", Kind::Matra);
            return 2;
        }
        if (next == 'S') {
            reader.Put(U"\u094C", Kind::Matra);
            return 2;
        }
        reader.Put(U"\u093E", Kind::Matra);
        return 1;
    case 'v':
        if (next == 'k') {
            const int after = CodeAt(codes, i + 2);
            if (after == 's' || after == 'S') {
                reader.Put(after == 's' ? U"\u0913" : U"\u0914", Kind::Vowel);
                return 3;
            }
            reader.Put(U"\u0906", Kind::Vowel);
            return 2;
        }
        if (next == 0xA8 || next == 0xA9) {
            reader.Put(next == 0xA8 ? U"\u0913" : U"\u0914", Kind::Vowel);
            return 2;
        }
        reader.Put(U"\u0905", Kind::Vowel);
        return 1;
    case 'b':
        if (next == 'Z' || next == 0xB1) {
            reader.Put(next == 'Z' ? U"\u0908" : U"\u0908\u0902", Kind::Vowel);
            return 2;
        }
        reader.Put(U"\u0907", Kind::Vowel);
        return 1;
    case ',':
        if (next == 's') {
            reader.Put(U"\u0910", Kind::Vowel);
            return 2;
        }
        reader.Put(U"\u090F", Kind::Vowel);
        return 1;
    case '%': {
        const int prev = i > 0 ? static_cast<unsigned char>(codes[i - 1]) : ' ';
        const bool alone = prev == ' ' && (next == ' ' || next < 0);
        reader.Put(alone ? U":" : U"\u0903", alone ? Kind::Other : Kind::Mark);
        return 1;
    }
    case 0x93:
        if (next >= 0 && IsLetterCode(static_cast<unsigned char>(next))) return 0;
        reader.Put(U":", Kind::Other);
        return 1;
    }
    return 0;
}

// A half form; with k after it, the full consonant. Gives how many codes it read.
size_t ReadHalf(const Glyph& g, int next, Reader& reader) {
    if (next == 'k') {
        reader.Put(g.text.substr(0, g.text.size() - 1), Kind::Cons);
        return 2;
    }
    reader.Put(g.text, Kind::Half);
    return 1;
}

} // namespace

std::string CodesToUnicode(std::string_view codes) {
    const Table& table = Codes();
    Reader reader(codes.size());
    size_t i = 0;
    while (i < codes.size()) {
        const auto b = static_cast<unsigned char>(codes[i]);
        const Glyph& g = table[b];
        switch (g.kind) {
        case Kind::Unknown:
            reader.Put(std::u32string_view(&kReplacement, 1), Kind::Other);
            ++i;
            break;
        case Kind::Control: {
            const char32_t c = b;
            reader.Put(std::u32string_view(&c, 1), Kind::Other);
            ++i;
            break;
        }
        case Kind::Special:
            if (const size_t read = ReadSpecial(codes, i, reader)) {
                i += read;
                break;
            }
            [[fallthrough]];
        case Kind::Half:
            i += ReadHalf(g, CodeAt(codes, i + 1), reader);
            break;
        default:
            reader.Put(g.text, g.kind);
            ++i;
            break;
        }
    }
    return ToUtf8(reader.Finish());
}

// ---------------------------------------------------------------------------
// Unicode to codes

namespace {

// Full and half codes of the single consonants; empty: none the encoder may
// write, so the consonant is written full with a virama. Where the texts use
// two spellings (Äj and ?kj घर, t¨ and tks), the single code of the newer
// texts is written: that is how ज़ोरवाथ comes out as t+¨jokÉ.
struct ConsonantCodes {
    const char* full;
    const char* half;
};

const ConsonantCodes* ConsonantCode(char32_t c) {
    static const std::array<ConsonantCodes, 0x3A - 0x15> kCodes = [] {
        std::array<ConsonantCodes, 0x3A - 0x15> a{};
        auto set = [&a](char32_t c, const char* full, const char* half) { a[c - 0x915] = {full, half}; };
        set(0x915, "d", "D");       // क
        set(0x916, "\xC2", "[");    // ख (half: A, ASCII)
        set(0x917, "x", "X");       // ग (half: A, ASCII)
        set(0x918, "\xC4", "?");    // घ
        set(0x919, "\xB3", "");     // ङ (A, high range: its only code; name syllables need it)
        set(0x91A, "p", "P");       // च
        set(0x91B, "N", "");        // छ
        set(0x91C, "t", "T");       // ज
        set(0x91D, ">", "");        // झ (A, ASCII)
        set(0x91E, "\xA5", "");     // ञ (A, high range: its only code; name syllables need it)
        set(0x91F, "V", "");        // ट
        set(0x920, "B", "");        // ठ
        set(0x921, "M", "");        // ड
        set(0x922, "<", "");        // ढ
        set(0x923, "\xC6", ".");    // ण
        set(0x924, "r", "R");       // त (half: A, ASCII)
        set(0x925, "\xC9", "F");    // थ
        set(0x926, "n", "");        // द: typed with a virama, as in~e पद्म
        set(0x927, "\xCC", "/");    // ध
        set(0x928, "u", "U");       // न
        set(0x92A, "i", "I");       // प
        set(0x92B, "Q", "");        // फ
        set(0x92C, "c", "C");       // ब
        set(0x92D, "\xD2", "H");    // भ (half: A, ASCII)
        set(0x92E, "e", "E");       // म (half: A, ASCII)
        set(0x92F, ";", "");        // य
        set(0x930, "j", "");        // र: a reph or ra below in clusters
        set(0x932, "y", "Y");       // ल
        set(0x933, "G", "");        // ळ (A, ASCII)
        set(0x935, "o", "O");       // व (half: A, ASCII)
        set(0x936, "\xD3", "'");    // श
        set(0x937, "\xD4", "\x93"); // ष; the half only before a consonant
        set(0x938, "l", "L");       // स
        set(0x939, "g", "");        // ह
        return a;
    }();
    if (c < 0x915 || c > 0x939) return nullptr;
    const ConsonantCodes& e = kCodes[c - 0x915];
    return e.full ? &e : nullptr;
}

// Conjuncts of two consonants with codes of their own.
struct Conjunct {
    char32_t first, second;
    const char* full;
    const char* half;
};
constexpr Conjunct kConjuncts[] = {
    {0x915, 0x937, "\xD5", "{"}, // क्ष (half: A, ASCII)
    {0x924, 0x930, "=", ""},     // त्र
    {0x915, 0x930, "\xD8", ""},  // क्र
    {0x926, 0x930, "\xE6", ""},  // द्र
    {0x91C, 0x91E, "K", ""},     // ज्ञ (A, ASCII)
};

const char* MatraCode(char32_t c) {
    switch (c) {
    case 0x93E:
        return "k";
    case 0x940:
        return "h";
    case 0x941:
        return "q";
    case 0x942:
        return "w";
    case 0x943:
        return "`";
    case 0x945:
        return "W"; // A, ASCII
    case 0x947:
        return "s";
    case 0x948:
        return "S";
    case 0x94B:
        return "\xA8";
    case 0x94C:
        return "\xA9";
    default:
        return nullptr;
    }
}

const char* VowelCode(char32_t c) {
    switch (c) {
    case 0x905:
        return "v";
    case 0x906:
        return "vk";
    case 0x907:
        return "b";
    case 0x908:
        return "bZ";
    case 0x909:
        return "m";
    case 0x90A:
        return "\xC5";
    case 0x90B:
        return "_";
    case 0x90F:
        return ",";
    case 0x910:
        return ",s";
    case 0x913:
        return "v\xA8";
    case 0x914:
        return "\xD1";
    default:
        return nullptr;
    }
}

const char* OtherCode(char32_t c) {
    switch (c) {
    case ' ':
        return " ";
    case '\t':
        return "\t";
    case '\n':
        return "\n";
    case '\r':
        return "\r";
    case '!':
        return "!";
    case '(':
        return "\xBC";
    case ')':
        return "\xBD";
    case '+':
        return "\x8F";
    case ',':
        return "]";
    case '-':
        return "\xB5";
    case '.':
        return "-";
    case '/':
        return "@";
    case ';':
        return "(";
    case '?':
        return "\\";
    case 0x2018:
        return "^";
    case 0x2019:
        return "*";
    case 0x964:
        return "A";
    case 0x902:
        return "a";
    case 0x93C:
        return "+";
    case 0x94D:
        return "~";
    default:
        break;
    }
    if (c >= '0' && c <= '9') {
        static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        return kDigits[c - '0'];
    }
    return nullptr;
}

// A word of a text with the codes it is written with, its letters as the
// encoder compares them (nukta letters decomposed).
struct WordSpelling {
    std::u32string word;
    std::string codes;
};

// Letters, vowel signs and marks: what a word is made of. The dandas end it.
bool IsWordPart(char32_t c) {
    return c >= 0x900 && c <= 0x97F && c != 0x964 && c != 0x965;
}

class Writer {
public:
    Writer(std::vector<CodePoint> text, const std::vector<WordSpelling>& spellings)
        : text_(std::move(text)), spellings_(spellings) {
        out_.reserve(text_.size() + 8);
    }

    std::string Run() {
        while (i_ < text_.size())
            Step();
        // A colon written as 0x93 reads as ष् before a letter code.
        for (auto [pos, offset] : colons_) {
            if (pos + 1 < out_.size() && IsLetterCode(static_cast<unsigned char>(out_[pos + 1])))
                Fail(':', offset, "a colon cannot stand before a letter");
        }
        return std::move(out_);
    }

private:
    char32_t At(size_t i) const { return i < text_.size() ? text_[i].c : 0; }

    [[noreturn]] void Fail(char32_t c, size_t offset, const char* why = nullptr) const {
        std::string ch;
        AppendUtf8(ch, c);
        std::string msg = "Cannot encode \"" + ch + "\" (" + Hex(c) + ") at byte offset " +
                          std::to_string(offset) + " in the Hindi font codes";
        if (why) msg += std::string(": ") + why;
        throw Error(msg);
    }

    void Step() {
        if (SpelledWord()) return;
        const char32_t c = At(i_);
        if (IsConsonant(c)) return Syllable();
        if (const char* v = VowelCode(c)) {
            out_ += v;
            ++i_;
            return;
        }
        if (c == ':') {
            const bool alone =
                (i_ == 0 || At(i_ - 1) == ' ') && (i_ + 1 == text_.size() || At(i_ + 1) == ' ');
            if (alone) {
                out_ += '%';
            } else {
                colons_.push_back({out_.size(), text_[i_].offset});
                out_ += '\x93';
            }
            ++i_;
            return;
        }
        if (c == 0x903) { // visarga; between blanks the code reads as a colon
            if ((out_.empty() || out_.back() == ' ') && (i_ + 1 == text_.size() || At(i_ + 1) == ' '))
                Fail(c, text_[i_].offset, "a visarga cannot stand between blanks");
            out_ += '%';
            ++i_;
            return;
        }
        if (const char* o = OtherCode(c)) {
            out_ += o;
            ++i_;
            return;
        }
        // A vowel sign with no consonant of its own, as in the slip सूुखे.
        if (const char* m = MatraCode(c)) {
            out_ += m;
            ++i_;
            return;
        }
        if (c == kISign && !IsConsonant(At(i_ + 1))) {
            out_ += 'f';
            ++i_;
            return;
        }
        Fail(c, text_[i_].offset);
    }

    // A whole word that the caller spells with codes of its own.
    bool SpelledWord() {
        if (spellings_.empty() || !IsWordPart(At(i_)) || (i_ > 0 && IsWordPart(At(i_ - 1)))) return false;
        for (const WordSpelling& w : spellings_) {
            const size_t n = w.word.size();
            if (i_ + n > text_.size() || IsWordPart(At(i_ + n))) continue;
            size_t k = 0;
            while (k < n && text_[i_ + k].c == w.word[k])
                ++k;
            if (k < n) continue;
            out_ += w.codes;
            i_ += n;
            return true;
        }
        return false;
    }

    // One consonant with its nukta, as a unit of a cluster.
    struct Unit {
        char32_t c;
        bool nukta;
        size_t offset;
    };

    void Syllable() {
        bool reph = false;
        if (At(i_) == kRa && At(i_ + 1) == kVirama && IsConsonant(At(i_ + 2))) {
            reph = true;
            i_ += 2;
        }
        std::vector<Unit>& units = units_;
        units.clear();
        bool trailingVirama = false;
        for (;;) {
            Unit u{At(i_), false, text_[i_].offset};
            ++i_;
            if (At(i_) == kNukta) {
                u.nukta = true;
                ++i_;
            }
            units.push_back(u);
            if (At(i_) == kVirama && IsConsonant(At(i_ + 1))) {
                ++i_;
                continue;
            }
            if (At(i_) == kVirama) {
                trailingVirama = true;
                ++i_;
            }
            break;
        }
        char32_t matra = 0;
        size_t matraOffset = 0;
        if (!trailingVirama && i_ < text_.size() && (MatraCode(At(i_)) || At(i_) == kISign)) {
            matra = At(i_);
            matraOffset = text_[i_].offset;
            ++i_;
        }

        if (matra == kISign) out_ += 'f';
        // रू has a code of its own.
        if (units.size() == 1 && units[0].c == kRa && !units[0].nukta && matra == 0x942 && !reph) {
            out_ += ':';
            matra = 0;
        } else {
            Cluster(units);
        }
        if (trailingVirama) out_ += '~';
        if (matra != 0 && matra != kISign) {
            const char* code = MatraCode(matra);
            if (!code) Fail(matra, matraOffset);
            if (reph && matra == 0x93E) { // as in vÉZkr~ अर्थात्
                out_ += 'Z';
                reph = false;
            }
            out_ += code;
        }
        if (reph) out_ += 'Z';
    }

    void Cluster(const std::vector<Unit>& u) {
        const size_t n = u.size();
        size_t p = 0;
        while (p < n) {
            // A conjunct with a code of its own.
            bool done = false;
            if (p + 1 < n && !u[p].nukta && !u[p + 1].nukta) {
                for (const Conjunct& cj : kConjuncts) {
                    if (cj.first != u[p].c || cj.second != u[p + 1].c) continue;
                    if (p + 2 == n) {
                        out_ += cj.full;
                    } else if (p + 3 == n && u[n - 1].c == kRa && !u[n - 1].nukta) {
                        out_ += cj.full;
                        out_ += 'z';
                        p = n - 1;
                    } else if (*cj.half) {
                        out_ += cj.half;
                    } else {
                        break;
                    }
                    p += 2;
                    done = true;
                    break;
                }
            }
            if (done) continue;

            const ConsonantCodes* code = ConsonantCode(u[p].c);
            if (!code) Fail(u[p].c, u[p].offset);
            if (p + 1 == n) {
                Full(u[p], *code);
                ++p;
            } else if (p + 2 == n && u[p + 1].c == kRa && !u[p + 1].nukta) {
                Full(u[p], *code);
                out_ += 'z';
                p += 2;
            } else {
                if (*code->half && !u[p].nukta) {
                    out_ += code->half;
                } else {
                    Full(u[p], *code);
                    out_ += '~';
                }
                ++p;
            }
        }
    }

    void Full(const Unit& u, const ConsonantCodes& code) {
        out_ += code.full;
        if (u.nukta) out_ += '+';
    }

    std::vector<CodePoint> text_;
    const std::vector<WordSpelling>& spellings_;
    std::vector<Unit> units_; // reused: one cluster at a time
    size_t i_ = 0;
    std::string out_;
    std::vector<std::pair<size_t, size_t>> colons_;
};

} // namespace

namespace {

std::u32string CodePoints(std::string_view utf8) {
    std::u32string out;
    for (const CodePoint& cp : DecodeUtf8(utf8))
        out.push_back(cp.c);
    return out;
}

std::string Encode(std::string_view utf8, const std::vector<WordSpelling>& spellings) {
    std::vector<CodePoint> text = DecodeUtf8(utf8);
    // Nukta letters are spelled base + nukta by the codes.
    auto precomposed = [](const CodePoint& cp) {
        return (cp.c >= 0x958 && cp.c <= 0x95F) || cp.c == 0x929 || cp.c == 0x931 || cp.c == 0x934;
    };
    if (std::any_of(text.begin(), text.end(), precomposed)) {
        std::vector<CodePoint> split;
        split.reserve(text.size() + 8);
        for (const CodePoint& cp : text) {
            const char32_t one[1] = {cp.c};
            for (char32_t c : DecomposeNukta(std::u32string_view(one, 1)))
                split.push_back({c, cp.offset});
        }
        text = std::move(split);
    }
    return Writer(std::move(text), spellings).Run();
}

} // namespace

std::string UnicodeToCodes(std::string_view utf8) {
    return Encode(utf8, {});
}

std::string UnicodeToCodes(std::string_view utf8, std::span<const HindiSpelling> spellings) {
    std::vector<WordSpelling> words;
    words.reserve(spellings.size());
    for (const HindiSpelling& sp : spellings) {
        WordSpelling w{DecomposeNukta(CodePoints(sp.word)), StoredHindiToCodes(sp.codes)};
        if (w.word.empty() || !std::all_of(w.word.begin(), w.word.end(), IsWordPart))
            throw Error("The spelling of \"" + std::string(sp.word) + "\" is not for one Hindi word");
        if (DecomposeNukta(CodePoints(CodesToUnicode(w.codes))) != w.word)
            throw Error("The codes \"" + std::string(sp.codes) + "\" do not read as \"" +
                        std::string(sp.word) + "\"");
        words.push_back(std::move(w));
    }
    return Encode(utf8, words);
}

std::string UnicodeToCodesVerified(std::string_view utf8) {
    std::string codes = UnicodeToCodes(utf8);
    const std::string back = CodesToUnicode(codes);
    std::u32string want, got;
    for (const CodePoint& cp : DecodeUtf8(utf8))
        want.push_back(cp.c);
    for (const CodePoint& cp : DecodeUtf8(back))
        got.push_back(cp.c);
    want = DecomposeNukta(want);
    got = DecomposeNukta(got);
    if (want != got) {
        size_t k = 0;
        while (k < want.size() && k < got.size() && want[k] == got[k])
            ++k;
        const size_t from = k > 8 ? k - 8 : 0;
        throw Error("Hindi text does not survive the font codes: \"" + ToUtf8(want.substr(from, 24)) +
                    "\" reads back as \"" + ToUtf8(got.substr(from, 24)) + "\" (character " +
                    std::to_string(k) + ")");
    }
    return codes;
}

// ---------------------------------------------------------------------------
// Windows-1252

namespace {

// 0x80..0x9F; the undefined codes map to the C1 control of the same number.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b);
    }
    return out;
}

std::string Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const CodePoint& cp : DecodeUtf8(utf8)) {
        const char32_t c = cp.c;
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        int found = -1;
        for (int k = 0; k < 32; ++k) {
            if (kCp1252High[k] == c) found = k;
        }
        if (found < 0) {
            std::string ch;
            AppendUtf8(ch, c);
            throw Error("Cannot write \"" + ch + "\" (" + Hex(c) + ") at byte offset " +
                        std::to_string(cp.offset) + " as Windows-1252");
        }
        out.push_back(static_cast<char>(0x80 + found));
    }
    return out;
}

bool IsHindiCodeFont(std::string_view family) {
    auto equals = [family](std::string_view name) {
        if (family.size() != name.size()) return false;
        for (size_t k = 0; k < name.size(); ++k) {
            char a = family[k], b = name[k];
            if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
            if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
            if (a != b) return false;
        }
        return true;
    };
    return equals("Sulekh") || equals("FS Hindi");
}

} // namespace tormuna

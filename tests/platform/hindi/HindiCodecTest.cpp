#include "platform/hindi/HindiCodec.h"

#include "Vectors.h"
#include "common/Error.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tormuna {
namespace {

// Texts are written as the Windows-1252 characters of their codes, as stored.
std::string Codes(std::string_view cp1252View) {
    return Utf8ToWindows1252(cp1252View);
}

TEST(HindiCodec, EveryStoredVectorReadsAsItsUnicode) {
    for (const HindiVector& v : LoadHindiVectors()) {
        SCOPED_TRACE("vector on line " + std::to_string(v.line));
        if (v.beforeLetter)
            EXPECT_EQ(CodesToUnicode(v.codes + "d"), v.reading + "\u0915");
        else
            EXPECT_EQ(CodesToUnicode(v.codes), v.reading);
    }
}

TEST(HindiCodec, EveryVectorSurvivesUnicodeToCodesAndBack) {
    for (const HindiVector& v : LoadHindiVectors()) {
        SCOPED_TRACE("vector on line " + std::to_string(v.line) + ": " + v.reading);
        std::string codes;
        EXPECT_NO_THROW(codes = UnicodeToCodesVerified(v.reading));
        EXPECT_EQ(CodesToUnicode(codes), v.reading);
    }
}

// The composition rules, beyond what the stored texts already show.
TEST(HindiCodec, ReadsCompositionRules) {
    const struct {
        const char* codes;
        const char* unicode;
    } cases[] = {
        {"“", ":"},             // 0x93 at the end: the colon
        {"12“30 “", "12:30 :"}, // before a digit or a blank: the colon
        {"“k", "ष"},            // half + k: the full consonant
        {"“Vk", "ष्टा"},
        {"%", ":"}, // visarga standing alone
        {"\u008F"
         "1 ”2",
         "+1 -2"}, // the fonts' plus (0x8F) and dash (0x94)
        {"¼1½", "(1)"},
        {"bZ", "ई"}, // not a reph
        {"b±", "ईं"},
        {"fiz", "प्रि"},  // i sign after ra below
        {"fM+", "ड़ि"},   // and after a nukta
        {"fn~e", "द्मि"}, // an explicit virama belongs to the cluster
        {"f", "ि"},      // i sign with nothing after it stays
        {"f ", "ि "},
        {"dhfrZ", "कीर्ति"},        // reph over a consonant with the i sign
        {"L=hZ", "र्स्त्री"},         // reph before the whole cluster
        {"Z", "र्"},                // reph with no syllable before it
        {"gSA\r\nrd", "है।\r\nतक"}, // line breaks pass through
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes);
        EXPECT_EQ(CodesToUnicode(Codes(c.codes)), c.unicode);
    }
}

TEST(HindiCodec, UnknownCodesShowAsReplacementAndKeepTheText) {
    const unsigned char unknown[] = {
        0x24, 0x7F, 0x80, 0x81, 0x8D, 0x8E, 0x90, 0x98, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F, 0xA0, 0xA2, 0xA3,
        0xA4, 0xA6, 0xA7, 0xAC, 0xAD, 0xAE, 0xAF, 0xB0, 0xB2, 0xB4, 0xB9, 0xBB, 0xC7, 0xCA, 0xD0, 0xD7, 0xDA,
        0xDB, 0xE4, 0xF0, 0xF2, 0xF3, 0xF5, 0xF6, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};
    for (unsigned char b : unknown) {
        SCOPED_TRACE(static_cast<int>(b));
        const std::string codes = std::string("dk") + static_cast<char>(b) + "fd";
        EXPECT_EQ(CodesToUnicode(codes), "का\uFFFDकि");
    }
}

bool IsUtf8(const std::string& s) {
    for (size_t k = 0; k < s.size();) {
        const auto b = static_cast<unsigned char>(s[k]);
        const size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || k + len > s.size()) return false;
        for (size_t j = 1; j < len; ++j)
            if ((static_cast<unsigned char>(s[k + j]) >> 6) != 2) return false;
        k += len;
    }
    return true;
}

TEST(HindiCodec, AnyBytesReadWithoutFailing) {
    std::mt19937 rng(20240);
    std::uniform_int_distribution<int> byte(0, 255), len(0, 12);
    for (int round = 0; round < 3000; ++round) {
        std::string codes;
        for (int k = len(rng); k > 0; --k)
            codes.push_back(static_cast<char>(byte(rng)));
        std::string text;
        ASSERT_NO_THROW(text = CodesToUnicode(codes)) << round;
        EXPECT_TRUE(IsUtf8(text)) << round;
        if (!codes.empty()) {
            EXPECT_FALSE(text.empty()) << round;
        }
    }
}

TEST(HindiCodec, WritesTheStoredSpelling) {
    const struct {
        const char* unicode;
        const char* codes;
    } cases[] = {
        {"ज़ोरवाथ", "t+¨jokÉ"}, // the system's name inside the Kalsarp texts
        {"ज़ोरवाथ", "t+¨jokÉ"}, // precomposed nukta letter
        {"पद्म", "in~e"},
        {"स्त्री", "L=h"},
        {"निष्कर्ष : ", "fu“dÔZ % "},
        {"05:30:00", "05“30“00"},
        {"अर्थात्", "vÉZkr~"},
        {"प्रकार", "izdkj"},
        {"क्योंकि", "D;¨afd"},
        {"स्थिति", "fLÉfr"},
        {"डिब्बी", "fMCch"},
        {"बिगड़े", "fcxM+s"},
        {"कर्कोटक", "dd¨ZVd"},
        {"धर्मी", "ÌehZ"},
        {"पुरूष", "iq:Ô"},
        {"राहु-केतु", "jkgqµdsrq"},
        {"तक्षक (1)", "rÕd ¼1½"},
        {"ष्", "Ô~"}, // not 0x93, which would read as the colon here
        {"अतः", "vr%"},
        {"ऐसा और ओ आ", ",slk Ñj v¨ vk"},
        {"ङ ञ", "³ ¥"}, // name syllables: the only codes these two have
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unicode);
        EXPECT_EQ(Windows1252ToUtf8(UnicodeToCodes(c.unicode)), c.codes);
        EXPECT_NO_THROW(UnicodeToCodesVerified(c.unicode));
    }
}

TEST(HindiCodec, ASpellingOfTheCallerReplacesOnlyWholeWords) {
    const HindiSpelling older[] = {{"घर", "?kj"}, {"दोष", "nksÔ"}, {"निष्कर्ष", "fu“d“kZ"}};
    const struct {
        const char* unicode;
        const char* codes;
    } cases[] = {
        {"घर में घरेलू घर।", "?kj esa Äjsyw ?kjA"}, // not inside a longer word
        {"दोष,दोषी", "nksÔ]n¨Ôh"},
        {"सुघर", "lqÄj"},
        {"निष्कर्ष : ", "fu“d“kZ % "},
        {"घ", "Ä"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unicode);
        EXPECT_EQ(Windows1252ToUtf8(UnicodeToCodes(c.unicode, older)), c.codes);
    }
    EXPECT_EQ(UnicodeToCodes("घर दोष", {}), UnicodeToCodes("घर दोष"));
}

TEST(HindiCodec, ASpellingMustBeOneWordThatItsCodesRead) {
    const HindiSpelling wrong[][1] = {{{"घर", "Äkj"}}, {{"घर में", "?kj esa"}}, {{"", ""}}, {{"घर", "?kj "}}};
    for (const auto& w : wrong)
        EXPECT_THROW(UnicodeToCodes("घर", w), Error) << w[0].word;
}

TEST(HindiCodec, UnencodableCharacterNamesItselfAndItsOffset) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Zorvath", "\"Z\" (U+005A) at byte offset 0"}, // Latin letters would draw as Devanagari
        {"यहाँ", "\"ँ\" (U+0901) at byte offset 9"},      // candrabindu: only an assumed code
        {"क १", "(U+0967) at byte offset 4"},           {"\"x\"", "(U+0022) at byte offset 0"},
        {"अ:क", "(U+003A) at byte offset 3"}, // 0x93 before a letter reads as ष्
        {"क ः", "(U+0903) at byte offset 4"}, // % between blanks reads as a colon
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            UnicodeToCodes(c.text);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(UnicodeToCodes("\xE0\xA4"), Error); // cut UTF-8
}

TEST(HindiCodec, VerifiedEncodingRejectsATextThatReadsBackDifferently) {
    // Two vowel signs in a row: the codes k s read back as the single sign ो.
    EXPECT_THROW(UnicodeToCodesVerified("काे"), Error);
    EXPECT_EQ(Windows1252ToUtf8(UnicodeToCodesVerified("को")), "d¨");
}

TEST(Windows1252, EveryByteSurvivesTheView) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string view = Windows1252ToUtf8(all);
    EXPECT_EQ(Utf8ToWindows1252(view), all);
    EXPECT_EQ(Windows1252ToUtf8("\x8f\x93\x94\xbc"), "\u008F\u201C\u201D\u00BC");
    EXPECT_EQ(Windows1252ToUtf8("\x80\x9f"), "\u20AC\u0178");
    EXPECT_THROW(Utf8ToWindows1252("\u0915"), Error);
    EXPECT_THROW(Utf8ToWindows1252("\u0093"), Error); // 0x93 is “, not the C1 control
}

TEST(HindiCodec, HindiCodeFontsByName) {
    EXPECT_TRUE(IsHindiCodeFont("Sulekh"));
    EXPECT_TRUE(IsHindiCodeFont("FS Hindi"));
    EXPECT_TRUE(IsHindiCodeFont("fs hindi"));
    EXPECT_FALSE(IsHindiCodeFont("Arial"));
    EXPECT_FALSE(IsHindiCodeFont("FS Hindi2"));
}

} // namespace
} // namespace tormuna

#include "rules/HindiTexts.h"
#include "platform/hindi/HindiCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace tormuna;

namespace {
// Codes -> Unicode reading, from the shared table of stored Hindi texts.
std::map<std::string, std::string> Vectors() {
    std::ifstream in(std::string(TORMUNA_SOURCE_DIR) + "/tests/platform/hindi/hindi-legacy-vectors.tsv",
                     std::ios::binary);
    EXPECT_TRUE(in);
    std::map<std::string, std::string> out;
    std::string row;
    while (std::getline(in, row)) {
        if (row.empty() || row[0] == '#') continue;
        const auto tab = row.find('\t');
        out[Utf8ToWindows1252(row.substr(0, tab))] = row.substr(tab + 1);
    }
    return out;
}
} // namespace

TEST(HindiTextsTest, EverySentenceIsAStoredTextThatReadsAsItsVector) {
    const auto vectors = Vectors();
    std::vector<std::string> texts = {
        hindi::FindingOpen,          hindi::FindingClose,     hindi::ManglikClosing,
        hindi::MangalBadClosing,     hindi::RinClosing,       hindi::KalsarpClosing,
        hindi::ManglikTextStart,     hindi::ManglikTextEnd,   hindi::MangalBadTextStart,
        hindi::MangalBadTextMiddle,  hindi::MangalBadTextEnd, hindi::MangalBadSunSaturn,
        hindi::MangalBadVenusMercury};
    texts.insert(texts.end(), std::begin(hindi::RinTexts), std::end(hindi::RinTexts));
    texts.insert(texts.end(), std::begin(hindi::KalsarpTexts), std::end(hindi::KalsarpTexts));
    for (const auto& t : texts) {
        const auto it = vectors.find(t);
        ASSERT_NE(it, vectors.end()) << Windows1252ToUtf8(t);
        EXPECT_EQ(CodesToUnicode(t), it->second) << Windows1252ToUtf8(t);
    }
}

TEST(HindiTextsTest, TheSystemsNameInsideKalsarpTextsIsWrittenInDevanagari) {
    // Latin letters in a Hindi-font text would draw as unrelated glyphs.
    for (const auto& t : hindi::KalsarpTexts)
        EXPECT_EQ(t.find("Zorvath"), std::string::npos);
    for (int kind : {4, 7}) {
        const std::string reading = CodesToUnicode(hindi::KalsarpTexts[kind - 1]);
        EXPECT_NE(reading.find("ज़ोरवाथ"), std::string::npos) << kind;
    }
}

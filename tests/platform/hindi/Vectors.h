#pragma once
// The stored Hindi texts with their Unicode readings (fixture beside the tests).
#include "platform/hindi/HindiCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace tormuna {

struct HindiVector {
    int line;
    std::string codes;   // bytes
    std::string reading; // UTF-8
    bool beforeLetter;   // the reading holds only when a letter code follows
};

inline std::vector<HindiVector> LoadHindiVectors() {
    std::ifstream in("hindi-legacy-vectors.tsv", std::ios::binary);
    EXPECT_TRUE(in) << "fixture hindi-legacy-vectors.tsv not found";
    std::vector<HindiVector> out;
    std::string row;
    int line = 0;
    while (std::getline(in, row)) {
        ++line;
        if (row.empty() || row[0] == '#') continue;
        const size_t tab = row.find('\t');
        EXPECT_NE(tab, std::string::npos) << "line " << line;
        // The first column is the Windows-1252 view of the codes.
        HindiVector v{line, Utf8ToWindows1252(row.substr(0, tab)), row.substr(tab + 1), false};
        // A fragment with a note: "ष्  (before a letter code; ...)".
        if (const size_t note = v.reading.find("  (before a letter"); note != std::string::npos) {
            v.reading.resize(note);
            v.beforeLetter = true;
        }
        out.push_back(v);
    }
    EXPECT_FALSE(out.empty());
    return out;
}

} // namespace tormuna

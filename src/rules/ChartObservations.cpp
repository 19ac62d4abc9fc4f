/*
 * Builds the numbered sentences of the main window's text panel from a chart's placed bodies.
 * Hindi() converts the fixed phrases to display-font codes once, using this file's own spelling
 * table, and the caller's lookup supplies the planet names. The dignity and combination sentences
 * are worked out here. The Manglik, Mangal Bad, Rin and Kalsarp lines reuse the judgement rules
 * and sections, and each falls back to a single closing sentence when its rule finds nothing.
 * ObservationLine frames each sentence with its number for the panel.
 */
#include "rules/ChartObservations.h"

#include "platform/hindi/HindiCodec.h"
#include "rules/HindiTexts.h"
#include "rules/Judgements.h"
#include "rules/ZorvathRules.h"

namespace tormuna {

namespace {

// These sentences spell a few words with the two-key forms of the typewriter
// layout (?kj for घर), and दोष with the half ष्.
constexpr HindiSpelling ObservationSpellings[] = {
    {"घर", "?kj"},  {"कारण", "dkj.k"}, {"दोष", "n¨“k"}, {"शनी", "'kuh"}, {"औ", "vkS"},
    {"गुरू", "xqjw"}, {"धर्मी", "/kehZ"}, {"आधे", "vk/ks"}, {"अंधे", "va/ks"}, {"निष्कर्ष", "fu“d“kZ"},
};

// The sentences of the observations that the judgements do not share, in the
// codes of the Hindi display fonts.
struct Sentences {
    std::string ChartHas, Exalted, Debilitated, SunSaturn, JupiterSaturn, ManglikEnd, Kalsarp, NoKalsarp;
    std::string Heading, Item;
};

// The immediately invoked lambda runs on the first call only. The function-local static makes that
// initialization happen once even with concurrent callers, and every later call returns the same
// object.
const Sentences& Hindi() {
    static const Sentences t = [] {
        auto codes = [](std::string_view text) { return UnicodeToCodes(text, ObservationSpellings); };
        return Sentences{
            .ChartHas = codes("आपकी कुंडली में "),
            .Exalted = codes(" अपने उच्च घर में है।"),
            .Debilitated = codes(" अपने नीच घर में है।"),
            .SunSaturn = codes("आपकी कुंडली आधे अंधे ग्रहो की कुंडली है।"),
            .JupiterSaturn = codes("आपकी कुंडली में शनी औ गुरू एक ही घर में हैं। अतः आपकी कुंडली धर्मी टेवा है।"),
            .ManglikEnd = codes(" नं0 घर में है जिस कारण आपमें मांगलिक दोष हो रहा है।"),
            .Kalsarp = codes("आपकी कुण्डली में काल सर्प योग है।"),
            .NoKalsarp = codes("आपकी कुण्डली में काल सर्प का योग नही है।"),
            .Heading = codes("निष्कर्ष"),
            .Item = codes("निष्कर्ष : "),
        };
    }();
    return t;
}

// A planet key with the one house where it counts as exalted and the one where it counts as
// debilitated.
struct Dignity {
    const char* key;
    int exalted;
    int debilitated;
};
// Matched by exact key, so a body whose key is not listed gets neither sentence. For example,
// MANGAL in house 10 gives the exalted line, MANGAL in 4 gives the debilitated one, and MANGAL in
// any other house gives nothing.
const Dignity Dignities[] = {
    {"RAVI", 1, 7},    {"CHANDRA", 2, 8}, {"MANGAL", 10, 4}, {"BUDHA", 6, 12}, {"GURU", 4, 10},
    {"SHUKRA", 12, 6}, {"SANI", 7, 1},    {"RAHU", 6, 12},   {"KETU", 12, 6},
};

} // namespace

std::vector<std::string> ChartObservationSentences(const ChartPlacement& chart,
                                                   const ObservationNames& name) {
    std::vector<std::string> out;
    for (const PlacedBody& b : chart.Bodies) {
        if (b.Key.empty()) continue;
        // Both sentences are built first: a missing name is reported for every body.
        const std::string planet = name("_" + b.Key);
        const std::string exalted = Hindi().ChartHas + planet + Hindi().Exalted;
        const std::string debilitated = Hindi().ChartHas + planet + Hindi().Debilitated;
        // The exalted house is tested before the debilitated one, and the loop stops at the first
        // matching entry, so a body adds at most one sentence here.
        for (const Dignity& d : Dignities) {
            if (b.Key != d.key) continue;
            if (b.House == d.exalted) {
                out.push_back(exalted);
                break;
            }
            if (b.House == d.debilitated) {
                out.push_back(debilitated);
                break;
            }
        }
    }
    // Every pair of bodies is tested. Each RAVI in house 4 adds the Sun-Saturn line once per SANI
    // in house 7, and each GURU adds the Jupiter-Saturn line once per SANI in its house. Bodies
    // with empty keys match neither test.
    for (const PlacedBody& b : chart.Bodies) {
        if (b.Key == "RAVI" && b.House == 4)
            for (const PlacedBody& other : chart.Bodies)
                if (other.Key == "SANI" && other.House == 7) out.push_back(Hindi().SunSaturn);
        if (b.Key == "GURU")
            for (const PlacedBody& other : chart.Bodies)
                if (other.Key == "SANI" && other.House == b.House) out.push_back(Hindi().JupiterSaturn);
    }
    return out;
}

std::vector<std::string> ManglikObservations(const ChartPlacement& chart, const ObservationNames& name) {
    std::vector<std::string> out;
    for (const PlacedBody& b : chart.Bodies) {
        if (b.Key.empty()) continue;
        // Built for every placed body, so the name lookup runs even for bodies that give no
        // finding. The house is written as plain decimal digits, e.g. house 8 gives "8".
        const std::string sentence =
            Hindi().ChartHas + name("_" + b.Key) + " " + std::to_string(b.House) + Hindi().ManglikEnd;
        if (IsManglikPlacement(chart.AscendantSign, b)) out.push_back(sentence);
    }
    // With no Manglik placement, the judgement texts' closing sentence becomes the panel's only
    // Manglik line.
    if (out.empty()) out.push_back(hindi::ManglikClosing());
    return out;
}

namespace {
// The page and the panel give the same Mangal Bad and Rin sentences.
std::vector<std::string> FindingsOrClosing(const JudgementSection& section) {
    return section.Findings.empty() ? std::vector<std::string>{section.Closing} : section.Findings;
}
} // namespace

std::vector<std::string> MangalBadObservations(const ChartPlacement& chart, const ObservationNames& name) {
    return FindingsOrClosing(MangalBadSection(chart, name));
}

std::vector<std::string> RinObservations(const ChartPlacement& chart) {
    return FindingsOrClosing(RinSection(chart));
}

std::vector<std::string> KalsarpObservations(const ChartPlacement& chart) {
    // The panel counts the ascendant on the axis, unlike the judgement page.
    return {KalsarpOf(chart, AscendantOnAxis::CountsSix).found ? Hindi().Kalsarp : Hindi().NoKalsarp};
}

const std::string& ObservationsHeading() {
    return Hindi().Heading;
}

const std::string& ObservationsItem() {
    return Hindi().Item;
}

// Example: ObservationLine(3, s) gives CR LF, the opening bracket codes, "3", the closing bracket
// codes, then s.
std::string ObservationLine(int number, const std::string& sentence) {
    return "\r\n" + hindi::FindingOpen() + std::to_string(number) + hindi::FindingClose() + sentence;
}

} // namespace tormuna

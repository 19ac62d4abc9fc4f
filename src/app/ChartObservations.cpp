/*
 * Turns the chart entries that drawing leaves in a ZorvathChartState into the numbered observation
 * sentences of the text panel, in the codes of the display fonts. Entries copies the thirteen
 * slots once per call. Each judgement then matches planet keys and houses against its own fixed
 * table: dignities, Manglik houses by ascendant sign, the nine debts, or the Kalsarp count. Each
 * judgement except the dignity pass falls back to a closing sentence when nothing matches. The
 * sentences of its own are encoded once, on the first call to Hindi, and shared by every later
 * call; the others come from the hindi:: functions.
 */
#include "app/ChartObservations.h"

#include "platform/hindi/HindiCodec.h"
#include "rules/HindiTexts.h"

#include <algorithm>
#include <array>
#include <initializer_list>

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

// The lambda runs only on the first call, so every sentence is encoded once and later calls return
// the same object.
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

struct Entry {
    std::string key; // empty: no drawing wrote this entry
    double house = 0;
};

// An empty key gives the default entry, so its house is never read; a key with no house gets house
// 0, which no dignity, Manglik or debt table holds.
Entry EntryAt(const ZorvathChartState& z, int i) {
    const Value& key = z.ChartEntryKey(i);
    if (key.IsEmpty()) return {};
    const Value& house = z.ChartEntryHouse(i);
    return {key.Text(), house.IsEmpty() ? 0 : house.Num()};
}

// Slots 0 through 12 are copied by value, so a judgement sees one snapshot of the chart even while
// it loops over it twice.
std::array<Entry, 13> Entries(const ZorvathChartState& z) {
    std::array<Entry, 13> out;
    for (int i = 0; i <= 12; ++i)
        out[static_cast<std::size_t>(i)] = EntryAt(z, i);
    return out;
}

// Houses are doubles compared exactly with whole numbers: 4.0 matches {3, 4}, while 4.5 matches
// nothing.
bool In(double house, std::initializer_list<int> houses) {
    return std::find(houses.begin(), houses.end(), house) != houses.end();
}

std::string Digits(double house) {
    return Value(house).Text();
}

struct Dignity {
    const char* key;
    int exalted;
    int debilitated;
};
// MANGAL in house 10 gives the exalted sentence and in house 4 the debilitated one; a key not
// listed here, or any other house, gives neither.
const Dignity Dignities[] = {
    {"RAVI", 1, 7},    {"CHANDRA", 2, 8}, {"MANGAL", 10, 4}, {"BUDHA", 6, 12}, {"GURU", 4, 10},
    {"SHUKRA", 12, 6}, {"SANI", 7, 1},    {"RAHU", 6, 12},   {"KETU", 12, 6},
};

// This table is kept in step with ManglikHouses: the position of the ascendant's key here picks
// its row, so _Kark, at position 3, gives the houses {8}.
const char* const SignKeys[12] = {"_Mesh", "_Vrisha",    "_Mithun", "_Kark",  "_Simha", "_Kanya",
                                  "_Tula", "_Vrischika", "_Dhanu",  "_Makar", "_Kumbh", "_Meen"};
// Houses of Mars that make the native Manglik, by the ascendant's sign.
const std::initializer_list<int> ManglikHouses[12] = {{},      {1}, {1, 4, 7}, {8},  {},  {1, 4, 7},
                                                      {1, 12}, {8}, {1, 4, 7}, {12}, {1}, {1, 4, 7, 12}};

// In the order of the judgement's nine debts, whose sentences they give.
struct RinRule {
    std::initializer_list<const char*> keys;
    std::initializer_list<int> houses;
};
// For each entry only the first rule holding both its planet and its house counts: SHUKRA in house
// 5 matches the first rule and never reaches the second.
const RinRule RinRules[] = {
    {{"SHUKRA", "BUDHA", "RAHU"}, {2, 5, 9, 12}},
    {{"SHUKRA", "RAHU", "SANI", "KETU"}, {5}},
    {{"KETU"}, {4, 7}},
    {{"RAVI", "KETU"}, {2, 8}},
    {{"RAVI", "KETU"}, {1, 8}},
    {{"CHANDRA"}, {3, 6}},
    {{"RAVI", "CHANDRA", "MANGAL"}, {10, 11}},
    {{"RAVI", "SHUKRA", "MANGAL"}, {12}},
    {{"CHANDRA", "MANGAL"}, {6}},
};
static_assert(std::size(RinRules) == 9);

} // namespace

std::vector<std::string> ChartObservationSentences(const ZorvathChartState& z, const ObservationNames& name) {
    std::vector<std::string> out;
    const auto entries = Entries(z);
    for (const Entry& e : entries) {
        if (e.key.empty()) continue;
        // Both sentences are built first: a missing name is reported for every entry.
        const std::string planet = name("_" + e.key);
        const std::string exalted = Hindi().ChartHas + planet + Hindi().Exalted;
        const std::string debilitated = Hindi().ChartHas + planet + Hindi().Debilitated;
        for (const Dignity& d : Dignities) {
            if (e.key != d.key) continue;
            if (e.house == d.exalted) {
                out.push_back(exalted);
                break;
            }
            if (e.house == d.debilitated) {
                out.push_back(debilitated);
                break;
            }
        }
    }
    // A combination sentence is added once for each pair of entries that meets it, so two SANI
    // entries in Jupiter's house give the Jupiter-Saturn sentence twice.
    for (const Entry& e : entries) {
        if (e.key == "RAVI" && e.house == 4)
            for (const Entry& other : entries)
                if (other.key == "SANI" && other.house == 7) out.push_back(Hindi().SunSaturn);
        if (e.key == "GURU")
            for (const Entry& other : entries)
                if (other.key == "SANI" && other.house == e.house) out.push_back(Hindi().JupiterSaturn);
    }
    return out;
}

std::vector<std::string> ManglikObservations(const ZorvathChartState& z, const ObservationNames& name) {
    std::vector<std::string> out;
    // An ascendant key outside SignKeys leaves sign at the end, so no entry qualifies and only the
    // closing sentence is given.
    const auto sign = std::find(std::begin(SignKeys), std::end(SignKeys), z.LagnaSignKey);
    for (const Entry& e : Entries(z)) {
        if (e.key.empty()) continue;
        // This sentence is built before the checks, so name is asked for every entry's planet, as
        // in the dignity pass.
        const std::string sentence =
            Hindi().ChartHas + name("_" + e.key) + " " + Digits(e.house) + Hindi().ManglikEnd;
        if (sign == std::end(SignKeys) || e.key != "MANGAL") continue;
        // With _Kark as the ascendant, MANGAL in house 8 gives one sentence that names house 8.
        if (In(e.house, ManglikHouses[sign - std::begin(SignKeys)])) out.push_back(sentence);
    }
    if (out.empty()) out.push_back(hindi::ManglikClosing());
    return out;
}

std::vector<std::string> MangalBadObservations(const ZorvathChartState& z, const ObservationNames& name) {
    std::vector<std::string> out;
    const auto entries = Entries(z);
    for (const Entry& e : entries) {
        if (e.key.empty()) continue;
        const std::string general = hindi::MangalBadTextStart() + name(e.key) + hindi::MangalBadTextMiddle() +
                                    Digits(e.house) + hindi::MangalBadTextEnd();
        // The sentence is added once for each partner entry in the entry's own house: RAVI and
        // SANI both in house 3 give the Sun-Saturn sentence.
        auto together = [&](const char* partner, const std::string& sentence) {
            for (const Entry& other : entries)
                if (other.key == partner && other.house == e.house) out.push_back(sentence);
        };
        // The first rule for the entry's planet decides; the Sun and Venus
        // rules end the chain for their planet even without a partner.
        if (e.key == "CHANDRA" && In(e.house, {3, 4}))
            out.push_back(general);
        else if (e.key == "RAVI")
            together("SANI", hindi::MangalBadSunSaturn());
        else if (e.key == "SHUKRA")
            together("BUDHA", hindi::MangalBadVenusMercury());
        else if (e.key == "RAHU" && In(e.house, {5, 9}))
            out.push_back(general);
        else if (e.key == "KETU" && In(e.house, {6}))
            out.push_back(general);
    }
    if (out.empty()) out.push_back(hindi::MangalBadClosing());
    return out;
}

std::vector<std::string> RinObservations(const ZorvathChartState& z) {
    std::vector<std::string> out;
    for (const Entry& e : Entries(z)) {
        if (e.key.empty()) continue;
        for (std::size_t r = 0; r < std::size(RinRules); ++r) {
            const RinRule& rule = RinRules[r];
            const bool planet =
                std::any_of(rule.keys.begin(), rule.keys.end(), [&](const char* k) { return e.key == k; });
            if (planet && In(e.house, rule.houses)) {
                // r is the rule's position in RinRules, and that position picks its sentence.
                out.push_back(hindi::RinTexts()[r]);
                break;
            }
        }
    }
    if (out.empty()) out.push_back(hindi::RinClosing());
    return out;
}

std::vector<std::string> KalsarpObservations(const ZorvathChartState& z) {
    const auto entries = Entries(z);
    int arc = 0;
    int axis = 0;
    // Both counts restart at each RAHU entry, so the last RAHU entry decides; with none, both stay
    // 0 and the chart gets the no-Kalsarp sentence.
    for (const Entry& rahu : entries) {
        if (rahu.key != "RAHU") continue;
        const double r = rahu.house;
        // k is the house opposite Rahu: r = 9 gives 9 + 6 - 12 = 3, and r = 6 gives 12.
        const double k = r + 6 > 12 ? r + 6 - 12 : r + 6;
        arc = 1;
        axis = 1;
        for (const Entry& e : entries) {
            if (e.key.empty()) continue;
            // The steps walk the houses from r to k. An entry on r or k adds 1 to axis at each of
            // the seven steps, and an entry strictly between them adds 1 to arc once. LAGNA is
            // skipped only on the step that reaches its own house.
            for (int step = 0; step <= 6; ++step) {
                const double hh = r + step > 12 ? r + step - 12 : r + step;
                if (e.key == "LAGNA" && e.house == hh) continue;
                if (e.house == r || e.house == k)
                    ++axis;
                else if (e.house == hh)
                    ++arc;
            }
        }
    }
    // Rahu and Ketu alone on the axis make 1 + 7 + 7 = 15, which folds to 3; a third entry on the
    // axis leaves 10 after the fold and breaks the sum of 11.
    if (axis > 12) axis -= 12;
    // Seven planets between the nodes and none on the axis sum to 8 + 3.
    return {arc + axis == 11 ? Hindi().Kalsarp : Hindi().NoKalsarp};
}

// The heading and the item are references to the shared static sentences, so they stay valid for
// the whole run.
const std::string& ObservationsHeading() {
    return Hindi().Heading;
}

const std::string& ObservationsItem() {
    return Hindi().Item;
}

std::string ObservationLine(int number, const std::string& sentence) {
    return "\r\n" + hindi::FindingOpen() + std::to_string(number) + hindi::FindingClose() + sentence;
}

} // namespace tormuna

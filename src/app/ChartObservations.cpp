#include "app/ChartObservations.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace tormuna {

namespace {

const char* const ChartHas = "vkidh dqaMyh esa ";
const char* const Exalted = " vius mPp ?kj esa gSA";
const char* const Debilitated = " vius uhp ?kj esa gSA";
const char* const SunSaturn = "vkidh dqaMyh vk/ks va/ks xzg\xA8 dh dqaMyh gSA";
const char* const JupiterSaturn =
    "vkidh dqaMyh esa 'kuh vkS xqjw ,d gh ?kj esa gSaA vr% vkidh dqaMyh /kehZ Vsok gSA";

const char* const ManglikEnd = " ua0 ?kj esa gS ftl dkj.k vkiesa ekaxfyd n\xA8\x93k g\xA8 jgk gSA";
const char* const NoManglik = "vkidh dq.Myh esa ekaxyhd n\xA8\xD4 ugha gSA";

const char* const MangalBadStart = "vkidh dq.Myh esa eaxy cn gSA t\xA8 ";
const char* const MangalBadMiddle = " ds ";
const char* const MangalBadEnd = " esa g\xA8us ds dkj.k g\xA8 jgk gSA";
const char* const MangalBadSunSaturn =
    "vkidh dq.Myh esa eaxy cn gSA t\xA8 iw;Z \xD1j 'kuh ds lkFk g\xA8us ds dkj.k gSA";
const char* const MangalBadVenusMercury =
    "vkidh dq.Myh esa eaxy cn gSA t\xA8 'kqdz \xD1j cq/k ds lkFk g\xA8us ds dkj.k gSA";
const char* const NoMangalBad = "vkidh dq.Myh esa eaxy cn ugh gSA";

const char* const NoRin = "vkidh dq.Myh esa fdlh izdkj dk _.k ugh gSA";

const char* const Kalsarp = "vkidh dq.Myh esa dky liZ ;\xA8x gSA";
const char* const NoKalsarp = "vkidh dq.Myh esa dky liZ dk ;\xA8x ugh gSA";

struct Entry {
    std::string key; // empty: no drawing wrote this entry
    double house = 0;
};

Entry EntryAt(const ZorvathChartState& z, int i) {
    const Value& key = z.ChartEntryKey(i);
    if (key.IsEmpty()) return {};
    const Value& house = z.ChartEntryHouse(i);
    return {key.Text(), house.IsEmpty() ? 0 : house.Num()};
}

std::array<Entry, 13> Entries(const ZorvathChartState& z) {
    std::array<Entry, 13> out;
    for (int i = 0; i <= 12; ++i)
        out[static_cast<std::size_t>(i)] = EntryAt(z, i);
    return out;
}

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
const Dignity Dignities[] = {
    {"RAVI", 1, 7},    {"CHANDRA", 2, 8}, {"MANGAL", 10, 4}, {"BUDHA", 6, 12}, {"GURU", 4, 10},
    {"SHUKRA", 12, 6}, {"SANI", 7, 1},    {"RAHU", 6, 12},   {"KETU", 12, 6},
};

const char* const SignKeys[12] = {"_Mesh", "_Vrisha",    "_Mithun", "_Kark",  "_Simha", "_Kanya",
                                  "_Tula", "_Vrischika", "_Dhanu",  "_Makar", "_Kumbh", "_Meen"};
// Houses of Mars that make the native Manglik, by the ascendant's sign.
const std::initializer_list<int> ManglikHouses[12] = {{},      {1}, {1, 4, 7}, {8},  {},  {1, 4, 7},
                                                      {1, 12}, {8}, {1, 4, 7}, {12}, {1}, {1, 4, 7, 12}};

struct RinRule {
    std::initializer_list<const char*> keys;
    std::initializer_list<int> houses;
    const char* sentence;
};
const RinRule RinRules[] = {
    {{"SHUKRA", "BUDHA", "RAHU"},
     {2, 5, 9, 12},
     "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 c`gLifr v\xC9Zkr~ fir` _\xC6 dk n\xA8\xD4 gSA"},
    {{"SHUKRA", "RAHU", "SANI", "KETU"},
     {5},
     "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 lw;Z v\xC9Zkr~ viuk _\xC6 dk n\xA8\xD4 gSA"},
    {{"KETU"},
     {4, 7},
     "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 pa\xE6"
     "ek v\xC9Zkr~ ekr` _\xC6 dk n\xA8\xD4 gSA"},
    {{"RAVI", "KETU"},
     {2, 8},
     "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 \xD3q\xD8 v\xC9Zkr~ L=h _\xC6 dk n\xA8\xD4 gSA"},
    {{"RAVI", "KETU"},
     {1, 8},
     "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 eaxy v\xC9Zkr~ lxs lacaf\xCC;\xA8"
     "a _\xC6 dk n\xA8\xD4 gSA"},
    {{"CHANDRA"},
     {3, 6},
     "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 cq\xCC v\xC9Zkr~ cgu L=h ds \xD2kbZ _\xC6 dk n\xA8\xD4 gSA"},
    {{"RAVI", "CHANDRA", "MANGAL"},
     {10, 11},
     "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 \xD3"
     "fu v\xC9Zkr~ tkfyekuk _\xC6 dk n\xA8\xD4 gSA"},
    {{"RAVI", "SHUKRA", "MANGAL"},
     {12},
     "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 jkgq v\xC9Zkr~ iSnk gh u gq, dk _\xC6 dk n\xA8\xD4 gSA"},
    {{"CHANDRA", "MANGAL"},
     {6},
     "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 dsrq v\xC9Zkr~ dqnjrh _\xC6 dk n\xA8\xD4 gSA"},
};

} // namespace

std::vector<std::string> ChartObservationSentences(const ZorvathChartState& z, const ObservationNames& name) {
    std::vector<std::string> out;
    const auto entries = Entries(z);
    for (const Entry& e : entries) {
        if (e.key.empty()) continue;
        // Both sentences are built first: a missing name is reported for every entry.
        const std::string planet = name("_" + e.key);
        const std::string exalted = ChartHas + planet + Exalted;
        const std::string debilitated = ChartHas + planet + Debilitated;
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
    for (const Entry& e : entries) {
        if (e.key == "RAVI" && e.house == 4)
            for (const Entry& other : entries)
                if (other.key == "SANI" && other.house == 7) out.push_back(SunSaturn);
        if (e.key == "GURU")
            for (const Entry& other : entries)
                if (other.key == "SANI" && other.house == e.house) out.push_back(JupiterSaturn);
    }
    return out;
}

std::vector<std::string> ManglikObservations(const ZorvathChartState& z, const ObservationNames& name) {
    std::vector<std::string> out;
    const auto sign = std::find(std::begin(SignKeys), std::end(SignKeys), z.LagnaSignKey);
    for (const Entry& e : Entries(z)) {
        if (e.key.empty()) continue;
        const std::string sentence = ChartHas + name("_" + e.key) + " " + Digits(e.house) + ManglikEnd;
        if (sign == std::end(SignKeys) || e.key != "MANGAL") continue;
        if (In(e.house, ManglikHouses[sign - std::begin(SignKeys)])) out.push_back(sentence);
    }
    if (out.empty()) out.emplace_back(NoManglik);
    return out;
}

std::vector<std::string> MangalBadObservations(const ZorvathChartState& z, const ObservationNames& name) {
    std::vector<std::string> out;
    const auto entries = Entries(z);
    for (const Entry& e : entries) {
        if (e.key.empty()) continue;
        const std::string general =
            MangalBadStart + name(e.key) + MangalBadMiddle + Digits(e.house) + MangalBadEnd;
        auto together = [&](const char* partner, const char* sentence) {
            for (const Entry& other : entries)
                if (other.key == partner && other.house == e.house) out.emplace_back(sentence);
        };
        // The first rule for the entry's planet decides; the Sun and Venus
        // rules end the chain for their planet even without a partner.
        if (e.key == "CHANDRA" && In(e.house, {3, 4}))
            out.push_back(general);
        else if (e.key == "RAVI")
            together("SANI", MangalBadSunSaturn);
        else if (e.key == "SHUKRA")
            together("BUDHA", MangalBadVenusMercury);
        else if (e.key == "RAHU" && In(e.house, {5, 9}))
            out.push_back(general);
        else if (e.key == "KETU" && In(e.house, {6}))
            out.push_back(general);
    }
    if (out.empty()) out.emplace_back(NoMangalBad);
    return out;
}

std::vector<std::string> RinObservations(const ZorvathChartState& z) {
    std::vector<std::string> out;
    for (const Entry& e : Entries(z)) {
        if (e.key.empty()) continue;
        for (const RinRule& rule : RinRules) {
            const bool planet =
                std::any_of(rule.keys.begin(), rule.keys.end(), [&](const char* k) { return e.key == k; });
            if (planet && In(e.house, rule.houses)) {
                out.emplace_back(rule.sentence);
                break;
            }
        }
    }
    if (out.empty()) out.emplace_back(NoRin);
    return out;
}

std::vector<std::string> KalsarpObservations(const ZorvathChartState& z) {
    const auto entries = Entries(z);
    int arc = 0;
    int axis = 0;
    for (const Entry& rahu : entries) {
        if (rahu.key != "RAHU") continue;
        const double r = rahu.house;
        const double k = r + 6 > 12 ? r + 6 - 12 : r + 6;
        arc = 1;
        axis = 1;
        for (const Entry& e : entries) {
            if (e.key.empty()) continue;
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
    if (axis > 12) axis -= 12;
    // Seven planets between the nodes and none on the axis sum to 8 + 3.
    return {arc + axis == 11 ? Kalsarp : NoKalsarp};
}

std::string ObservationLine(int number, const std::string& sentence) {
    return "\r\n \xBC" + std::to_string(number) + "\xBD " + sentence;
}

} // namespace tormuna

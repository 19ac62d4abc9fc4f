/*
 * Holds the fixed body and sign keys as function-local statics built on the first call, finds a
 * sign's number by searching for its key, and copies the body keys into the 1-based PlanetKeys
 * table.
 */
#include "engine/Keys.h"

#include <algorithm>

namespace tormuna {

const std::array<std::string, 13>& PlanetKeyList() {
    static const std::array<std::string, 13> keys = {"LAGNA",  "RAVI",    "BUDHA",   "SHUKRA", "MANGAL",
                                                     "GURU",   "SANI",    "CHANDRA", "RAHU",   "KETU",
                                                     "URANUS", "NEPTUNE", "PLUTO"};
    return keys;
}

const std::array<std::string, 12>& ZodiacSignKeys() {
    static const std::array<std::string, 12> keys = {"_Mesh",  "_Vrisha", "_Mithun", "_Kark",
                                                     "_Simha", "_Kanya",  "_Tula",   "_Vrischika",
                                                     "_Dhanu", "_Makar",  "_Kumbh",  "_Meen"};
    return keys;
}

int SignOfKey(const std::string& key) {
    const auto& keys = ZodiacSignKeys();
    const auto it = std::find(keys.begin(), keys.end(), key);
    // A match is exact: "_Kark" gives 4, while "_kark" or "Kark" gives 0.
    return it == keys.end() ? 0 : static_cast<int>(it - keys.begin()) + 1;
}

void FillPlanetKeys(LookupTables& t) {
    const auto& keys = PlanetKeyList();
    // Slot i takes list entry i - 1, so slot 1 gets "LAGNA".
    for (int i = 1; i <= 13; ++i)
        t.PlanetKeys(i) = keys[static_cast<std::size_t>(i - 1)];
}

} // namespace tormuna

/*
 * Builds the system's fixed vocabulary once into a static LookupTables and copies it into a
 * caller's tables on each call of FillLookupTables. BuildLookupTables reads the sign and nakshatra
 * rows field by field into the 1-based tables and writes the shorter lists through FillFrom1 and
 * FillFrom0, which start at index 1 and 0. The Vimshottari lists here are the ones BirthDasha and
 * BuildTables index by lord position, and TraditionalOrder links the numbers the sign and
 * nakshatra lords use to the engine's body slots.
 */
#include "engine/Horoscope.h"
#include "engine/Keys.h"

#include <initializer_list>

namespace tormuna {

namespace {

// Writes the values to a(1), a(2), ... in the order given; A needs only an index call returning
// something assignable, and entries past the last value keep what they held.
template <typename A, typename T> void FillFrom1(A& a, std::initializer_list<T> values) {
    long i = 1;
    for (const auto& v : values)
        a(i++) = v;
}

// As FillFrom1 but from a(0), for the tables indexed by Vimshottari position or by a remainder mod
// 9.
template <typename A, typename T> void FillFrom0(A& a, std::initializer_list<T> values) {
    long i = 0;
    for (const auto& v : values)
        a(i++) = v;
}

// One sign's fixed attributes. Lord is a body number read through TraditionalOrder: Mesh's 4 is
// TraditionalOrder(4) = 5, slot "MANGAL" in PlanetKeyList, and Kark's 3 gives 8, "CHANDRA".
struct SignRow {
    Int16 Lord;
    const char* Ayana;
    const char* Gola;
    const char* Ritu;
    const char* Varna;
    const char* Hansak;
    const char* Vashya;
};

// Signs 1..12 in the order of ZodiacSignKeys.
constexpr SignRow kSigns[12] = {
    {4, "_UTTAR", "_UTTAR", "_VASANT", "_KSHATRIYA", "_AGNI", "_CHATUSHPAD"},      // Mesh
    {7, "_UTTAR", "_UTTAR", "_GRISHMA", "_VAISHYA", "_BHOOMI", "_CHATUSHPAD"},     // Vrisha
    {5, "_UTTAR", "_UTTAR", "_GRISHMA", "_SHUDRA", "_VAYU", "_MAANAV"},            // Mithun
    {3, "_DAKSHIN", "_UTTAR", "_VARSHA", "_BRAHMIN", "_VAARI", "_JALCHAR"},        // Kark
    {2, "_DAKSHIN", "_UTTAR", "_VARSHA", "_KSHATRIYA", "_AGNI", "_VANCHAR"},       // Simha
    {5, "_DAKSHIN", "_UTTAR", "_SHARAD", "_VAISHYA", "_BHOOMI", "_MAANAV"},        // Kanya
    {7, "_DAKSHIN", "_DAKSHIN", "_SHARAD", "_SHUDRA", "_VAYU", "_MAANAV"},         // Tula
    {4, "_DAKSHIN", "_DAKSHIN", "_HEMANT", "_BRAHMIN", "_VAARI", "_KEET"},         // Vrischika
    {6, "_DAKSHIN", "_DAKSHIN", "_HEMANT", "_KSHATRIYA", "_AGNI", "_MAANAV/CHAT"}, // Dhanu
    {8, "_UTTAR", "_DAKSHIN", "_SHISHIR", "_VAISHYA", "_BHOOMI", "_CHAT/JAL"},     // Makar
    {8, "_UTTAR", "_DAKSHIN", "_SHISHIR", "_SHUDRA", "_VAYU", "_MAANAV"},          // Kumbh
    {6, "_UTTAR", "_DAKSHIN", "_VASANT", "_BRAHMIN", "_VAARI", "_JALCHAR"},        // Meen
};

// One nakshatra's fixed attributes; Pada holds its four quarters in order, written to PadaVarga(n,
// 1..4).
struct NakshatraRow {
    const char* Key;
    const char* Gana;
    const char* Yunja;
    const char* Nadi;
    const char* Yoni;
    const char* Pada[4];
};

constexpr NakshatraRow kNakshatras[27] = {
    {"_Ashvini", "_DEV", "_PURVA", "_AADHYA", "_ASHVA", {"_SIMHA", "_SIMHA", "_SIMHA", "_MRIG"}},
    {"_Bharni", "_MANUSHYA", "_PURVA", "_MADHYA", "_GAJ", {"_MRIG", "_MRIG", "_MRIG", "_MRIG"}},
    {"_Krittika", "_RAKSHAS", "_PURVA", "_ANTYA", "_MESH", {"_GARUD", "_GARUD", "_GARUD", "_GARUD"}},
    {"_Rohini", "_MANUSHYA", "_PURVA", "_ANTYA", "_SARP", {"_GARUD", "_MRIG", "_MRIG", "_MRIG"}},
    {"_Mrig", "_DEV", "_PURVA", "_MADHYA", "_SARP", {"_MRIG", "_MRIG", "_MARJAR", "_MARJAR"}},
    {"_AAdra", "_MANUSHYA", "_MADHYA", "_AADHYA", "_SWAN", {"_MARJAR", "_MARJAR", "_MARJAR", "_SIMHA"}},
    {"_P_vasu", "_DEV", "_MADHYA", "_AADHYA", "_MARJAR", {"_MARJAR", "_MARJAR", "_MESH", "_MESH"}},
    {"_Pushya", "_DEV", "_MADHYA", "_MADHYA", "_MESH", {"_MESH", "_MESH", "_MESH", "_SWAN"}},
    {"_Ashlesha", "_RAKSHAS", "_MADHYA", "_ANTYA", "_MARJAR", {"_SWAN", "_SWAN", "_SWAN", "_SWAN"}},
    {"_Maagh", "_RAKSHAS", "_MADHYA", "_ANTYA", "_UUDAR", {"_UUDAR", "_UUDAR", "_UUDAR", "_UUDAR"}},
    {"_P_Phalguni", "_MANUSHYA", "_MADHYA", "_MADHYA", "_UUDAR", {"_UUDAR", "_SWAN", "_SWAN", "_SWAN"}},
    {"_U_Phalguni", "_MANUSHYA", "_MADHYA", "_AADHYA", "_GAU", {"_SWAN", "_SWAN", "_UUDAR", "_UUDAR"}},
    {"_Hast", "_DEV", "_MADHYA", "_AADHYA", "_MAHEESH", {"_UUDAR", "_MESH", "_SWAN", "_SWAN"}},
    {"_Chitra", "_RAKSHAS", "_MADHYA", "_MADHYA", "_VYAGHRA", {"_UUDAR", "_UUDAR", "_MRIG", "_MRIG"}},
    {"_Swati", "_DEV", "_MADHYA", "_ANTYA", "_MAHI", {"_MRIG", "_MRIG", "_MRIG", "_SARP"}},
    {"_Vishakha", "_RAKSHAS", "_MADHYA", "_ANTYA", "_VYAGH", {"_SARP", "_SARP", "_SARP", "_SARP"}},
    {"_Anuradha", "_DEV", "_MADHYA", "_MADHYA", "_MRIG", {"_SARP", "_SARP", "_SARP", "_SARP"}},
    {"_Jyeshtha", "_RAKSHAS", "_ANTYA", "_AADHYA", "_MRIG", {"_SARP", "_MRIG", "_MRIG", "_MRIG"}},
    {"_Moola", "_RAKSHAS", "_ANTYA", "_AADHYA", "_SWAN", {"_MRIG", "_MRIG", "_UUDAR", "_UUDAR"}},
    {"_P_ashadha", "_MANUSHYA", "_ANTYA", "_MADHYA", "_VAANAR", {"_UUDAR", "_SARP", "_UUDAR", "_SWAN"}},
    {"_U_ashadha", "_MANUSHYA", "_ANTYA", "_ANTYA", "_NAKUL", {"_UUDAR", "_UUDAR", "_SIMHA", "_SIMHA"}},
    {"_Shravan", "_DEV", "_ANTYA", "_ANTYA", "_VAANAR", {"_MARJAR", "_MARJAR", "_MARJAR", "_MARJAR"}},
    {"_Dhanishtha", "_RAKSHAS", "_ANTYA", "_MADHYA", "_SIMHA", {"_MARJAR", "_MARJAR", "_MARJAR", "_MARJAR"}},
    {"_Satabhisaj", "_RAKSHAS", "_ANTYA", "_AADHYA", "_ASHVA", {"_MARJAR", "_MESH", "_MESH", "_MESH"}},
    {"_P_BHADRA", "_MANUSHYA", "_ANTYA", "_AADHYA", "_SIMHA", {"_MESH", "_MESH", "_SARP", "_SARP"}},
    {"_U_BHADRA", "_MANUSHYA", "_ANTYA", "_MADHYA", "_GAU", {"_SARP", "_MESH", "_SIMHA", "_SARP"}},
    {"_Revati", "_DEV", "_PURVA", "_ANTYA", "_GAJ", {"_SARP", "_SARP", "_SIMHA", "_SIMHA"}},
};

void BuildLookupTables(LookupTables& t) {
    for (int s = 1; s <= 12; ++s) {
        const SignRow& r = kSigns[s - 1];
        // The key comes from ZodiacSignKeys at the same position as the kSigns row, so both lists
        // must keep one sign order.
        t.SignKeys(s) = ZodiacSignKeys()[static_cast<std::size_t>(s - 1)];
        t.SignLord(s) = r.Lord;
        t.SignAyana(s) = r.Ayana;
        t.SignGola(s) = r.Gola;
        t.SignRitu(s) = r.Ritu;
        t.SignAttributes(s, 1) = r.Varna;
        t.SignAttributes(s, 2) = r.Hansak;
        t.SignAttributes(s, 3) = r.Vashya;
    }
    // The headers name SignAttributes' columns 1..3 in the order written above: Varna, Hansak,
    // Vashya.
    FillFrom1(t.SignAttributeHeaders, {"_VARNA", "_HANSAK", "_VASHYA"});

    // Rows 1..27 in the order of kNakshatras. NakshatraLord below uses the same numbers as the
    // sign lords, indexed by nakshatra mod 9: nakshatra 1 reads entry 1, which is 10, and
    // nakshatra 27 reads entry 0, which is 5.
    for (int n = 1; n <= 27; ++n) {
        const NakshatraRow& r = kNakshatras[n - 1];
        t.NakshatraKeys(n) = r.Key;
        t.NakshatraGana(n) = r.Gana;
        t.NakshatraYunja(n) = r.Yunja;
        t.NakshatraNadi(n) = r.Nadi;
        t.NakshatraYoni(n) = r.Yoni;
        for (int q = 1; q <= 4; ++q)
            t.PadaVarga(n, q) = r.Pada[q - 1];
    }
    // Indexed by nakshatra Mod 9.
    FillFrom0(t.NakshatraLord, {5, 10, 7, 2, 3, 4, 9, 6, 8});

    // Fourteen names fill TithiKeys(1..14); no entry beyond them is written here.
    FillFrom1(t.TithiKeys,
              {"_Pratipada", "_Dvitiya", "_Tritiya", "_Chaturthi", "_Panchami", "_Shashthi", "_Saptami",
               "_Ashtami", "_Navami", "_Dashmi", "_Ekadashi", "_Dwadashi", "_Trayodashi", "_Chaturdashi"});
    FillFrom1(t.YogaKeys,
              {"_Viskumbh", "_Priti",  "_Ayushman",  "_Saubhagya", "_Sobhana", "_Atiganda", "_Sukarma",
               "_Dhriti",   "_Sula",   "_Gand",      "_Vriddhi",   "_Dhruva",  "_Vyaghata", "_Harsana",
               "_Vajra",    "_Siddhi", "_Vyatipata", "_Variyan",   "_Parigha", "_Siva",     "_Siddha",
               "_Sadhya",   "_Subha",  "_Shukla",    "_Brahma",    "_Indra",   "_Vaidhriti"});
    // Weekday 1 is Sunday.
    FillFrom1(t.WeekdayNames, {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});

    // Vimshottari order.
    FillFrom0(t.DashaLordKeys,
              {"Ketu", "Shukra", "Ravi", "Chandra", "Mangal", "Rahu", "Guru", "Sani", "Budha"});
    // Parallel to DashaLordKeys (Ketu 7, Shukra 20, ...) and summing to 120, the total that
    // BuildTables' divisor 14400 = 120 * 120 assumes; BirthDasha's lord 0, the Moon in the first
    // ninth of a 120-degree third, reads Ketu's 7.
    FillFrom0(t.DashaYears, {7, 20, 6, 10, 7, 18, 16, 19, 17});

    // PlanetKeys(1..13) come from PlanetKeyList, so PlanetNameKeys below pairs each with its
    // underscored name in the same slot order.
    FillPlanetKeys(t);
    FillFrom1(t.PlanetNameKeys, {"_LAGNA", "_RAVI", "_BUDHA", "_SHUKRA", "_MANGAL", "_GURU", "_SANI",
                                 "_CHANDRA", "_RAHU", "_KETU", "_URANUS", "_NEPTUNE", "_PLUTO"});
    // Engine index of each traditional number.
    FillFrom1(t.TraditionalOrder, {1, 2, 8, 5, 3, 6, 4, 7, 9, 10, 11, 12, 13});

    FillFrom1(t.VargaNameKeys,
              {"Rasi", "Drekkana", "Sapthamsa", "Navamsa", "Dasamsa", "Dwadasamsa", "Shodasamsa"});
}

} // namespace

void FillLookupTables(LookupTables& t) {
    // Built once; every run copies the fixed values over whatever a caller
    // may have stored in the tables since.
    static const LookupTables fixed = [] {
        LookupTables built;
        // Default-constructed first: entries BuildLookupTables never names keep their defaults,
        // and the copy below writes those over t as well.
        BuildLookupTables(built);
        return built;
    }();
    // Comparing is cheaper than copying, and the tables rarely change.
    if (!(t == fixed)) t = fixed;
}

} // namespace tormuna

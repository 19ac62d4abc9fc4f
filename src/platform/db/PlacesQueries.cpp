#include "platform/db/PlacesQueries.h"

#include "platform/db/Letters.h"

#include <cmath>

namespace tormuna {

// Names order and match as letters (Letters.h): "Åland Islands" among the A's,
// "koln" finding "Köln". The prefix is bound, so it only ever matches literally.

namespace {

// Rows whose name begins with the prefix as letters. Such a name begins
// either with the prefix's first letter in ASCII, or with a character outside
// ASCII, which the file's own NOCASE index puts after every ASCII name; two
// ranges on that index give the candidates, and only they are folded.
std::string LettersPrefixWhere(const std::string& column) {
    const std::string c = "\"" + column + "\"";
    return " WHERE ((" + c + " >= ? AND " + c + " < ?) OR " + c + " >= ?) AND letters_begins(" + c + ", ?)";
}

std::vector<DbValue> LettersPrefixParams(const std::string& text) {
    const std::string folded = FoldLetters(text);
    std::string first = "\x80", next = "\x80";
    if (!folded.empty() && static_cast<unsigned char>(folded[0]) < 0x80) {
        first = folded.substr(0, 1);
        next = std::string(1, static_cast<char>(folded[0] + 1));
    } else if (folded.empty()) {
        first = "";
    }
    return {DbValue(first), DbValue(next), DbValue("\x80"), DbValue(text)};
}

} // namespace

RecordSource ZoneListQuery() {
    return {"SELECT \"Country ID\", \"Country\" || ' [' || \"Zone\" || ']' AS CountryDesc FROM Countries"
            " ORDER BY \"Country\" COLLATE LETTERS, \"Country ID\"",
            {}};
}

RecordSource PlaceListQuery(const DbValue& zoneId) {
    double id = 0;
    bool valid = false;
    if (zoneId.IsInteger() || zoneId.IsReal()) {
        id = zoneId.Number();
        valid = true;
    } else if (zoneId.IsText()) {
        try {
            id = zoneId.Number();
            valid = true;
        } catch (const Error&) {
        }
    }
    if (!valid || id != std::floor(id)) return {"SELECT * FROM Places WHERE 0", {}};
    return {
        "SELECT * FROM Places WHERE \"Country ID\" = ? ORDER BY \"PlaceName\" COLLATE LETTERS, \"Place ID\"",
        {DbValue(static_cast<long long>(id))}};
}

RecordSource PlaceNamePrefixQuery(const std::string& text) {
    return {"SELECT \"PlaceName\", \"Latitude\", \"Longitude\", \"Place ID\" FROM Places" +
                LettersPrefixWhere("PlaceName") + " ORDER BY \"PlaceName\" COLLATE LETTERS, \"Place ID\"",
            LettersPrefixParams(text)};
}

RecordSource CountryPrefixQuery(const std::string& text) {
    return {"SELECT \"Country ID\", \"Country\", \"Zone\" FROM Countries" + LettersPrefixWhere("Country") +
                " ORDER BY \"Country\" COLLATE LETTERS, \"Country ID\"",
            LettersPrefixParams(text)};
}

} // namespace tormuna

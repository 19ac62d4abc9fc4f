#include "platform/db/PlacesQueries.h"

#include <cmath>

namespace tormuna {

// Names order and match as letters (Letters.h): "Åland Islands" among the A's,
// "koln" finding "Köln". The prefix is bound, so it only ever matches literally.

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
    return {"SELECT * FROM Places WHERE \"Country ID\" = ? ORDER BY \"PlaceName\" COLLATE LETTERS, \"Place ID\"",
            {DbValue(static_cast<long long>(id))}};
}

RecordSource PlaceNamePrefixQuery(const std::string& text) {
    return {"SELECT \"PlaceName\", \"Latitude\", \"Longitude\" FROM Places"
            " WHERE letters_begins(\"PlaceName\", ?) ORDER BY \"PlaceName\" COLLATE LETTERS, \"Place ID\"",
            {DbValue(text)}};
}

RecordSource CountryPrefixQuery(const std::string& text) {
    return {"SELECT \"Country ID\", \"Country\", \"Zone\" FROM Countries"
            " WHERE letters_begins(\"Country\", ?) ORDER BY \"Country\" COLLATE LETTERS, \"Country ID\"",
            {DbValue(text)}};
}

} // namespace tormuna

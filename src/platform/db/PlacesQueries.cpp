#include "platform/db/PlacesQueries.h"

#include <cmath>

namespace tormuna {

namespace {

// Names with the prefix are those from the prefix up to (not including) the
// prefix followed by a byte that no UTF-8 text holds. A range on the
// case-free index gives a literal prefix match that still uses the index.
std::vector<DbValue> PrefixRange(const std::string& text) {
    return {DbValue(text), DbValue(text + "\xFF")};
}

} // namespace

RecordSource ZoneListQuery() {
    return {"SELECT \"Country ID\", \"Country\" || ' [' || \"Zone\" || ']' AS CountryDesc FROM Countries",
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
    return {"SELECT * FROM Places WHERE \"Country ID\" = ? ORDER BY \"PlaceName\", \"Place ID\"",
            {DbValue(static_cast<long long>(id))}};
}

RecordSource PlaceNamePrefixQuery(const std::string& text) {
    return {"SELECT \"PlaceName\", \"Latitude\", \"Longitude\", \"Place ID\" FROM Places"
            " WHERE \"PlaceName\" >= ? AND \"PlaceName\" < ? ORDER BY \"PlaceName\"",
            PrefixRange(text)};
}

RecordSource CountryPrefixQuery(const std::string& text) {
    return {"SELECT \"Country ID\", \"Country\", \"Zone\" FROM Countries"
            " WHERE \"Country\" >= ? AND \"Country\" < ? ORDER BY \"Country\"",
            PrefixRange(text)};
}

} // namespace tormuna

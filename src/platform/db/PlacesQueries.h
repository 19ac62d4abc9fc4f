#pragma once
#include "platform/db/DataControl.h"

#include <string>

namespace tormuna {

// The zones as the zone lists show them: "Country ID" and CountryDesc, the
// name followed by the meridian in brackets ("India [82E30]").
RecordSource ZoneListQuery();

// The places of one zone in name order, all columns. The id is bound as a whole number; an
// empty or non-numeric id gives no rows.
RecordSource PlaceListQuery(const DbValue& zoneId);

// Places whose name begins with the text, giving "PlaceName", "Latitude",
// "Longitude" and, to tell places of one name apart, "Place ID". The text is
// a literal prefix, compared as letters: without regard to case or accents.
RecordSource PlaceNamePrefixQuery(const std::string& text);

// Zones whose name begins with the text, all columns.
RecordSource CountryPrefixQuery(const std::string& text);

} // namespace tormuna

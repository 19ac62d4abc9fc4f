-- Places and time zones. User data: edited in the user's copy.
CREATE TABLE "Countries" (
  "Country ID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "Country"    TEXT NOT NULL COLLATE NOCASE,
  "Zone"       TEXT NOT NULL
);
CREATE UNIQUE INDEX "Countries:PrimaryKey" ON "Countries" ("Country ID");
CREATE INDEX "Countries:Country ID" ON "Countries" ("Country ID");
CREATE INDEX "Countries:Country" ON "Countries" ("Country");

-- Positions 1, 5, 6 and 7 are written by position and must not move.
CREATE TABLE "Places" (
  "Place ID"   INTEGER PRIMARY KEY AUTOINCREMENT,
  "Country ID" INTEGER,
  "Region"     TEXT,
  "Population" INTEGER,
  "GeoNameID"  INTEGER,
  "Latitude"   TEXT NOT NULL,
  "Longitude"  TEXT NOT NULL,
  "PlaceName"  TEXT NOT NULL COLLATE NOCASE
);
CREATE UNIQUE INDEX "Places:PrimaryKey" ON "Places" ("Place ID");
CREATE INDEX "Places:Place" ON "Places" ("Country ID", "PlaceName");
-- For the name-prefix search.
CREATE INDEX "Places:PlaceName" ON "Places" ("PlaceName");

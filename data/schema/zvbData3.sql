-- Display texts by key. Predictions, Varshphal and Match are opened, never read.
CREATE TABLE "Dictionary" (
  "ID"  TEXT NOT NULL COLLATE NOCASE,
  "ENG" TEXT,
  "HIN" TEXT
);
CREATE UNIQUE INDEX "Dictionary:ID" ON "Dictionary" ("ID");

CREATE TABLE "Predictions" (
  "Code" TEXT NOT NULL COLLATE NOCASE,
  "Text" TEXT
);
CREATE INDEX "Predictions:Code" ON "Predictions" ("Code");

CREATE TABLE "Varshphal" (
  "ID"   INTEGER PRIMARY KEY,
  "Text" TEXT
);
CREATE UNIQUE INDEX "Varshphal:Primarykey" ON "Varshphal" ("ID");

CREATE TABLE "Match" (
  "ID"   INTEGER PRIMARY KEY,
  "Text" TEXT
);
CREATE UNIQUE INDEX "Match:ID" ON "Match" ("ID");

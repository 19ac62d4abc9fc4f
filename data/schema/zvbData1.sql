-- Rules texts and the annual-chart table.
CREATE TABLE "Data" (
  "ID"    TEXT NOT NULL COLLATE NOCASE,
  "DESCE" TEXT,
  "DESCH" TEXT,
  "REME"  TEXT,
  "REMH"  TEXT
);
CREATE UNIQUE INDEX "Data:ID" ON "Data" ("ID");

-- Ordinal 2 is the Hindi text: the judgements read their description there.
CREATE TABLE "Grammar" (
  "Topic" TEXT NOT NULL COLLATE NOCASE,
  "ENG"   TEXT,
  "HND"   TEXT
);
CREATE UNIQUE INDEX "Grammar:Grammar" ON "Grammar" ("Topic");

CREATE TABLE "Dec" (
  "ID"    INTEGER PRIMARY KEY,
  "dec_h" TEXT,
  "dec_e" TEXT
);

-- Field n (1..12) is the annual house of a planet in birth house n.
CREATE TABLE "Varsha_Phal" (
  "Age" INTEGER NOT NULL,
  "H1" INTEGER NOT NULL, "H2" INTEGER NOT NULL, "H3" INTEGER NOT NULL,
  "H4" INTEGER NOT NULL, "H5" INTEGER NOT NULL, "H6" INTEGER NOT NULL,
  "H7" INTEGER NOT NULL, "H8" INTEGER NOT NULL, "H9" INTEGER NOT NULL,
  "H10" INTEGER NOT NULL, "H11" INTEGER NOT NULL, "H12" INTEGER NOT NULL
);
CREATE UNIQUE INDEX "Varsha_Phal:Age" ON "Varsha_Phal" ("Age");

#pragma once
// Names compare as letters: case and accents aside, so "Åland" sorts among
// the A's, "köln", "Koln" and "KÖLN" begin alike, and "Zürich" sorts before
// "zzzz". The data files keep SQLite's own NOCASE in their schemas, so that
// any SQLite tool reads them; the program's connections add the collation
// LETTERS and the function letters_begins(name, prefix) for its own queries.
#include <string>
#include <string_view>

struct sqlite3;

namespace tormuna {

// Accents removed and case folded: "Ürümqi" gives "urumqi", "Straße" "strasse".
std::string FoldLetters(std::string_view utf8);

// Case folded only: "Ürümqi" gives "ürümqi".
std::string FoldCase(std::string_view utf8);

// Orders by FoldLetters, then by FoldCase; equal exactly when the case-folded
// texts are. For ASCII texts this is SQLite's NOCASE order.
int CompareLetters(std::string_view a, std::string_view b);

// True when the name, folded, begins with the prefix, folded.
bool BeginsWithLetters(std::string_view name, std::string_view prefix);

// Adds the collation LETTERS and the function letters_begins to a connection;
// throws DatabaseError when the connection refuses either.
void RegisterLetters(sqlite3* db);

} // namespace tormuna

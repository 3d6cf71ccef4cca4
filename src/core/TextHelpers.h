#pragma once
// Free functions that turn the program's names and index sets into text and back.
#include <bitset>
#include <string>
#include <string_view>

// A set of descriptor indices 0 to 255 (factions, ranks, expansions, mounts).
using TIndexSet = std::bitset<256>;

// "Army: Two.Zero" -> "Army TwoZero.xml": a list's file keeps the printable ASCII characters
// of its name but for those some file system forbids, so that the same lists open everywhere.
std::string MakeListFileName(const std::string& Name);
// Empty when the file name of a list called Name keeps every character of it; otherwise what
// the player is told before such a list is saved ("Saved as "d rmy 2": a file name cannot hold
// &#321; \xF3 &#378; \xE4").
std::string ListFileNameNote(const std::string& Name);
// Trims, then turns spaces, apostrophes, hyphens and full stops into underscores.
std::string MakeResourceName(const std::string& Text);
// Empty text: every index below Count; otherwise the listed indices below Count ("nil": none).
TIndexSet IndexSetFromText(const std::string& Text, int Count);
// The members below Count as comma text, "nil" for none.
std::string IndexSetToText(const TIndexSet& Set, int Count);

// Wrapped in double quotes with every inner double quote doubled, as a CSV field. A text a
// spreadsheet would take for a formula gets a leading apostrophe inside the quotes.
std::string CsvQuote(std::string_view Text);
// True for a text starting with "=", "+", "-", "@", TAB or CR, a plain signed
// number ("-2") excepted.
bool StartsLikeFormula(std::string_view Text);

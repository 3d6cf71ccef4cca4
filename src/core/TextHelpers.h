#pragma once
// Free functions that turn the program's names and index sets into text and back.
#include <bitset>
#include <string>
#include <string_view>

// A set of descriptor indices 0 to 255 (factions, ranks, expansions, mounts).
using TIndexSet = std::bitset<256>;

// "Army: Two.Zero" -> "Army TwoZero.xml".
std::string MakeListFileName(const std::string& Name);
// Trims, then turns spaces, apostrophes, hyphens and full stops into underscores.
std::string MakeResourceName(const std::string& Text);
// Empty text: every index below Count; otherwise the listed indices below Count ("nil": none).
TIndexSet IndexSetFromText(const std::string& Text, int Count);
// The members below Count as comma text, "nil" for none.
std::string IndexSetToText(const TIndexSet& Set, int Count);

// Wrapped in double quotes with every inner double quote doubled, as a CSV field.
std::string CsvQuote(std::string_view Text);

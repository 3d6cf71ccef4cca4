#pragma once
// The collector number printed on a figure's base, taken from its figure number.
#include <string>

// The digits after the set letter: "150" of "I150", "001" of the virtual figure "X001a",
// "0042" of a set of more than 999 figures. Where no digit follows the letter, the three
// characters after it.
std::string CollectorNumber(const std::string& Num);

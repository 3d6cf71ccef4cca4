#pragma once
// The army documents' view of an army list.
#include <string>

#include "reports/ArmyDocuments.h"

class TFigList;

// Name, totals, the figures with a count above 0 in index-space order, notes.
TArmyListing ArmyListingOf(const TFigList& Army);

// The army saved in a file (a damaged file reads as an empty army), without
// touching the current army: the scorecard's second army comes from here.
TArmyListing ArmyListingFromFile(const std::string& FileName);

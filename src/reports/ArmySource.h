#pragma once
// The army documents' view of an army list.
#include "reports/ArmyDocuments.h"

class TFigList;

// Name, totals, the figures with a count above 0 in index-space order, notes.
TArmyListing ArmyListingOf(const TFigList& Army);

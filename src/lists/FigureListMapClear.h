#pragma once
// Clearing every filter of a list map, as the filter panel's "Clear Filters"
// does, without a window: the program's first start clears the four panes'
// filters this way, and the command-line tool does the same on a program
// folder whose settings are new.
class TFigureListMap;

// In one update bracket: no name mask, no included or excluded ability, every
// faction, rank, expansion and base type, every numeric filter back to its
// default (and that default stored), virtual figures shown, no grouping by
// sculpt, My Trades off. Columns and sort keys stay as they are.
void ClearMapFilters(TFigureListMap& Map);

#pragma once
// The army randomizer's enumeration: every army that can be built from the
// figures a list view shows, within the counts of its list, a figure limit and
// a point limit. It works on plain arrays so that it can be tested on
// hand-made lists and run without the window; ArmySearchMap.h builds the
// arrays from a list map.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr int ArmyMaxFigures = 20;   // the largest Max Figures the panel offers
constexpr int ArmyMaxEntries = 21;   // distinct figures one army can hold
constexpr int ArmyResultCap = 5000;  // the result list is cut here

// One army entry: the row of the figure in the search input and its copies.
struct TArmyEntry {
  int Row = 0;
  int Count = 0;
};

// One candidate army; a fixed-size value so the search never allocates per step.
struct TArmy {
  int Points = 0;
  int Remaining = 0;
  int FigureCount = 0;
  std::array<TArmyEntry, ArmyMaxEntries> Entries{};
  int EntryCount = 0;
};

// The shown figures in display order, one element per row in every array.
struct TArmySearchInput {
  std::vector<int> Points;           // the figure's points
  std::vector<int> Counts;           // its count in the list (0 or less: any number of copies)
  std::vector<std::uint8_t> Unique;  // 1 when its rank is unique (one copy per army)
  // Rows holding the same figure carry the same identity (e.g. the index of
  // the figure number); empty means every row is a different figure.
  std::vector<int> Identity;
  // Rows showing one actual figure (a figure and its virtual figures, which
  // stand for the same pieces) carry the same value; empty means every row is
  // an actual figure of its own. An army holds at most as many copies of an
  // actual figure, over all its rows together, as the fewest any of those rows
  // allows (its count, 1 when unique, any number for a count of 0 or less).
  std::vector<int> Actual;
  int MaxFigures = 1;
  int MaxPoints = 100;
  bool Exact = true;    // only armies of exactly MaxFigures figures
  bool BestFit = true;  // only armies that come closest to MaxPoints
};

// How the window shows progress and lets the user stop. ShowProgress is called
// for every row of the outermost level with (row, rows - 1, caption) and
// returns the cancel request; ProgressCancelled is polled deeper down: on every
// tenth row by the plain enumeration, every few thousand rows examined by the
// pruned search (which skips most rows). Either may be empty.
struct TArmySearchHooks {
  std::function<bool(int Position, int Maximum, const std::string& Caption)> ShowProgress;
  std::function<bool()> ProgressCancelled;
};

struct TArmySearchResult {
  std::vector<TArmy> Armies;  // in result order
  bool Truncated = false;     // the cap was reached and the search stopped there
  bool Cancelled = false;
  std::int64_t Examined = 0;  // armies formed (one per added figure copy)
};

// Runs the enumeration. With Prune on, branches that provably cannot keep any
// army are skipped, asking a table of the point sums the rows can still reach
// (ArmyReach.h; at most 64 MiB, built once per search); the armies, their
// order and the truncation are the same either way, only fewer rows are
// visited.
// Throws std::invalid_argument for arrays of different lengths or a Max
// Figures outside 1 to 20.
TArmySearchResult SearchArmies(const TArmySearchInput& Input, const TArmySearchHooks& Hooks = {},
                               bool Prune = true);

// "%d figs at %d pts" for the army list.
std::string ArmyCaption(const TArmy& Army);
// "%d Armies", followed by " (partial)" when truncated.
std::string ArmySearchStatus(const TArmySearchResult& Result);

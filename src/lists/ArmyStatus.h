#pragma once
// What the army pane shows about the current army: its check against the
// inventory, its figures and points, and the points left against the target
// typed into the pane's point box. The window only draws these texts.
#include <cstdint>
#include <string>
#include <vector>

class TFigListArmy;

struct TArmyStatus {
  int Figures = 0;                   // copies over every position, virtual figures included
  std::int64_t Points = 0;           // count times points over every position
  int Target = 0;                    // the point target, 0 when its text is not a number
  std::int64_t PointsLeft = 0;       // Target - Points; may be negative
  std::string LegalText;             // " Army is legal" or " Army is illegal"
  std::string FiguresText;           // " %d figs at %d points"
  std::string LeftText;              // " %d points left"
  std::string Warnings;              // empty for a legal army
  std::vector<std::string> Missing;  // "%d %s" per figure the inventory lacks, sorted
};

// The text of the point box read as a decimal integer; 0 when it is not one
// (blanks, signs without digits, trailing characters, out of range).
int PointTargetOf(const std::string& Text);

// The point box's text for an army: its point limit, or the first preset
// "100" when it has none.
std::string PointTargetText(const TFigListArmy& Army);

// Runs the army check against the game's inventory and sums the army.
TArmyStatus ArmyStatusOf(TFigListArmy& Army, const std::string& TargetText);

// Panel colours of the army status bar: the legality panel is red when its
// text says "illegal" in any letter case, the points-left panel when the
// number is negative.
bool IsIllegalText(const std::string& Text);
bool IsOverTargetText(const std::string& Text);

#pragma once
// The documents about one army: the army table, the tournament scorecard and
// the crib sheet. They take the army as a TArmyListing (ArmySource.h makes
// one from an army list) and return the HTML text; writing and opening the
// file stay with the window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IFigure;

struct TArmyFigure {
  std::shared_ptr<IFigure> Figure;
  int Count = 0;
};

struct TArmyListing {
  std::string Name;                  // the army's display name
  int FigureCount = 0;               // the sum of its numbers
  std::int64_t Points = 0;           // its total points
  std::vector<TArmyFigure> Figures;  // in index-space order, counts above 0
  std::string Notes;
};

// The tournament fields as the player typed them; empty ones print as "&nbsp;".
struct TPlayerInfo {
  std::string Name;
  std::string Phone;
  std::string ScreenName;
  std::string Email;
};

// "<h4>name (n figs at p points)</h4><table ...>...</table>".
std::string BuildArmyTable(const TArmyListing& Army);

// The scorecard; Second is null when no second army was chosen.
std::string BuildScorecard(const TPlayerInfo& Player, const TArmyListing& First,
                           const TArmyListing* Second, const std::string& WebSite);

// The crib sheet; without the key its cell is left out entirely.
std::string BuildCribSheet(const TArmyListing& Army, bool IncludeKey, const std::string& WebSite);

// "scorecard.html" and "cribsheet.html".
inline constexpr const char* ScorecardFileName = "scorecard.html";
inline constexpr const char* CribSheetFileName = "cribsheet.html";

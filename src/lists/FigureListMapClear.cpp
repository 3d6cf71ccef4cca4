#include "lists/FigureListMapClear.h"

#include "core/TextHelpers.h"
#include "core/UpdateBracket.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListMapDef.h"

namespace {

void ClearInBracket(TFigureListMap& Map) {
  const IGame& Game = GetGame();
  Map.SetNameMask(std::string());
  Map.SetIncludeAbilities(TAbilitySet());
  Map.SetExcludeAbilities(TAbilitySet());
  // An empty text selects every index below the count.
  Map.SetFactionSet(IndexSetFromText({}, Game.GetFactionCount()));
  Map.SetRankSet(IndexSetFromText({}, Game.GetRankCount()));
  Map.SetExpansionSet(IndexSetFromText({}, Game.GetExpansionCount()));
  Map.SetMountSet(IndexSetFromText({}, Game.GetMountCount()));
  // Resetting changes the filter in memory only; handing the defaults back
  // stores them, so a cleared filter stays cleared after a restart.
  for (int A = 0; A < Game.GetAttributeCount(); ++A) {
    Map.ResetNumFilter(A);
    Map.SetNumFilterEnabled(A, Map.GetNumFilterEnabled(A));
    Map.SetNumFilterComparator(A, Map.GetNumFilterComparator(A));
    Map.SetNumFilterValue(A, Map.GetNumFilterValue(A));
  }
  Map.SetShowVirtual(true);
  Map.SetGroupBySculpt(false);
  Map.SetMyTrades(false);
  Map.SetMissingOnly(false);
}

}  // namespace

void ClearMapFilters(TFigureListMap& Map) {
  // The bracket is closed also after a failure, so the map rebuilds again.
  TUpdateBracket Bracket(Map);
  ClearInBracket(Map);
}

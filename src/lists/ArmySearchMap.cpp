#include "lists/ArmySearchMap.h"

#include <unordered_map>

#include "core/UserPrompts.h"
#include "game/FigureDef.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListMapDef.h"

TMapArmySearch ArmySearchFromMap(const TFigureListMap& Map, int MaxFigures, int MaxPoints,
                                 bool Exact, bool BestFit) {
  TMapArmySearch search;
  TArmySearchInput& in = search.Input;
  in.MaxFigures = MaxFigures;
  in.MaxPoints = MaxPoints;
  in.Exact = Exact;
  in.BestFit = BestFit;
  const TFigList& list = Map.GetList();
  std::unordered_map<std::string, int> identities;
  const int rows = Map.Count();
  for (int row = 0; row < rows; ++row) {
    IFigurePtr figure = Map.FigureAt(row);
    if (!figure) continue;
    const std::string& num = figure->GetNum();
    in.Points.push_back(figure->GetPoints());
    in.Counts.push_back(list.CountOf(num));
    in.Unique.push_back(figure->IsUnique() ? 1 : 0);
    in.Identity.push_back(identities.emplace(num, row).first->second);
    search.Figures.push_back(std::move(figure));
  }
  return search;
}

std::vector<std::string> ArmyEntryLines(const TArmy& Army,
                                        const std::vector<std::shared_ptr<IFigure>>& Figures) {
  std::vector<std::string> lines;
  for (int e = 0; e < Army.EntryCount; ++e) {
    const TArmyEntry& entry = Army.Entries[e];
    if (entry.Row < 0 || entry.Row >= static_cast<int>(Figures.size())) continue;
    const std::string title = Figures[entry.Row]->GetLongTitle();
    lines.push_back(entry.Count > 1 ? std::to_string(entry.Count) + "x " + title : title);
  }
  return lines;
}

TArmySearchHooks ProgressWindowHooks() {
  TArmySearchHooks hooks;
  hooks.ShowProgress = [](int Position, int Maximum, const std::string& Caption) {
    return UserPrompts().ShowProgress(Caption, Maximum, Position);
  };
  hooks.ProgressCancelled = [] { return UserPrompts().ProgressCancelled(); };
  return hooks;
}

TArmySearchResult SearchArmiesWithProgress(const TArmySearchInput& Input) {
  TArmySearchResult result = SearchArmies(Input, ProgressWindowHooks());
  if (!Input.Points.empty()) UserPrompts().CloseProgress();
  return result;
}

/*
 * Turns the rows of a list map into the parallel arrays of the army search, runs that search
 * behind the program's progress window, and words the armies it finds. ArmySearchFromMap fills the
 * arrays and the Figures list in step, so the Row of a found entry indexes both.
 * SearchArmiesWithProgress takes the Input half, and ArmyEntryLines needs the Figures half of that
 * same build.
 */
#include "lists/ArmySearchMap.h"

#include <unordered_map>

#include "core/UserPrompts.h"
#include "game/FigureDef.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListMapDef.h"

TMapArmySearch ArmySearchFromMap(const TFigureListMap& Map, int MaxFigures, int MaxPoints,
                                 bool Exact, bool BestFit) {
  TMapArmySearch Search;
  TArmySearchInput& In = Search.Input;
  In.MaxFigures = MaxFigures;
  In.MaxPoints = MaxPoints;
  In.Exact = Exact;
  In.BestFit = BestFit;
  const TFigList& List = Map.GetList();
  std::unordered_map<std::string, int> Identities;
  std::unordered_map<std::string, int> Actuals;
  const int Rows = Map.Count();
  for (int Row = 0; Row < Rows; ++Row) {
    IFigurePtr Figure = Map.FigureAt(Row);
    // A row without a figure is left out of every array at once, so later input rows get lower
    // numbers than their map rows.
    if (!Figure) continue;
    const std::string& Num = Figure->GetNum();
    In.Points.push_back(Figure->GetPoints());
    In.Counts.push_back(List.CountOf(Num));
    In.Unique.push_back(Figure->IsUnique() ? 1 : 0);
    // emplace keeps the first row stored for a number: map rows 2 and 5 with one number both get
    // 2.
    In.Identity.push_back(Identities.emplace(Num, Row).first->second);
    // A virtual figure is another start of the same pieces as its actual figure.
    const IFigurePtr Base = Figure->GetBase();
    In.Actual.push_back(Actuals.emplace(Base ? Base->GetNum() : Num, Row).first->second);
    // This empties Figure, so it has to be the last use of it.
    Search.Figures.push_back(std::move(Figure));
  }
  return Search;
}

std::vector<std::string> ArmyEntryLines(const TArmy& Army,
                                        const std::vector<std::shared_ptr<IFigure>>& Figures) {
  std::vector<std::string> Lines;
  for (int E = 0; E < Army.EntryCount; ++E) {
    const TArmyEntry& Entry = Army.Entries[E];
    if (Entry.Row < 0 || Entry.Row >= static_cast<int>(Figures.size())) continue;
    const std::string Title = Figures[Entry.Row]->GetLongTitle();
    Lines.push_back(Entry.Count > 1 ? std::to_string(Entry.Count) + "x " + Title : Title);
  }
  return Lines;
}

TArmySearchHooks ProgressWindowHooks() {
  TArmySearchHooks Hooks;
  Hooks.ShowProgress = [](int Position, int Maximum, const std::string& Caption) {
    return UserPrompts().ShowProgress(Caption, Maximum, Position);
  };
  Hooks.ProgressCancelled = [] { return UserPrompts().ProgressCancelled(); };
  return Hooks;
}

TArmySearchResult SearchArmiesWithProgress(const TArmySearchInput& Input) {
  TArmySearchResult Result = SearchArmies(Input, ProgressWindowHooks());
  if (!Input.Points.empty()) UserPrompts().CloseProgress();
  return Result;
}

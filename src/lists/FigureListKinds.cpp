// Inventories, trade lists and armies: what each kind adds to a figure list.
#include <unordered_set>

#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureIndex.h"
#include "lists/FigureListDef.h"

// Load runs in this class's own constructor body, when virtual calls already reach this class's
// overrides; from a base constructor they would not.
TFigListInventory::TFigListInventory(const std::string& FileName) { Load(FileName); }

void TFigListInventory::LoadFromXML(const TXmlElement& Root) {
  TFigList::LoadFromXML(Root);
  const TFigureIndex& Index = FigureIndex();
  // Goes by the index rather than by the loaded entries, so a figure with virtuals is synced even
  // when the file has no entry for it.
  for (int I = 0; I < Index.Count(); ++I) {
    const IFigurePtr& Figure = Index.FigureAt(I);
    if (!Figure) continue;
    IStringListPtr Virtuals = Figure->GetVirtuals();
    if (Virtuals && Virtuals->Count() > 0) SyncVirtuals(Index.NumberAt(I));
  }
}

void TFigListInventory::AddCount(const std::string& Num, int N) {
  // Declared before the bracket and so destroyed after it: the bracket closes while Change still
  // exists.
  TCountChange Change(*this);
  TUpdateBracket Bracket(*this);
  TFigList::AddCount(Num, N);
  SyncVirtuals(Num);
}

void TFigListInventory::RemoveCount(const std::string& Num, int N) {
  TCountChange Change(*this);
  TUpdateBracket Bracket(*this);
  TFigList::RemoveCount(Num, N);
  SyncVirtuals(Num);
}

void TFigListInventory::SetCount(const std::string& Num, int N) {
  TUpdateBracket Bracket(*this);
  SetEntry(Num, N);
  // Set even when N equals the count already there.
  FModified = true;
  SyncVirtuals(Num);
}

TFigListTrade::TFigListTrade(const std::string& FileName) { Load(FileName); }

void TFigListTrade::RemoveCount(const std::string& Num, int N) {
  TCountChange Change(*this);
  TUpdateBracket Bracket(*this);
  // No floor at zero here: removing 3 from a count of 1 stores -2, which a list map shows as 2
  // offered for trade and 0 wanted.
  SetEntry(Num, CountOf(Num) - N);
  FModified = true;
  NotifyChange();
  SyncVirtuals(Num);
}

TFigListArmy::TFigListArmy(const std::string& FileName) { Load(FileName); }

void TFigListArmy::Save() {
  // Saving comes first, so the statistics are not updated if it throws.
  TFigList::Save();
  GetGame().UpdateArmyStats();
}

void TFigListArmy::Validate() {
  IGame& Game = GetGame();
  const TFigList& Inventory = Game.GetInventory();
  const TFigureIndex& Index = FigureIndex();
  // Holds only positions with a figure and a count above zero; the loops below dereference the
  // figures without a further check.
  std::vector<int> Fielded;
  for (const int I : HeldPositions())
    if (Index.FigureAt(I) && CountAtPosition(I) > 0) Fielded.push_back(I);

  std::vector<std::string> Warnings;
  if (Game.HasArchEnemies()) {
    std::unordered_set<std::string> Reported;
    for (int I : Fielded)
      for (int J : Fielded) {
        const IFigure& A = *Index.FigureAt(I);
        const IFigure& B = *Index.FigureAt(J);
        if (I == J || !A.IsArchEnemyOf(B)) continue;
        const std::string& Low = std::min(A.GetName(), B.GetName());
        const std::string& High = std::max(A.GetName(), B.GetName());
        if (!Reported.insert(Low + '\n' + High).second) continue;
        Warnings.push_back(" Team contains arch enemies! (" + A.GetName() + " and " + B.GetName() +
                           ")");
      }
  }

  // Need: inventory count minus what the army fields, per actual figure; a
  // figure and its virtual figures draw on the same pieces.
  bool Duplicate = false;
  std::unordered_map<std::string, int> Need;
  for (int I : Fielded) {
    const IFigurePtr& Figure = Index.FigureAt(I);
    const int C = CountAtPosition(I);
    const std::string Key = Figure->GetBase()->GetNum();
    // The inventory is read only at the first figure of a base. With 3 owned, fielding 2 of a
    // figure and 2 of its virtual gives 3 - 2 = 1, then 1 - 2 = -1: one piece missing.
    auto It = Need.find(Key);
    const bool Met = It != Need.end();
    // A unique is a duplicate with two copies of one figure, or when another fielded figure with
    // the same base came before.
    if (Game.IsRankUnique(Figure->GetRank()) && (C > 1 || Met)) Duplicate = true;
    if (Met)
      It->second -= C;
    else
      Need.emplace(Key, Inventory.CountOf(Figure->GetNum()) - C);
  }
  if (Duplicate) Warnings.push_back(" Army contains duplicate uniques");

  FWarnings.clear();
  for (const std::string& Warning : Warnings) {
    if (!FWarnings.empty()) FWarnings += ", ";
    FWarnings += Warning;
  }
  // Moved only after the joined text is built, since the loop above still reads the warnings.
  FWarningList = std::move(Warnings);
  FMissing = NewStringList();
  for (const auto& [Key, N] : Need) {
    if (N >= 0) continue;
    IFigurePtr Figure = Index.Find(Key);
    FMissing->Add(std::to_string(-N) + " " + (Figure ? Figure->GetTitle() : Key));
  }
  // Need is an unordered map, so without sorting the order of the missing figures would be
  // arbitrary.
  FMissing->Sort();
}

#include "ui/ArmyDocumentFlows.h"

#include <QString>
#include <optional>

#include "core/config.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "reports/ArmyDocuments.h"
#include "reports/ArmySource.h"
#include "reports/ReportText.h"
#include "ui/DocumentOutput.h"
#include "ui/formScoreCardFillerDef.h"
#include "ui/platform/MessageBoxes.h"

namespace {

// The second army comes from its saved file, so the current army is never switched (switching
// would offer to save it, and its unsaved changes belong in the first table). Choosing the
// current army itself prints it as it stands.
TArmyListing SecondArmyListing(IGame& Game, int Index) {
  const std::string FileName = Game.GetArmyStats(Index)->GetFileName();
  if (FileName == Game.GetArmy().GetFileName()) return ArmyListingOf(Game.GetArmy());
  return ArmyListingFromFile(FileName);
}

}  // namespace

bool MakeScorecard(QWidget* Parent) {
  TTournamentInfo Info;
  if (!AskTournamentInfo(Parent, Info)) return false;
  IGame& Game = GetGame();
  const TArmyListing First = ArmyListingOf(Game.GetArmy());
  std::optional<TArmyListing> Second;
  if (Info.SecondArmy >= 0 && Info.SecondArmy < Game.GetArmyStatsCount())
    Second = SecondArmyListing(Game, Info.SecondArmy);
  return SaveAndOpenDocument(ScorecardFileName,
                             BuildScorecard(Info.Player, First, Second ? &*Second : nullptr,
                                            ProductWebSite(*GetConfig())));
}

bool MakeCribSheet() {
  const TArmyListing Army = ArmyListingOf(GetGame().GetArmy());
  const bool IncludeKey = AskConfirmation(QStringLiteral("Include Special Ability Key?"));
  return SaveAndOpenDocument(CribSheetFileName,
                             BuildCribSheet(Army, IncludeKey, ProductWebSite(*GetConfig())));
}

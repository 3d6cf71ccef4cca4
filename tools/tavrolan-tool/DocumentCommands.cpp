// import-file, scorecard and cribsheet: the documents of the Tools and
// Reports menus.
#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "Commands.h"
#include "ToolSession.h"
#include "core/config.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "online/ImportFile.h"
#include "reports/ArmyDocuments.h"
#include "reports/ArmySource.h"
#include "reports/ReportText.h"

namespace {

struct TImportArgs {
  std::string Output;
};

// An empty optional tells PlayerInfo that the field was not given and the stored one applies; an
// empty SecondArmy means that the current army is printed alone.
struct TScorecardArgs {
  std::optional<std::string> Name, Phone, ScreenName, Email;
  std::string SecondArmy;
  std::string Output;
};

struct TCribSheetArgs {
  bool NoKey = false;
  std::string Output;
};

// The tournament-info dialog keeps its four fields in the section named after it.
constexpr const char* PlayerSection = "formScoreCardFiller";

// Output is empty unless --output was given; ImportFileName is the name to fall back on in the
// program folder.
void RunImportFile(TToolSession& Session, const TImportArgs& Args) {
  Session.WriteDocument(BuildImportFile(Session.Game().GetInventory()), Args.Output,
                        ImportFileName);
}

// The fields start as last entered and are stored back, as the dialog does
// when it is confirmed.
TPlayerInfo PlayerInfo(IConfig& Config, const TScorecardArgs& Args) {
  // The value is written back in both cases. With "555" stored and no --phone, "555" is returned
  // and stored again; with --phone 777, "777" is returned and replaces it.
  const auto Field = [&](const char* Key, const std::optional<std::string>& Given) {
    std::string Value = Given ? *Given : Config.ReadString(PlayerSection, Key);
    Config.WriteString(PlayerSection, Key, Value);
    return Value;
  };
  TPlayerInfo Player;
  // These keys are where the dialog's values are stored, so renaming one would lose what the
  // player entered before.
  Player.Name = Field("name", Args.Name);
  Player.Phone = Field("phone", Args.Phone);
  Player.ScreenName = Field("screenname", Args.ScreenName);
  Player.Email = Field("email", Args.Email);
  return Player;
}

// The second army is read from its saved file, so the current army stays as
// it is.
TArmyListing SecondArmyListing(IGame& Game, const std::string& Name) {
  // Names are compared exactly, including case, and the first match wins. Without a match the loop
  // runs out and the error below is thrown.
  for (int I = 0; I < Game.GetArmyStatsCount(); ++I)
    if (const IArmyQuickStatsPtr Stats = Game.GetArmyStats(I); Stats->GetName() == Name)
      return ArmyListingFromFile(Stats->GetFileName());
  throw std::runtime_error("Unknown army: " + Name);
}

void RunScorecard(TToolSession& Session, const TScorecardArgs& Args) {
  const TPlayerInfo Player = PlayerInfo(Session.Config(), Args);
  const TArmyListing First = ArmyListingOf(Session.Game().GetArmy());
  // Must live until BuildScorecard returns, since that call gets a pointer to its content; nullptr
  // stands for no second army.
  std::optional<TArmyListing> Second;
  // An unknown army throws here, before a document is written, but after PlayerInfo has stored the
  // player's fields.
  if (!Args.SecondArmy.empty()) Second = SecondArmyListing(Session.Game(), Args.SecondArmy);
  Session.WriteDocument(
      BuildScorecard(Player, First, Second ? &*Second : nullptr, ProductWebSite(Session.Config())),
      Args.Output, ScorecardFileName);
}

// The flag says what to leave out and BuildCribSheet takes what to include, hence the negation.
void RunCribSheet(TToolSession& Session, const TCribSheetArgs& Args) {
  Session.WriteDocument(BuildCribSheet(ArmyListingOf(Session.Game().GetArmy()), !Args.NoKey,
                                       ProductWebSite(Session.Config())),
                        Args.Output, CribSheetFileName);
}

}  // namespace

// Each command's arguments sit in a shared object that its function captures, because parsing
// fills them in after this function has returned.
void AddDocumentCommands(CLI::App& App, TToolCommands& Commands) {
  auto Import = std::make_shared<TImportArgs>();
  CLI::App& ImportCmd = AddCommand(
      App, Commands, "import-file", "Write the community site's import file",
      "Writes the community site's import file of the current inventory: one line 'code,count' "
      "per figure that has a site code, virtual figures left out.",
      [Import](TToolSession& Session) { RunImportFile(Session, *Import); });
  // The name passed here serves the help text; the one that takes effect is passed to
  // WriteDocument in RunImportFile. Both must be the same constant, and the same holds for the
  // other two documents.
  AddOutputOption(ImportCmd, Import->Output, ImportFileName);

  auto Card = std::make_shared<TScorecardArgs>();
  CLI::App& CardCmd = AddCommand(
      App, Commands, "scorecard", "Write the tournament scorecard of the current army",
      "The player's fields not given here are those last entered (in the program or here); the "
      "given ones are kept for next time. With --second-army the saved army NAME is printed "
      "beside the current one.",
      [Card](TToolSession& Session) { RunScorecard(Session, *Card); });
  // Texts that are stored or printed are converted to the program's code page. The output path is
  // not, as file paths stay UTF-8.
  TakesProgramText(*CardCmd.add_option("--name", Card->Name, "Name"));
  TakesProgramText(*CardCmd.add_option("--phone", Card->Phone, "Phone"));
  TakesProgramText(*CardCmd.add_option("--screen-name", Card->ScreenName, "Screen Name"));
  TakesProgramText(*CardCmd.add_option("--email", Card->Email, "Email"));
  // Without the conversion, a name with accented letters would not equal the saved army's name in
  // SecondArmyListing.
  TakesProgramText(
      *CardCmd.add_option("--second-army", Card->SecondArmy, "a saved army to print beside it")
           ->option_text("NAME"));
  AddOutputOption(CardCmd, Card->Output, ScorecardFileName);

  auto Crib = std::make_shared<TCribSheetArgs>();
  CLI::App& CribCmd = AddCommand(
      App, Commands, "cribsheet", "Write the crib sheet of the current army",
      "Shows every figure of the army with its points, range, team and dial, the key of the "
      "special abilities it uses, and the army's notes.",
      [Crib](TToolSession& Session) { RunCribSheet(Session, *Crib); });
  CribCmd.add_flag("--no-key", Crib->NoKey, "Leave out the special ability key");
  AddOutputOption(CribCmd, Crib->Output, CribSheetFileName);
}

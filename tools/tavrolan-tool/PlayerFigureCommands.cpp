// add-figures and remove-figure: the figures a player adds because the figure database lacks
// them, kept in a file of the player's own beside the database.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "Commands.h"
#include "ToolSession.h"
#include "core/FileUtils.h"
#include "core/XmlDom.h"
#include "game/GlobalSingletons.h"
#include "lists/PlayerFigures.h"

namespace {

// Handles two commands that edit the player's own figure file, adding figures from a CSV file or
// removing one by number. Registration ties each command's parsed arguments to a run function,
// which main calls once the session is open. Both run functions load the player's file, change it
// in memory and then save it. A fault is thrown as an exception before that save, so main reports
// exit code 1 and skips Finish.
struct TAddArgs {
  std::string File;
};

struct TRemoveArgs {
  std::string Number;
};

// The session has made the program folder the current folder, so UserPath is needed to resolve the
// typed file name against the folder the tool was started in.
void RunAdd(TToolSession& Session, const TAddArgs& Args) {
  IGame& Game = Session.Game();
  const std::string Bytes = ReadFileBytes(Session.UserPath(Args.File).string());
  const TFiguresFromCsv Read = ReadFiguresCsv(Bytes, Game);
  // Checked before the player's file is even opened, so one bad row among many stops the whole
  // import; the message gets one indented line per described error.
  if (!Read.Errors.empty()) {
    std::string Message = "No figure was added; these rows of " + Args.File + " are at fault:";
    for (const std::string& Line : DescribeErrors(Read.Errors)) Message += "\n  " + Line;
    throw std::runtime_error(Message);
  }
  TPlayerFigures Player(PlayerFiguresFileOf(Game.GetMasterFilePath()));
  if (!Player.Damage().empty())
    std::cerr << "tavrolan-tool: " << Player.FileName() << " could not be read (" << Player.Damage()
              << "); it is kept aside and a new file is written\n";
  Player.Add(*Read.Figures);
  Player.Save();
  // Counts the figures read from the CSV, not the total in the player's file.
  const std::size_t Count = Read.Figures->Children().size();
  std::cout << "Added " << Count << (Count == 1 ? " figure" : " figures") << " to "
            << PlayerFiguresFileName << "\n";
}

void RunRemove(TToolSession& Session, const TRemoveArgs& Args) {
  TPlayerFigures Player(PlayerFiguresFileOf(Session.Game().GetMasterFilePath()));
  // Unlike RunAdd, which warns and carries on, an unreadable file ends the command here, before
  // Save is reached.
  if (!Player.Damage().empty())
    throw std::runtime_error(Player.FileName() + " cannot be read: " + Player.Damage());
  if (!Player.Remove(Args.Number))
    throw std::runtime_error(Args.Number + " is not a figure you added");
  Player.Save();
  std::cout << "Removed " << Args.Number << " from " << PlayerFiguresFileName
            << "; the lists keep its counts\n";
}

}  // namespace

// Parsing happens after this function returns, and CLI11 then writes through references into the
// argument structs. They are therefore shared objects, kept alive by the copy each lambda
// captures.
void AddPlayerFigureCommands(CLI::App& App, TToolCommands& Commands) {
  auto Add = std::make_shared<TAddArgs>();
  CLI::App& AddCmd = AddCommand(
      App, Commands, "add-figures", "Add figures the figure database lacks, from a spreadsheet",
      "Reads a CSV file whose header row names the figures' attributes (number, name, rank, "
      "points, faction, range, targets, rarity, sculpt, keywords, vexholmscode, set, ...), one "
      "column per dial row (speed, attack, defense, damage) holding the clicks separated by "
      "'/', and an 'abilities' column holding each click's abilities by name (clicks separated "
      "by '/', abilities by ';'). The figures go into hcmyfigs.xml beside the figure database, "
      "which a newer database never replaces; a figure added before under the same number is "
      "replaced. When any row is at fault, nothing is added and each such row is named.",
      [Add](TToolSession& Session) { RunAdd(Session, *Add); });
  AddCmd.add_option("FILE", Add->File, "the CSV file")->required();

  auto Remove = std::make_shared<TRemoveArgs>();
  CLI::App& RemoveCmd = AddCommand(
      App, Commands, "remove-figure", "Remove a figure you added",
      "Removes the figure NUMBER from hcmyfigs.xml. The lists keep their counts of it, as they "
      "keep the counts of any figure the program does not know.",
      [Remove](TToolSession& Session) { RunRemove(Session, *Remove); });
  RemoveCmd.add_option("NUMBER", Remove->Number, "the figure's number")->required();
}

// completion, trade-match, backup, restore: a collector's view of the inventory, the match
// of another player's trade list with ours, and the backup of the player's files.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "Commands.h"
#include "ToolSession.h"
#include "core/BackupArchive.h"
#include "core/FileUtils.h"
#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "lists/ProgramBackup.h"
#include "lists/SetCompletion.h"
#include "lists/TradeMatch.h"
#include "online/UpdateCheck.h"

namespace {

// Flushing before the test makes a full disk or a closed pipe show up here as an exception; text
// left in the buffer would fail later, after the command had reported success.
void Print(const std::string& Text) {
  std::cout << Text;
  std::cout.flush();
  if (!std::cout) throw std::runtime_error("Cannot write to standard output");
}

struct TCompletionArgs {
  std::string Format = "text";
  std::string Set;
};

// Computes the completion of the whole inventory first and narrows it afterwards, so --set and the
// full listing go through the same calculation. An unknown set name and a known set without
// figures end in different errors.
void RunCompletion(TToolSession& Session, const TCompletionArgs& Args) {
  IGame& Game = Session.Game();
  TCollectionCompletion Completion = ComputeCompletion(Game, Game.GetInventory());
  // Stays -1 without --set, which also keeps the list of missing figures out of the text below.
  int Set = -1;
  if (!Args.Set.empty()) {
    Set = FindSetByName(Game, Args.Set);
    if (Set < 0) throw std::runtime_error("No set is called \"" + Args.Set + "\"");
    // The rows of other sets are dropped by index, not by name. The empty test has to follow at
    // once, because front() on an empty vector is undefined.
    std::erase_if(Completion.Sets, [Set](const TSetCompletion& S) { return S.Expansion != Set; });
    if (Completion.Sets.empty())
      throw std::runtime_error("The set \"" + Args.Set + "\" has no figures");
    // With one set chosen, the total becomes that set's own counts and the figures outside the
    // sets are zeroed, so neither output mixes in numbers from the rest of the inventory.
    Completion.Total = Completion.Sets.front().Counts;
    Completion.FiguresWithoutSet = 0;
  }
  // The CSV form returns here, so the missing figures appear in the text form only, even when
  // --set is given.
  if (Args.Format == "csv") {
    Print(CompletionCsv(Completion));
    return;
  }
  std::string Text = CompletionText(Completion);
  if (Set >= 0) {
    const std::vector<std::string> Missing = MissingFigures(Game.GetInventory(), Set);
    Text += Missing.empty() ? "Nothing is missing\n" : "Missing:\n";
    for (const std::string& Num : Missing)
      Text += "  " + Num + " " + Game.GetMaster().GetFigure(Num)->GetTitle() + "\n";
  }
  Print(Text);
}

struct TTradeMatchArgs {
  std::string File;
  std::string Format = "text";
};

// The typed name is resolved by UserPath for reading, while ReadTheirTrades receives it as the
// player typed it. The other side of the match is the current trade list.
void RunTradeMatch(TToolSession& Session, const TTradeMatchArgs& Args) {
  const std::string Path = Session.UserPath(Args.File).string();
  const TTheirTrades Theirs = ReadTheirTrades(ReadFileBytes(Path), Args.File);
  const TTradeMatch Match = MatchTrades(Theirs, Session.Game().GetTrade());
  Print(Args.Format == "csv" ? TradeMatchCsv(Match) : TradeMatchText(Match));
}

// Shared by backup and restore so that both describe an archive alike. The count goes before its
// kind: 12 files with counts of 9 for "lists" and 3 for "pictures" end the line with "12 files, 9
// lists, 3 pictures".
std::string ManifestLine(const TBackupManifest& M) {
  std::string Line =
      "Tavrolan " + M.Version + ", " + M.Date + " UTC: " + std::to_string(M.Files) + " files";
  for (const auto& [Kind, Count] : M.Counts) Line += ", " + std::to_string(Count) + " " + Kind;
  return Line + "\n";
}

// Takes its areas from ProgramBackupAreas, as RunRestore does, so that both commands cover the
// same files; the two calls must stay in step.
void RunBackup(TToolSession& Session, const std::string& File) {
  const TBackupManifest M = WriteBackup(Session.ProgramFolder(), ProgramBackupAreas(Session.Game()),
                                        Session.UserPath(File).string(), ProgramRelease);
  Print("Backed up to " + File + ": " + ManifestLine(M));
}

struct TRestoreArgs {
  std::string File;
  bool DryRun = false;
};

// Works in two stages: ReadBackup turns the archive into a plan, and ApplyRestore carries that
// plan out. The description and the counts come from the plan, so a dry run and a real run report
// the same thing.
void RunRestore(TToolSession& Session, const TRestoreArgs& Args) {
  const std::string Bytes = ReadFileBytes(Session.UserPath(Args.File).string());
  const TRestorePlan Plan =
      ReadBackup(Bytes, Args.File, Session.ProgramFolder(), ProgramBackupAreas(Session.Game()));
  std::string Text = "Archive: " + ManifestLine(Plan.Manifest);
  for (const std::string& Line : DescribeRestore(Plan)) Text += "  " + Line + "\n";
  // Two new, one replaced and four unchanged files give "2 new, 1 replaced, 4 unchanged", used
  // after either "Would restore: " or "Restored: ".
  const std::string Counts = std::to_string(Plan.Count(raNew)) + " new, " +
                             std::to_string(Plan.Count(raReplace)) + " replaced, " +
                             std::to_string(Plan.Count(raSame)) + " unchanged\n";
  // This return must stay ahead of KeepSettingsFile and ApplyRestore, or --dry-run would change
  // files.
  if (Args.DryRun) {
    Print(Text + "Would restore: " + Counts);
    return;
  }
  // The restored settings must not be written over by the ones this command read.
  Session.KeepSettingsFile();
  const std::vector<std::string> Kept = ApplyRestore(Plan, Session.ProgramFolder());
  // The text is printed after ApplyRestore has returned, so "Restored" is not shown for a restore
  // that threw.
  Text += "Restored: " + Counts;
  for (const std::string& File : Kept) Text += "Kept the replaced file as " + File + "\n";
  Print(Text);
}

}  // namespace

// The parser writes into the argument objects after this function has returned, as the options are
// bound to their fields by reference. The shared pointer captured in each command's function keeps
// them alive, so Commands must outlive the parsing.
void AddCollectorCommands(CLI::App& App, TToolCommands& Commands) {
  auto Completion = std::make_shared<TCompletionArgs>();
  CLI::App& CompletionCommand = AddCommand(
      App, Commands, "completion", "Show how complete the current inventory is, set by set",
      "For every set with figures, in the game's order: the distinct figures the inventory "
      "holds against the figures of the set, the per cent, the copies held and their points, "
      "and the same by rarity, then the total. Virtual figures count as their actual figure. "
      "With --set, that set alone and the figures it lacks.",
      [Completion](TToolSession& Session) { RunCompletion(Session, *Completion); });
  // Other words are refused while parsing, which lets RunCompletion treat whatever is not "csv" as
  // text.
  CompletionCommand.add_option("--format", Completion->Format, "text (default) or csv")
      ->check(CLI::IsMember({"text", "csv"}));
  CompletionCommand.add_option("--set", Completion->Set, "one set, by its name")
      ->option_text("NAME");

  auto Match = std::make_shared<TTradeMatchArgs>();
  CLI::App& MatchCommand = AddCommand(
      App, Commands, "trade-match", "Match another player's trade list with the current one",
      "FILE is another player's trade list: a list file, or a CSV file with the figure's number "
      "or name in its first column and the count in its second, positive for wanted and "
      "negative for offered. Lists what they offer that the current trade list wants, what "
      "they want that it offers, each with counts, points and a total, and the figures the "
      "figure database does not know.",
      [Match](TToolSession& Session) { RunTradeMatch(Session, *Match); });
  MatchCommand.add_option("FILE", Match->File, "their trade list")->required();
  MatchCommand.add_option("--format", Match->Format, "text (default) or csv")
      ->check(CLI::IsMember({"text", "csv"}));

  auto BackupFile = std::make_shared<std::string>();
  CLI::App& BackupCommand = AddCommand(
      App, Commands, "backup", "Write every list, the settings and the pictures into one archive",
      "Writes FILE, a zip archive of the inventories, armies and trade lists, the settings "
      "file and the pictures folder, with a manifest (program version, date, counts of files).",
      [BackupFile](TToolSession& Session) { RunBackup(Session, *BackupFile); });
  BackupCommand.add_option("FILE", *BackupFile, "the archive to write")->required();

  auto Restore = std::make_shared<TRestoreArgs>();
  CLI::App& RestoreCommand = AddCommand(
      App, Commands, "restore", "Put the files of a backup archive back into the program folder",
      "Reads FILE, a backup written by the program or by 'backup', and lists what it holds and "
      "what it would replace. Without --dry-run it then restores: every file it replaces is "
      "kept beside it first (NAME.replaced-N.bak for lists, NAME.replaced-N.EXT otherwise). A "
      "damaged archive, one of another program or one with an entry outside the program's "
      "folders is refused and nothing changes.",
      [Restore](TToolSession& Session) { RunRestore(Session, *Restore); });
  RestoreCommand.add_option("FILE", Restore->File, "the archive")->required();
  // False unless the flag is given, so a plain restore does replace files.
  RestoreCommand.add_flag("--dry-run", Restore->DryRun, "list what would change, change nothing");
}

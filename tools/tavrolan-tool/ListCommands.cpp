// open, count and check: the list panes' everyday operations on the current
// inventory, army and trade list.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Commands.h"
#include "ListKinds.h"
#include "ToolSession.h"
#include "core/TextHelpers.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListFile.h"

namespace {

// Steps are taken one at a time, so a huge DELTA would keep the tool busy for
// minutes; no collection comes near this.
constexpr int MaxDelta = 1000000;

struct TOpenArgs {
  std::string Kind;
  std::string Name;
};

struct TCountArgs {
  std::string Kind;
  std::string Number;
  int Delta = 0;
};

void RunOpen(TToolSession& Session, const TOpenArgs& Args) {
  // The list is named after its file, so a name the file cannot hold whole is changed: say so.
  if (const std::string Note = ListFileNameNote(Args.Name); !Note.empty())
    std::cerr << "tavrolan-tool: " << TerminalText(Note) << "\n";
  IGame& Game = Session.Game();
  (Game.*ListKindNamed(Args.Kind).Open)(Args.Name);
}

void RunCount(TToolSession& Session, const TCountArgs& Args) {
  TFigList& List = ListKindNamed(Args.Kind).Current(Session.Game());
  if (!Session.Game().GetMaster().GetFigure(Args.Number))
    throw std::runtime_error("Unknown figure number: " + Args.Number);
  for (int Step = 0; Step < std::abs(Args.Delta); ++Step) {
    // No list holds more than MaxListCount of a figure either way; a file
    // with more does not read.
    const int Now = List.CountOf(Args.Number);
    if (Args.Delta > 0 ? Now >= MaxListCount : Now <= -MaxListCount)
      throw std::runtime_error("The number of " + Args.Number + " in " + List.DisplayName() +
                               " cannot go any further");
    if (Args.Delta > 0)
      List.AddCount(Args.Number, 1);
    else
      List.RemoveCount(Args.Number, 1);
  }
  List.Save();
}

void RunCheck(TToolSession& Session) {
  TFigListArmy& Army = Session.Game().GetArmy();
  Army.Validate();
  const std::vector<std::string>& Warnings = Army.GetWarningList();
  std::cout << (Warnings.empty() ? " Army is legal" : " Army is illegal") << "\n";
  for (const std::string& Line : Warnings) std::cout << Line << "\n";
  const IStringListPtr& Missing = Army.GetMissing();
  for (int I = 0; I < Missing->Count(); ++I) std::cout << Missing->GetString(I) << "\n";
}

// A name that keeps no character once the characters a file name cannot hold
// are dropped would give every such list the same file ".xml".
std::string CheckListName(const std::string& Name) {
  // The file name would silently drop a line break or tab, and the name the
  // player sees later would differ from the one typed.
  for (char C : Name)
    if (static_cast<unsigned char>(C) < 32 || C == 127)
      return "NAME holds a control character (a line break, a tab or the like)";
  if (MakeListFileName(Name) == ".xml")
    return "NAME '" + TerminalText(Name) + "' has no character that can appear in a file name";
  return {};
}

}  // namespace

void AddListCommands(CLI::App& App, TToolCommands& Commands) {
  auto Open = std::make_shared<TOpenArgs>();
  CLI::App& OpenCmd = AddCommand(
      App, Commands, "open", "Make a named list the current inventory, army or trade list",
      "Makes NAME the current inventory, army or trade list, as the panes do: the list is loaded "
      "from its file (a new name starts an empty list) and saved at once. Unsaved changes of the "
      "list it replaces are saved.",
      [Open](TToolSession& Session) { RunOpen(Session, *Open); });
  AddKindArgument(OpenCmd, Open->Kind, EditableListKindNames());
  CLI::Option* OpenName = OpenCmd.add_option("NAME", Open->Name, "the list's name");
  TakesProgramText(*OpenName);
  OpenName->required()->check(CLI::Validator(CheckListName, "", "list name"));

  auto Count = std::make_shared<TCountArgs>();
  CLI::App& CountCmd = AddCommand(
      App, Commands, "count", "Change the current list's number of a figure and save it",
      "Changes the current list's number of a figure by DELTA, one at a time as the + and - keys "
      "do, with the rules of that kind of list, then saves the list. An inventory never goes "
      "below 0 and keeps a figure and its virtual figures on the same number; an army never goes "
      "below 0; a trade list goes below 0 for figures offered.",
      [Count](TToolSession& Session) { RunCount(Session, *Count); });
  AddKindArgument(CountCmd, Count->Kind, EditableListKindNames());
  CountCmd.add_option("NUMBER", Count->Number, "the figure's collector number, e.g. I150")
      ->required();
  CountCmd
      .add_option("DELTA", Count->Delta,
                  "how much to add, negative to take away (at most " + std::to_string(MaxDelta) +
                      " either way)")
      ->required()
      ->check(CLI::Range(-MaxDelta, MaxDelta));

  AddCommand(App, Commands, "check", "Check the current army against the current inventory",
             "Prints ' Army is legal' or ' Army is illegal', then one line per warning (arch "
             "enemies, duplicate uniques) and one line per figure the inventory lacks, with how "
             "many.",
             RunCheck);
}

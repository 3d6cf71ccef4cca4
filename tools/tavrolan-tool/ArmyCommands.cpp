// randomize and concurrent: the army randomizer of the list side panels and
// the concurrent army wizard.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <csignal>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Commands.h"
#include "ListKinds.h"
#include "ToolSession.h"
#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "lists/ArmySearch.h"
#include "lists/ArmySearchMap.h"
#include "lists/ConcurrentArmies.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListMapDef.h"

namespace {

// The window's progress display lets the user cancel a long search and keep
// the armies found so far; here the first Ctrl-C does that, and a second one
// ends the tool as usual.
volatile std::sig_atomic_t SearchInterrupted = 0;

extern "C" void OnSearchInterrupt(int) { SearchInterrupted = 1; }

void CatchFirstInterrupt() {
  struct sigaction Action = {};
  Action.sa_handler = OnSearchInterrupt;
  Action.sa_flags = SA_RESETHAND;
  sigemptyset(&Action.sa_mask);
  sigaction(SIGINT, &Action, nullptr);
}

TArmySearchHooks InterruptHooks() {
  TArmySearchHooks Hooks;
  Hooks.ShowProgress = [](int, int, const std::string&) { return SearchInterrupted != 0; };
  Hooks.ProgressCancelled = [] { return SearchInterrupted != 0; };
  return Hooks;
}

struct TRandomizeArgs {
  std::string Kind = "master";
  int Figs = 1;
  int Points = 100;
  bool Exact = false;
  bool BestFit = false;
};

struct TConcurrentArgs {
  std::vector<std::string> Names;
};

// "F figs at P pts: " and the entries, each the figure's number followed by
// " xC" when it is used C times.
std::string ArmyLine(const TArmy& Army, const std::vector<std::shared_ptr<IFigure>>& Figures) {
  std::string Line = ArmyCaption(Army) + ": ";
  for (int E = 0; E < Army.EntryCount; ++E) {
    const TArmyEntry& Entry = Army.Entries[E];
    if (E > 0) Line += "; ";
    Line += Figures[Entry.Row]->GetNum();
    if (Entry.Count > 1) Line += " x" + std::to_string(Entry.Count);
  }
  return Line;
}

void RunRandomize(TToolSession& Session, const TRandomizeArgs& Args) {
  const TListKindRow& Kind = ListKindNamed(Args.Kind);
  // The randomizer searches what the list's pane shows, so it reads the
  // filters and order that pane stored.
  const TFigureListMap Map(Kind.Current(Session.Game()), std::string(Kind.Section),
                           Kind.CountsShown);
  const TMapArmySearch Search =
      ArmySearchFromMap(Map, Args.Figs, Args.Points, Args.Exact, Args.BestFit);
  const TArmySearchResult Result = SearchArmies(Search.Input, InterruptHooks());
  std::cout << ArmySearchStatus(Result) << "\n";
  for (const TArmy& Army : Result.Armies) std::cout << ArmyLine(Army, Search.Figures) << "\n";
  if (Result.Cancelled)
    std::cerr << "tavrolan-tool: search interrupted; the armies found so far are listed\n";
}

const TConcurrentItem* FindItem(const std::vector<TConcurrentItem>& Items,
                                const std::string& Name) {
  for (const TConcurrentItem& Item : Items)
    if (Item.Name == Name) return &Item;
  return nullptr;
}

void RunConcurrent(TToolSession& Session, const TConcurrentArgs& Args) {
  IGame& Game = Session.Game();
  const std::vector<std::unique_ptr<TFigListArmy>> Saved = LoadSavedArmies(Game);
  std::vector<const TFigList*> Armies;
  for (const auto& Army : Saved) Armies.push_back(Army.get());
  for (const std::string& Name : Args.Names)
    if (std::none_of(Armies.begin(), Armies.end(),
                     [&](const TFigList* Army) { return Army->DisplayName() == Name; }))
      throw std::runtime_error("Unknown army: " + Name);

  const TConcurrentArmies Result = RefreshArmies(Armies, Args.Names, Game.GetInventory());
  // The wizard walks the armies in the cache's order and puts each into one
  // of its two lists; the lines keep that walk's order.
  for (const TFigList* Army : Armies) {
    const std::string Name = Army->DisplayName();
    if (const TConcurrentItem* Item = FindItem(Result.Available, Name))
      std::cout << "available " << Item->Name << "\n";
    else if (const TConcurrentItem* Item = FindItem(Result.Depleted, Name))
      std::cout << "depleted " << Item->Name << ": " << Item->Missing << "\n";
  }
}

// The wizard moves an army into the concurrent set once at most.
std::string CheckDistinct(const std::vector<std::string>& Names) {
  for (size_t I = 0; I < Names.size(); ++I)
    for (size_t J = I + 1; J < Names.size(); ++J)
      if (Names[I] == Names[J]) return "army '" + Names[I] + "' is named twice";
  return {};
}

}  // namespace

void AddArmyCommands(CLI::App& App, TToolCommands& Commands) {
  auto Random = std::make_shared<TRandomizeArgs>();
  CLI::App& RandomCmd = AddCommand(
      App, Commands, "randomize", "List the armies a list's figures can make",
      "Lists every army that can be built from the figures a list's view shows (its stored "
      "filters and order), within that list's counts, a figure limit and a point limit. Prints "
      "'N Armies' (followed by ' (partial)' when the list was cut at 5000), then one line per "
      "army: 'F figs at P pts: ' and its figures' numbers, each followed by ' xC' when used C "
      "times. The first Ctrl-C stops a long search and lists the armies found so far.",
      [Random](TToolSession& Session) { RunRandomize(Session, *Random); });
  RandomCmd.add_option("--list", Random->Kind, "master (default), inventory, army or trade")
      ->option_text("KIND")
      ->check(CLI::IsMember(ListKindNames()));
  RandomCmd.add_option("--figs", Random->Figs, "Max Figures, 1 to 20")
      ->option_text("N")
      ->required()
      ->check(CLI::Range(1, 20));
  RandomCmd.add_option("--points", Random->Points, "Max Points, 0 to 5000")
      ->option_text("P")
      ->required()
      ->check(CLI::Range(0, 5000));
  RandomCmd.add_flag("--exact", Random->Exact,
                     "List only armies that have exactly the # of figs specified");
  RandomCmd.add_flag("--best-fit", Random->BestFit,
                     "List only armies that come closest to the point goal");
  // Installed once the command line has parsed, before the figures load, so
  // that an early Ctrl-C stops the search as soon as it starts.
  RandomCmd.callback(CatchFirstInterrupt);

  auto Concurrent = std::make_shared<TConcurrentArgs>();
  CLI::App& ConcurrentCmd = AddCommand(
      App, Commands, "concurrent", "Tell which saved armies can be fielded beside the named ones",
      "Fields the named saved armies together from the current inventory and tells, for every "
      "other saved army in the order of their file names, whether it can still be fielded: "
      "'available NAME', or 'depleted NAME: ' followed by the figures it lacks.",
      [Concurrent](TToolSession& Session) { RunConcurrent(Session, *Concurrent); });
  TakesProgramText(
      *ConcurrentCmd.add_option("NAME", Concurrent->Names, "saved armies fielded together")
           ->required());
  ConcurrentCmd.callback([Concurrent] {
    if (std::string Error = CheckDistinct(Concurrent->Names); !Error.empty())
      throw CLI::ValidationError("NAME", Error);
  });
}

// randomize and concurrent, compared with the model's army search on the
// pane's map and with the concurrent armies of the saved armies.
#include <filesystem>

#include "ToolFixture.h"
#include "core/config.h"
#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "lists/ArmySearch.h"
#include "lists/ArmySearchMap.h"
#include "lists/ConcurrentArmies.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListMapDef.h"

namespace fs = std::filesystem;

namespace {

struct TSearch {
  std::string Kind;
  int Figs = 1;
  int Points = 100;
  bool Exact = false;
  bool BestFit = false;
};

std::vector<std::string> Arguments(const TSearch& S) {
  std::vector<std::string> Args = {"randomize",
                                   "--list",
                                   S.Kind,
                                   "--figs",
                                   std::to_string(S.Figs),
                                   "--points",
                                   std::to_string(S.Points)};
  if (S.Exact) Args.push_back("--exact");
  if (S.BestFit) Args.push_back("--best-fit");
  return Args;
}

// The model's search on the pane's map, in the tool's lines.
std::string ModelSearch(const fs::path& Folder, const TSearch& S) {
  TModelGame Model(Folder);
  const TFigureListMap Map(Model.List(S.Kind), S.Kind + "listview", S.Kind != "master");
  const TMapArmySearch Search = ArmySearchFromMap(Map, S.Figs, S.Points, S.Exact, S.BestFit);
  const TArmySearchResult Result = SearchArmies(Search.Input);
  std::string Text = ArmySearchStatus(Result) + "\n";
  for (const TArmy& Army : Result.Armies) {
    Text += ArmyCaption(Army) + ": ";
    for (int E = 0; E < Army.EntryCount; ++E) {
      Text += (E ? "; " : "") + Search.Figures[Army.Entries[E].Row]->GetNum();
      if (Army.Entries[E].Count > 1) Text += " x" + std::to_string(Army.Entries[E].Count);
    }
    Text += "\n";
  }
  return Text;
}

class ArmiesTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    SetCurrentLists("Owned", "Beta", "Swap");
    WriteInventory("Owned", ListText({{"C001", 2}, {"I001", 1}, {"I002", 1}}));
    WriteTrade("Swap", ListText({{"I001", -1}, {"C002", 2}}));
  }
};

}  // namespace

TEST_F(ArmiesTest, RandomizeListsTheModelsArmiesOfThePanesView) {
  // The inventory pane hides Tessaly: the search must see the same.
  {
    TModelGame Model(FFolder);
    TFigureListMap Pane(Model.List("inventory"), "inventorylistview", true);
    Pane.SetNameMask("l");
    Model.Config().Save();
  }
  const std::vector<TSearch> Cases = {
      {"master", 2, 200, false, false},   {"master", 3, 250, true, true},
      {"inventory", 3, 80, false, false}, {"inventory", 2, 60, true, true},
      {"army", 2, 100, false, false},     {"trade", 4, 120, true, false},
      {"master", 1, 0, false, false},
  };
  for (const TSearch& S : Cases)
    EXPECT_EQ(ToolOut(Arguments(S)), ModelSearch(FFolder, S))
        << S.Kind << " " << S.Figs << " " << S.Points;

  // Quillon once and Emberlash up to twice: two Emberlash hit 60 points.
  EXPECT_EQ(ToolOut(Arguments({"inventory", 2, 60, true, true})),
            "1 Armies\n2 figs at 60 pts: C001 x2\n");
  // Towering Nine and its virtual figures are one unique figure: never two of them in an army
  // (320 + 210 would come closest to 600).
  EXPECT_EQ(ToolOut(Arguments({"master", 2, 600, true, true})),
            "1 Armies\n2 figs at 420 pts: H001; X001\n");
  // Figures with no count or an offered one can be used again and again, so
  // the search stops at 5000 armies.
  EXPECT_EQ(ToolOut(Arguments({"trade", 20, 5000, false, false})).substr(0, 22),
            "5000 Armies (partial)\n");
}

TEST_F(ArmiesTest, CtrlCStopsTheSearchAndListsTheArmiesFoundSoFar) {
  // Ctrl-C pressed while the tool loads the shipped database: the search
  // stops at its first row, with whatever it found until then.
  fs::remove(InFolder("hcfigdata.xml"));
  TToolResult Result = RunTool(
      {"--folder", FFolder.string(), "randomize", "--figs", "20", "--points", "5000", "--best-fit"},
      FWorkDir, TAVROLAN_TOOL, true);
  EXPECT_EQ(Result.Exit, 0) << Result.Err;
  EXPECT_NE(Result.Err.find("interrupted"), std::string::npos) << Result.Err;
  const size_t Armies = std::stoul(Result.Out);
  EXPECT_EQ(Result.Out.substr(0, Result.Out.find('\n')), std::to_string(Armies) + " Armies");
  EXPECT_EQ(std::count(Result.Out.begin(), Result.Out.end(), '\n'), Armies + 1);
}

TEST_F(ArmiesTest, ConcurrentSortsTheOtherSavedArmiesAsTheWizardDoes) {
  WriteArmy("Alpha", ListText({{"I001", 1}}));
  WriteArmy("Beta", ListText({{"I001", 1}, {"C001", 1}}));
  WriteArmy("Gamma", ListText({{"C001", 2}}));
  WriteArmy("Delta", ListText({{"C001", 3}, {"I002", 1}}));

  const std::vector<std::pair<std::vector<std::string>, std::string>> Cases = {
      {{"Alpha"},
       "depleted Beta: Rookie Quillon\n"
       "depleted Delta: Rookie Emberlash\n"
       "available Gamma\n"},
      {{"Gamma", "Alpha"},
       "depleted Beta: Rookie Emberlash, Rookie Quillon\n"
       "depleted Delta: 3 Rookie Emberlash\n"},
      {{"Delta"},
       "available Alpha\ndepleted Beta: Rookie Emberlash\ndepleted Gamma: 2 Rookie "
       "Emberlash\n"},
  };
  for (const auto& [Names, Expected] : Cases) {
    std::vector<std::string> Args = {"concurrent"};
    Args.insert(Args.end(), Names.begin(), Names.end());
    const std::string Out = ToolOut(Args);
    EXPECT_EQ(Out, Expected);

    TModelGame Model(FFolder);
    const auto Saved = LoadSavedArmies(Model.Game());
    std::vector<const TFigList*> Armies;
    for (const auto& Army : Saved) Armies.push_back(Army.get());
    const TConcurrentArmies Result = RefreshArmies(Armies, Names, Model.Game().GetInventory());
    // The wizard's walk over the armies, each put into one of its two lists.
    std::string FromModel;
    for (const TFigList* Army : Armies) {
      for (const TConcurrentItem& Item : Result.Available)
        if (Item.Name == Army->DisplayName()) FromModel += "available " + Item.Name + "\n";
      for (const TConcurrentItem& Item : Result.Depleted)
        if (Item.Name == Army->DisplayName())
          FromModel += "depleted " + Item.Name + ": " + Item.Missing + "\n";
    }
    EXPECT_EQ(Out, FromModel);
    // Building the cache opens every army; the current army is Beta again.
    EXPECT_EQ(Model.Config().GetLastArmy(), "Beta");
  }
}

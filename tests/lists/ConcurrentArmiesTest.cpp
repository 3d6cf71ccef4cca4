#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lists/ConcurrentArmies.h"
#include "lists/ListsFixture.h"

namespace {

class Concurrent : public ListsTest {
 protected:
  // An army read from a file written with the given entries.
  const TFigList& Saved(const std::string& Name, const std::string& Entries) {
    Write(Army(Name + ".xml"), "<army>" + Entries + "</army>");
    Armies.push_back(std::make_unique<TFigListArmy>(Army(Name + ".xml")));
    return *Armies.back();
  }
  static std::string Fig(const std::string& Id, int Count) {
    return "<figure count=\"" + std::to_string(Count) + "\" id=\"" + Id + "\"/>";
  }
  TConcurrentArmies Refresh(const std::vector<std::string>& Names) {
    std::vector<const TFigList*> armies;
    for (const auto& a : Armies) armies.push_back(a.get());
    return RefreshArmies(armies, Names, Game->GetInventory());
  }
  static std::vector<std::string> Names(const std::vector<TConcurrentItem>& Items) {
    std::vector<std::string> names;
    for (const TConcurrentItem& i : Items) names.push_back(i.Name);
    return names;
  }

  std::vector<std::unique_ptr<TFigListArmy>> Armies;
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(Concurrent, ArmiesAreAvailableExactlyWhenTheInventoryHoldsEveryFigure) {
  TFigListInventory& inventory = Game->GetInventory();
  inventory.SetCount("C001", 1);
  inventory.SetCount("H001", 1);
  inventory.SetCount("I001", 3);
  Saved("alpha", Fig("C001", 1));
  Saved("beta", Fig("I001", 3) + Fig("H001", 1));
  Saved("gamma", Fig("C001", 3) + Fig("H002", 1) + Fig("I001", 2));

  const TConcurrentArmies r = Refresh({});
  EXPECT_TRUE(r.Concurrent.empty());
  EXPECT_EQ(Names(r.Available), V({"alpha", "beta"}));
  ASSERT_EQ(r.Depleted.size(), 1u);
  EXPECT_EQ(r.Depleted[0].Name, "gamma");
  EXPECT_EQ(r.Depleted[0].Figs, "3x Rookie Ashfall, Unique Brightmoor, 2x Rookie Quill");
  // A shortfall of two gives the number and a blank; a shortfall of one the title alone.
  EXPECT_EQ(r.Depleted[0].Missing, "2 Rookie Ashfall, Unique Brightmoor");
  EXPECT_EQ(r.Available[1].Figs, "Unique Gloomwarden, 3x Rookie Quill");
  EXPECT_EQ(r.Available[1].Missing, "");
}

TEST_F(Concurrent, IncludedArmiesTakeTheirFiguresOutOfTheInventory) {
  Game->GetInventory().SetCount("C001", 1);
  Game->GetInventory().SetCount("I001", 3);
  Saved("first", Fig("C001", 1));
  Saved("second", Fig("C001", 1));
  Saved("quills", Fig("I001", 2));

  TConcurrentArmies r = Refresh({"first"});
  ASSERT_EQ(r.Concurrent.size(), 1u);
  EXPECT_EQ(r.Concurrent[0].Name, "first");
  EXPECT_EQ(r.Concurrent[0].Figs, "Rookie Ashfall");
  EXPECT_EQ(Names(r.Available), V({"quills"}));
  ASSERT_EQ(Names(r.Depleted), V({"second"}));
  EXPECT_EQ(r.Depleted[0].Missing, "Rookie Ashfall");

  // Excluding it again brings the second army back.
  EXPECT_EQ(Names(Refresh({}).Available), V({"first", "second", "quills"}));

  // The counts never fall below 0, so the order of inclusion changes nothing.
  Saved("greedy", Fig("I001", 5));
  Saved("single", Fig("I001", 1));
  for (const V& order : {V{"greedy", "quills"}, V{"quills", "greedy"}}) {
    r = Refresh(order);
    EXPECT_EQ(Names(r.Concurrent), order);
    EXPECT_EQ(Names(r.Available), V({"first", "second"}));
    EXPECT_EQ(Names(r.Depleted), V({"single"}));
    EXPECT_EQ(r.Depleted[0].Missing, "Rookie Quill");
  }
}

TEST_F(Concurrent, VirtualFiguresShareTheRemainingCountOfTheirBase) {
  Game->GetInventory().SetCount("X001", 1);  // and so X001a and X001b
  Saved("giant", Fig("X001", 1));
  Saved("both", Fig("X001", 1) + Fig("X001a", 1));

  // Compared figure by figure: one base and one virtual each find their one piece.
  EXPECT_EQ(Names(Refresh({}).Available), V({"giant", "both"}));

  // Taking the base out takes its virtual figures with it.
  const TConcurrentArmies r = Refresh({"giant"});
  ASSERT_EQ(Names(r.Depleted), V({"both"}));
  EXPECT_EQ(r.Depleted[0].Missing.rfind("Limited Edition Colossus Nine, ", 0), 0u)
      << r.Depleted[0].Missing;
}

TEST_F(Concurrent, SavedArmiesComeInTheCacheOrder) {
  Write(Army("b.xml"), "<army>" + Fig("H001", 2) + "</army>");
  Write(Army("a.xml"), "<army>" + Fig("C001", 1) + "</army>");
  Game->OpenArmy("keep");
  const auto armies = LoadSavedArmies(*Game);
  ASSERT_EQ(armies.size(), 3u);
  EXPECT_EQ(armies[0]->DisplayName(), "a");
  EXPECT_EQ(armies[1]->CountOf("H001"), 2);
  EXPECT_EQ(armies[2]->DisplayName(), "keep");
}

/*
 * Checks which saved armies can be built at the same time from one inventory. The fixture writes
 * each army to a file, loads it and keeps it, and Refresh hands all of them to RefreshArmies
 * together with the names of those already included. The included armies use up inventory counts
 * first; each other army is then compared on its own with what remains and lands in Available or
 * Depleted.
 */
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
    // The fixture owns the armies through unique_ptr, so the returned reference stays valid when
    // the vector grows.
    FArmies.push_back(std::make_unique<TFigListArmy>(Army(Name + ".xml")));
    return *FArmies.back();
  }
  static std::string Fig(const std::string& Id, int Count) {
    return "<figure count=\"" + std::to_string(Count) + "\" id=\"" + Id + "\"/>";
  }
  // Names are the armies to include, in that order; the lists themselves go in the order they were
  // saved.
  TConcurrentArmies Refresh(const std::vector<std::string>& Names) {
    std::vector<const TFigList*> Lists;
    for (const auto& A : FArmies) Lists.push_back(A.get());
    return RefreshArmies(Lists, Names, FGame->GetInventory());
  }
  static std::vector<std::string> Names(const std::vector<TConcurrentItem>& Items) {
    std::vector<std::string> Names;
    for (const TConcurrentItem& I : Items) Names.push_back(I.Name);
    return Names;
  }

  std::vector<std::unique_ptr<TFigListArmy>> FArmies;
};

using V = std::vector<std::string>;

}  // namespace

// An army needs every one of its counts covered. Gamma wants 3 C001 where 1 is owned and an H002
// where none is, so it is short of 2 and 1, while its 2 I001 are covered by 3.
TEST_F(Concurrent, ArmiesAreAvailableExactlyWhenTheInventoryHoldsEveryFigure) {
  TFigListInventory& Inventory = FGame->GetInventory();
  Inventory.SetCount("C001", 1);
  Inventory.SetCount("H001", 1);
  Inventory.SetCount("I001", 3);
  Saved("alpha", Fig("C001", 1));
  Saved("beta", Fig("I001", 3) + Fig("H001", 1));
  Saved("gamma", Fig("C001", 3) + Fig("H002", 1) + Fig("I001", 2));

  const TConcurrentArmies R = Refresh({});
  EXPECT_TRUE(R.Concurrent.empty());
  EXPECT_EQ(Names(R.Available), V({"alpha", "beta"}));
  ASSERT_EQ(R.Depleted.size(), 1u);
  EXPECT_EQ(R.Depleted[0].Name, "gamma");
  EXPECT_EQ(R.Depleted[0].Figs, "3x Rookie Ashfall, Unique Brightmoor, 2x Rookie Quill");
  // A shortfall of two gives the number and a blank; a shortfall of one the title alone.
  EXPECT_EQ(R.Depleted[0].Missing, "2 Rookie Ashfall, Unique Brightmoor");
  // H001 comes before I001 although the file lists them the other way round: figures are shown by
  // number.
  EXPECT_EQ(R.Available[1].Figs, "Unique Gloomwarden, 3x Rookie Quill");
  EXPECT_EQ(R.Available[1].Missing, "");
}

TEST_F(Concurrent, IncludedArmiesTakeTheirFiguresOutOfTheInventory) {
  FGame->GetInventory().SetCount("C001", 1);
  FGame->GetInventory().SetCount("I001", 3);
  Saved("first", Fig("C001", 1));
  Saved("second", Fig("C001", 1));
  Saved("quills", Fig("I001", 2));

  TConcurrentArmies R = Refresh({"first"});
  ASSERT_EQ(R.Concurrent.size(), 1u);
  EXPECT_EQ(R.Concurrent[0].Name, "first");
  EXPECT_EQ(R.Concurrent[0].Figs, "Rookie Ashfall");
  EXPECT_EQ(Names(R.Available), V({"quills"}));
  ASSERT_EQ(Names(R.Depleted), V({"second"}));
  EXPECT_EQ(R.Depleted[0].Missing, "Rookie Ashfall");

  // Excluding it again brings the second army back.
  EXPECT_EQ(Names(Refresh({}).Available), V({"first", "second", "quills"}));

  // The counts never fall below 0, so the order of inclusion changes nothing.
  Saved("greedy", Fig("I001", 5));
  Saved("single", Fig("I001", 1));
  for (const V& Order : {V{"greedy", "quills"}, V{"quills", "greedy"}}) {
    R = Refresh(Order);
    // An included army stays in Concurrent, in the order given, even when the inventory cannot
    // cover it, as with the 5 I001 of greedy against 3 owned.
    EXPECT_EQ(Names(R.Concurrent), Order);
    EXPECT_EQ(Names(R.Available), V({"first", "second"}));
    EXPECT_EQ(Names(R.Depleted), V({"single"}));
    // The count stops at 0 in either order, so one Quill is short. Without that floor it would be
    // 3 - 5 - 2 = -4, and single would be reported as 5 short.
    EXPECT_EQ(R.Depleted[0].Missing, "Rookie Quill");
  }
}

// Setting X001 to 1 also makes the count of its virtual figures 1. Since each figure is compared
// separately, the army "both" passes although it lists two figures for the one piece.
TEST_F(Concurrent, VirtualFiguresShareTheRemainingCountOfTheirBase) {
  FGame->GetInventory().SetCount("X001", 1);  // and so X001a and X001b
  Saved("giant", Fig("X001", 1));
  Saved("both", Fig("X001", 1) + Fig("X001a", 1));

  // Compared figure by figure: one base and one virtual each find their one piece.
  EXPECT_EQ(Names(Refresh({}).Available), V({"giant", "both"}));

  // Taking the base out takes its virtual figures with it.
  const TConcurrentArmies R = Refresh({"giant"});
  ASSERT_EQ(Names(R.Depleted), V({"both"}));
  // rfind with position 0 tests for a prefix. The trailing comma in it shows that a second missing
  // figure follows the base.
  EXPECT_EQ(R.Depleted[0].Missing.rfind("Limited Edition Colossus Nine, ", 0), 0u)
      << R.Depleted[0].Missing;
}

// The files are written as b then a, but come back as a then b. The army opened by name is listed
// as well.
TEST_F(Concurrent, SavedArmiesComeInTheCacheOrder) {
  Write(Army("b.xml"), "<army>" + Fig("H001", 2) + "</army>");
  Write(Army("a.xml"), "<army>" + Fig("C001", 1) + "</army>");
  FGame->OpenArmy("keep");
  const auto Armies = LoadSavedArmies(*FGame);
  ASSERT_EQ(Armies.size(), 3u);
  EXPECT_EQ(Armies[0]->DisplayName(), "a");
  EXPECT_EQ(Armies[1]->CountOf("H001"), 2);
  EXPECT_EQ(Armies[2]->DisplayName(), "keep");
}

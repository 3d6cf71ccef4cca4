// The game object's lists: first requests, opening named lists, the army
// quick-statistics cache and deleting an army.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ListsFixture.h"

namespace {

using GameLists = ListsTest;

TEST_F(GameLists, FreshSettingsNameTheFirstFiles) {
  EXPECT_EQ(FGame->GetInventory().GetFileName(), Inventory("myinventoryxml.xml"));
  EXPECT_EQ(FGame->GetArmy().GetFileName(), Army("myarmyxml.xml"));
  EXPECT_EQ(FGame->GetTrade().GetFileName(), Trade(".xml"));
  // Comparing addresses shows that repeated requests hand out the same list object rather than a
  // new one with its own state.
  EXPECT_EQ(&FGame->GetArmy(), &FGame->GetArmy());
  EXPECT_EQ(FGame->GetMaster().CountOf("X001b"), 1);
  // The ten include the virtual figures X001a and X001b, which a list map leaves out until told to
  // show them.
  EXPECT_EQ(FGame->GetMaster().FigureCount(), 10);
}

TEST_F(GameLists, OpeningANameCreatesItsFileAndRemembersIt) {
  // The settings name the file, so the next start opens the same one.
  FGame->OpenInventory("Shelf: Two.Zero");
  // The colon and the dot are dropped before the name is stored, and the file takes its name from
  // the shortened text.
  EXPECT_EQ(GetConfig()->GetDefaultInventory(), "Shelf TwoZero");
  EXPECT_EQ(Read(Inventory("Shelf TwoZero.xml")), "<army/>\r\n");
  FGame->OpenTrade("swaps");
  EXPECT_EQ(GetConfig()->GetLastTrade(), "swaps");
  EXPECT_TRUE(FileExists(Trade("swaps.xml")));

  TFigListArmy& Army = FGame->GetArmy();
  TNotifyCounter Notes(Army.GetListeners());
  FGame->OpenArmy("Blitz");
  EXPECT_EQ(GetConfig()->GetLastArmy(), "Blitz");
  EXPECT_EQ(&FGame->GetArmy(), &Army);  // the same list, pointed at another file
  EXPECT_EQ(Notes.Count, 1);
  // The local variable Army hides the fixture's path helper of the same name, so the helper needs
  // this-> here.
  EXPECT_EQ(Read(this->Army("Blitz.xml")), "<army/>\r\n");
}

TEST_F(GameLists, ArmyCacheHoldsASnapshotOfEveryArmyFile) {
  // Writing b before a shows that the snapshots are ordered by name, not by the order in which the
  // files were made.
  Write(Army("b.xml"), "<army><figure count=\"2\" id=\"H001\"/></army>");
  Write(Army("a.xml"), "<army><figure count=\"1\" id=\"C001\"/></army>");
  Write(Army("notes.txt"), "not an army");
  FGame->GetInventory().AddCount("H001", 2);
  // Opening keep creates keep.xml, which makes three army files; notes.txt in the same folder must
  // not be counted.
  FGame->OpenArmy("keep");

  ASSERT_EQ(FGame->GetArmyStatsCount(), 3);
  EXPECT_EQ(FPrompts->Progress,
            (std::vector<std::string>{"Parsing Armies 0/3", "Parsing Armies 1/3",
                                      "Parsing Armies 2/3", "closed"}));
  // Parsing the other armies must leave both the remembered name and the open list on keep.
  EXPECT_EQ(GetConfig()->GetLastArmy(), "keep");
  EXPECT_EQ(FGame->GetArmy().GetFileName(), Army("keep.xml"));
  // Army a needs a C001 that is not owned, so it has missing figures; b needs two H001 and exactly
  // two are owned. Two H001 make the 200 points.
  const struct {
    const char* Name;
    int Points;
    bool Valid, Missing;
  } Expected[] = {{"a", 30, true, true}, {"b", 200, false, false}, {"keep", 0, true, false}};
  for (int I = 0; I < 3; ++I) {
    IArmyQuickStatsPtr Stats = FGame->GetArmyStats(I);
    EXPECT_EQ(Stats->GetName(), Expected[I].Name);
    EXPECT_EQ(Stats->GetFileName(), Army(std::string(Expected[I].Name) + ".xml"));
    EXPECT_EQ(Stats->GetPoints(), Expected[I].Points) << Expected[I].Name;
    EXPECT_EQ(Stats->IsValid(), Expected[I].Valid) << Expected[I].Name;
    EXPECT_EQ(Stats->HasMissing(), Expected[I].Missing) << Expected[I].Name;
  }
  // With three snapshots the valid indexes are 0 to 2, so an index equal to the count already
  // throws.
  EXPECT_THROW(FGame->GetArmyStats(3), EIndexOutOfRange);

  // Saving an army refreshes its snapshot; a new name joins the cache in order.
  FGame->GetArmy().AddCount("C003", 1);
  FGame->GetArmy().Save();
  EXPECT_EQ(FGame->GetArmyStats(2)->GetPoints(), 60);
  FGame->OpenArmy("aa");
  ASSERT_EQ(FGame->GetArmyStatsCount(), 4);
  // The order is now a, aa, b, keep, so the new snapshot is inserted at index 1 and not appended.
  EXPECT_EQ(FGame->GetArmyStats(1)->GetName(), "aa");
}

TEST_F(GameLists, EmptyArmiesFolderGivesAnEmptyCache) {
  // Only the setting is written, no list is opened. Counting must not open the remembered army,
  // since opening a name creates its file.
  GetConfig()->SetLastArmy("never saved");
  EXPECT_EQ(FGame->GetArmyStatsCount(), 0);
  EXPECT_EQ(GetConfig()->GetLastArmy(), "never saved");
  EXPECT_FALSE(FileExists(Army("never saved.xml")));
}

TEST_F(GameLists, DeleteArmyDropsItsFileSnapshotAndUnsavedChanges) {
  FGame->OpenArmy("doomed");
  FGame->OpenArmy("other");
  // Opening doomed again makes it the current army, which is the one DeleteArmy takes, while other
  // stays as the survivor.
  FGame->OpenArmy("doomed");
  ASSERT_EQ(FGame->GetArmyStatsCount(), 2);
  FGame->GetArmy().AddCount("C001", 1);
  FGame->GetArmy().SetPointLimit(100);

  FGame->DeleteArmy();
  EXPECT_FALSE(FileExists(Army("doomed.xml")));
  EXPECT_EQ(GetConfig()->GetLastArmy(), "");
  ASSERT_EQ(FGame->GetArmyStatsCount(), 1);
  EXPECT_EQ(FGame->GetArmyStats(0)->GetName(), "other");
  EXPECT_EQ(FGame->GetArmy().CountOf("C001"), 1);  // the list itself stays as it was

  FGame->OpenArmy("other");  // must not ask about, or write back, the deleted army
  EXPECT_TRUE(FPrompts->Asked.empty());
  EXPECT_FALSE(FileExists(Army("doomed.xml")));
  EXPECT_EQ(FGame->GetArmyStatsCount(), 1);
}

}  // namespace

// What keeps a player's lists safe: a file that cannot be read is kept aside
// before anything overwrites it, and a failed write leaves the old file whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "ListsFixture.h"
#include "lists/FigureListFile.h"

namespace {

using ListMends = ListsTest;

const char* const Damaged = "<army><figure count=\"2\" id=\"C001\"/>\r\n<figure count=";

TEST_F(ListMends, UnreadableFileIsKeptAsideBeforeTheFirstSave) {
  Write(Army("broken.xml"), Damaged);
  TFigListArmy List(Army("broken.xml"));
  EXPECT_EQ(List.CountOf("C001"), 0);
  EXPECT_EQ(Read(Army("broken.xml")), Damaged);  // reading alone changes nothing
  EXPECT_TRUE(Prompts->Told.empty());

  List.AddCount("C002", 1);
  List.Save();
  const std::string Kept = Army("broken.damaged-1.bak");
  EXPECT_EQ(Read(Kept), Damaged);
  ASSERT_EQ(Prompts->Told.size(), 1u);
  EXPECT_NE(Prompts->Told[0].find(Kept), std::string::npos);
  EXPECT_NE(Read(Army("broken.xml")).find("id=\"C002\""), std::string::npos);

  List.Save();  // the file is sound now: no second copy
  EXPECT_FALSE(FileExists(Army("broken.damaged-2.bak")));
  EXPECT_EQ(Prompts->Told.size(), 1u);
}

TEST_F(ListMends, BuildingTheArmyCacheKeepsDamagedArmiesAside) {
  Write(Army("broken.xml"), Damaged);
  Write(Army("fine.xml"), "<army><figure count=\"1\" id=\"C001\"/></army>");
  EXPECT_EQ(Game->GetArmyStatsCount(), 3);  // broken, fine and the fresh settings' army
  EXPECT_EQ(Read(Army("broken.damaged-1.bak")), Damaged);
  EXPECT_EQ(Prompts->Told.size(), 1u);
  Game->LoadArmyStats(false);  // the kept copy is not taken for an army
  EXPECT_EQ(Game->GetArmyStatsCount(), 3);
  EXPECT_FALSE(FileExists(Army("broken.damaged-2.bak")));
}

TEST_F(ListMends, ListFileWithABadNumberDoesNotStopTheProgram) {
  Write(Inventory("myinventoryxml.xml"),
        "<army><figure count=\"4\" id=\"C001\"/><figure count=\"many\" id=\"C002\"/>"
        "<figure count=\"1\" id=\"C003\"/></army>");
  TFigListInventory& List = Game->GetInventory();
  ASSERT_EQ(Prompts->Told.size(), 1u);
  EXPECT_NE(Prompts->Told[0].find("'many' is not a valid integer value"), std::string::npos);
  EXPECT_EQ(List.CountOf("C001"), 4);  // what could be read is there
  List.Save();
  EXPECT_TRUE(FileExists(Inventory("myinventoryxml.damaged-1.bak")));
}

TEST_F(ListMends, FailedWriteLeavesTheOldFileAndTheListAsTheyWere) {
  TFigListArmy List(Army("safe.xml"));
  List.AddCount("C001", 1);
  List.Save();
  const std::string Before = Read(Army("safe.xml"));
  List.AddCount("C001", 1);
  // The temporary file the new text goes to first cannot be created.
  std::filesystem::create_directory(Army("safe.xml") + ".tmp-" + std::to_string(::getpid()));
  EXPECT_THROW(List.Save(), EFileError);
  EXPECT_EQ(Read(Army("safe.xml")), Before);
  EXPECT_TRUE(List.IsModified());
  EXPECT_EQ(List.GetSavedText(), Before);
}

TEST_F(ListMends, NotesKeepTheirLineBreaksThroughTheFile) {
  TFigListArmy List(Army("notes.xml"));
  List.SetNotes("one\ntwo\rthree");
  List.Save();
  TFigListArmy Again(Army("notes.xml"));
  EXPECT_EQ(Again.GetNotes(), "one\r\ntwo\r\nthree");
  Again.SetNotes(Again.GetNotes());
  Again.CheckSave();  // the same notes: nothing to ask
  EXPECT_TRUE(Prompts->Asked.empty());
}

}  // namespace

// What keeps a player's lists safe: a file that cannot be read is kept aside
// before anything overwrites it, and a failed write leaves the old file whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>

#include "ListsFixture.h"
#include "lists/ArmyStatus.h"
#include "lists/FigureListFile.h"

namespace {

using ListMends = ListsTest;

const char* const Damaged = "<army><figure count=\"2\" id=\"C001\"/>\r\n<figure count=";

TEST_F(ListMends, UnreadableFileIsKeptAsideBeforeTheFirstSave) {
  Write(Army("broken.xml"), Damaged);
  TFigListArmy List(Army("broken.xml"));
  EXPECT_EQ(List.CountOf("C001"), 0);
  EXPECT_EQ(Read(Army("broken.xml")), Damaged);  // reading alone changes nothing
  // The player hears at once why the list looks empty.
  ASSERT_EQ(FPrompts->Told.size(), 1u);
  EXPECT_NE(FPrompts->Told[0].find(Army("broken.xml")), std::string::npos);

  List.AddCount("C002", 1);
  List.Save();
  const std::string Kept = Army("broken.damaged-1.bak");
  EXPECT_EQ(Read(Kept), Damaged);
  ASSERT_EQ(FPrompts->Told.size(), 2u);
  EXPECT_NE(FPrompts->Told[1].find(Kept), std::string::npos);
  EXPECT_NE(Read(Army("broken.xml")).find("id=\"C002\""), std::string::npos);

  List.Save();  // the file is sound now: no second copy
  EXPECT_FALSE(FileExists(Army("broken.damaged-2.bak")));
  EXPECT_EQ(FPrompts->Told.size(), 2u);
}

// Reading the saved armies writes none of them, leaves the current army and
// the settings as they were, and names the damaged ones.
TEST_F(ListMends, BuildingTheArmyCacheWritesNothing) {
  const std::string Fine = "<army pointlimit=\"300\"><figure count=\"1\" id=\"C001\"/></army>";
  const std::string Bad = "<army><figure count=\"x\" id=\"C001\"/></army>";
  Write(Army("broken.xml"), Damaged);
  Write(Army("fine.xml"), Fine);
  Write(Army("badcount.xml"), Bad);
  FGame->OpenArmy("current");
  TFigListArmy& Current = FGame->GetArmy();
  Current.AddCount("H001", 1);  // not saved
  const std::string Saved = Read(Army("current.xml"));
  FPrompts->Told.clear();

  EXPECT_EQ(FGame->GetArmyStatsCount(), 3);  // broken, current and fine
  EXPECT_EQ(Read(Army("broken.xml")), Damaged);
  EXPECT_EQ(Read(Army("fine.xml")), Fine);
  EXPECT_EQ(Read(Army("badcount.xml")), Bad);
  EXPECT_EQ(Read(Army("current.xml")), Saved);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FGame->GetArmyFolder()),
                          std::filesystem::directory_iterator()),
            4);
  EXPECT_EQ(GetConfig()->GetLastArmy(), "current");
  EXPECT_EQ(&FGame->GetArmy(), &Current);
  EXPECT_EQ(Current.CountOf("H001"), 1);
  EXPECT_EQ(Current.GetPointLimit(), 0);
  ASSERT_EQ(FPrompts->Told.size(), 2u);
  for (const std::string& Told : FPrompts->Told)
    EXPECT_TRUE(Told.find(Army("broken.xml")) != std::string::npos ||
                Told.find(Army("badcount.xml")) != std::string::npos)
        << Told;
}

// An army without a point limit read after one with a limit has none.
TEST_F(ListMends, LoadingAListForgetsTheNotesAndLimitOfTheOneBefore) {
  Write(Army("limited.xml"), "<army notes=\"n\" pointlimit=\"300\"/>");
  Write(Army("open.xml"), "<army/>");
  TFigListArmy List(Army("limited.xml"));
  EXPECT_EQ(List.GetPointLimit(), 300);
  List.Load(Army("open.xml"));
  EXPECT_EQ(List.GetPointLimit(), 0);
  EXPECT_EQ(List.GetNotes(), "");
}

TEST_F(ListMends, ListFileWithABadNumberDoesNotStopTheProgram) {
  Write(Inventory("myinventoryxml.xml"),
        "<army><figure count=\"4\" id=\"C001\"/><figure count=\"many\" id=\"C002\"/>"
        "<figure count=\"1\" id=\"C003\"/></army>");
  TFigListInventory& List = FGame->GetInventory();
  ASSERT_EQ(FPrompts->Told.size(), 1u);
  EXPECT_NE(FPrompts->Told[0].find("'many' is not a valid integer value"), std::string::npos);
  EXPECT_NE(FPrompts->Told[0].find(Inventory("myinventoryxml.xml")), std::string::npos);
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
  // The new text cannot be written whole.
  SetWriteFailureForTests([](const std::string& File) { return File.ends_with("safe.xml"); });
  EXPECT_THROW(List.Save(), EFileError);
  SetWriteFailureForTests({});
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
  EXPECT_TRUE(FPrompts->Asked.empty());

  // Lone line breaks written by another program read as the text a save keeps.
  Write(Army("lone.xml"), "<army notes=\"a\nb\rc\"/>");
  TFigListArmy Lone(Army("lone.xml"));
  EXPECT_EQ(Lone.GetNotes(), "a\r\nb\r\nc");
  EXPECT_NE(Lone.ToXMLText().find("a&crlf;b&crlf;c"), std::string::npos) << Lone.ToXMLText();
}

// Figures a smaller or older database does not know keep their counts, after
// the known figures, in the order read; the known entries keep their layout.
TEST_F(ListMends, CountsOfUnknownFiguresAreWrittenBack) {
  Write(Inventory("stock.xml"),
        "<army>\r\n  <figure count=\"5\" id=\"Z999\"/>\r\n  <figure count=\"2\" id=\"C001\"/>\r\n"
        "  <figure count=\"3\" id=\"*777L\"/>\r\n  <figure count=\"1\" id=\"A100\"/>\r\n"
        "  <figure count=\"0\" id=\"B200\"/>\r\n</army>\r\n");
  TFigListInventory List(Inventory("stock.xml"));
  List.AddCount("I001", 1);
  List.Save();
  EXPECT_EQ(
      Read(Inventory("stock.xml")),
      "<army>\r\n  <figure count=\"2\" id=\"C001\"/>\r\n  <figure count=\"1\" id=\"I001\"/>\r\n"
      "  <figure count=\"5\" id=\"Z999\"/>\r\n  <figure count=\"3\" id=\"*777L\"/>\r\n"
      "  <figure count=\"1\" id=\"A100\"/>\r\n</army>\r\n");
  EXPECT_TRUE(FPrompts->Told.empty());
}

// Beyond a million copies of a figure an entry is damage: the file is named
// and kept aside before the list is saved over it, and no sum overflows.
TEST_F(ListMends, CountsBeyondTheSaneRangeAreDamage) {
  for (const char* Count : {"2147483647", "40000000", "-1000001"}) {
    FPrompts->Told.clear();
    const std::string File = Army(std::string("huge") + Count + ".xml");
    const std::string Text =
        std::string("<army><figure count=\"1\" id=\"C001\"/><figure count=\"") + Count +
        "\" id=\"X001\"/></army>";
    Write(File, Text);
    EXPECT_THROW(TFigListArmy{File}, EFileError);
    FGame->OpenArmy("fine");
    try {
      FGame->OpenArmy(std::string("huge") + Count);
      ADD_FAILURE() << Count;
    } catch (const EFileError& Error) {
      EXPECT_NE(std::string(Error.what()).find(File), std::string::npos) << Error.what();
      EXPECT_NE(std::string(Error.what()).find("out of range"), std::string::npos) << Error.what();
    }
    EXPECT_EQ(GetConfig()->GetLastArmy(), "fine");
    TFigListArmy& List = FGame->GetArmy();
    EXPECT_EQ(List.TotalPoints(), 30);
    List.Save();
    EXPECT_EQ(Read(std::filesystem::path(File).replace_extension().string() + ".damaged-1.bak"),
              Text);
  }
  // Counts added in memory past the range: the sum is the true one, never capped or wrapped.
  TFigListArmy Most(Army("most.xml"));
  for (int Step = 0; Step < 8; ++Step) Most.AddCount("X001", MaxListCount);
  EXPECT_EQ(Most.TotalPoints(), std::int64_t{2400000000});
  const TArmyStatus Status = ArmyStatusOf(Most, "100");
  EXPECT_EQ(Status.Points, std::int64_t{2400000000});
  EXPECT_EQ(Status.PointsLeft, 100 - std::int64_t{2400000000});
  EXPECT_NE(Status.FiguresText.find("at 2400000000 points"), std::string::npos)
      << Status.FiguresText;
}

// A name is stored as the file it names, so that the next start opens the
// same file; the settings change only once the list is open and saved.
TEST_F(ListMends, OpeningStoresTheNameOfTheFileAndOnlyOnSuccess) {
  FGame->OpenArmy("Club\nNight");
  EXPECT_EQ(GetConfig()->GetLastArmy(), "ClubNight");
  EXPECT_TRUE(FileExists(Army("ClubNight.xml")));
  FGame->OpenInventory(" Spare: Box? ");
  EXPECT_EQ(GetConfig()->GetDefaultInventory(), "Spare Box");

  SetWriteFailureForTests([](const std::string& File) { return File.ends_with("Brand New.xml"); });
  EXPECT_THROW(FGame->OpenInventory("Brand New"), EFileError);
  EXPECT_THROW(FGame->OpenTrade("Brand New"), EFileError);
  EXPECT_THROW(FGame->OpenArmy("Brand New"), EFileError);
  SetWriteFailureForTests({});
  EXPECT_EQ(GetConfig()->GetDefaultInventory(), "Spare Box");
  EXPECT_EQ(GetConfig()->GetLastArmy(), "ClubNight");
  EXPECT_FALSE(FileExists(Inventory("Brand New.xml")));
}

// A keep-aside stopped by a full disk leaves no partial copy, and the damaged
// file stays as it was.
TEST_F(ListMends, KeepAsideOnAFullDiskLeavesNoPartialCopy) {
  Write(Army("broken.xml"), Damaged);
  TFigListArmy List(Army("broken.xml"));
  List.AddCount("C001", 1);
  SetWriteFailureForTests([](const std::string& File) { return File.ends_with(".bak"); });
  EXPECT_THROW(List.Save(), EFileError);
  SetWriteFailureForTests({});
  EXPECT_EQ(Read(Army("broken.xml")), Damaged);
  EXPECT_FALSE(FileExists(Army("broken.damaged-1.bak")));
  List.Save();
  EXPECT_EQ(Read(Army("broken.damaged-1.bak")), Damaged);
}

// A save killed between writing and renaming leaves its temporary file; the
// next save into that folder removes it.
TEST_F(ListMends, StaleTemporaryFilesGoAtTheNextSave) {
  const std::string Stale = Army("old.xml.tmp-999999999");
  Write(Stale, "<army/>");
  TFigListArmy List(Army("new.xml"));
  List.Save();
  EXPECT_FALSE(std::filesystem::exists(Stale));
}

}  // namespace

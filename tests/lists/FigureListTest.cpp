// Figure lists: changes, the file layout, loading older and odd files, and the
// "Save Differences?" question.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ListsFixture.h"
#include "core/XmlDom.h"
#include "lists/FigureIndex.h"
#include "lists/FigureListFile.h"

namespace {

using FigureList = ListsTest;

TEST_F(FigureList, NewListWithoutFileSavesAsOneLine) {
  TFigListInventory List(Inventory("fresh.xml"));
  EXPECT_EQ(List.CountAt(0), 0);
  EXPECT_FALSE(List.IsModified());
  EXPECT_EQ(List.DisplayName(), "fresh");
  List.Save();
  EXPECT_EQ(Read(Inventory("fresh.xml")), "<army/>\r\n");
}

TEST_F(FigureList, DisplayNameIsTheFileNameWithoutItsExtension) {
  const std::pair<std::string, std::string> Cases[] = {
      {"fresh.xml", "fresh"},
      {".xml", ""},  // the list of the empty name, the first trade list
      {"my army.xml", "my army"},
      {"hand.made.xml", "hand.made"},
  };
  for (const auto& [File, Name] : Cases)
    EXPECT_EQ(TFigListTrade(Trade(File)).DisplayName(), Name) << File;
}

TEST_F(FigureList, FileLayoutByteForByte) {
  TFigListArmy List(Army("two.xml"));
  List.SetNotes("Line one\nLine\ttwo & <b> \"it's\"");
  List.SetPointLimit(200);
  List.AddCount("C002", 2);
  List.AddCount("C001", 1);
  List.Save();
  EXPECT_EQ(Read(Army("two.xml")),
            "<army notes=\"Line one&crlf;Line\ttwo &amp; &lt;b&gt; &quot;it&apos;s&quot;\" "
            "pointlimit=\"200\">\r\n"
            "  <figure count=\"1\" id=\"C001\"/>\r\n"
            "  <figure count=\"2\" id=\"C002\"/>\r\n"
            "</army>\r\n");
  EXPECT_FALSE(List.IsModified());
  EXPECT_EQ(List.GetSavedText(), Read(Army("two.xml")));

  TFigListArmy Again(Army("two.xml"));
  EXPECT_EQ(Again.GetNotes(), "Line one\r\nLine\ttwo & <b> \"it's\"");
  EXPECT_EQ(Again.GetPointLimit(), 200);
  EXPECT_EQ(Again.CountOf("C002"), 2);
  EXPECT_EQ(Again.ToXMLText(), Read(Army("two.xml")));
}

// The file's text and its lines are one content: notes typed with every kind of line break,
// entries the database does not know, a point limit.
TEST_F(FigureList, TextAndLinesOfTheFileAgree) {
  TFigListArmy Typed(Army("typed.xml"));
  Typed.SetNotes("one\ntwo\r\nthree\rfour");
  Typed.AddCount("C001", 3);
  Write(Army("read.xml"),
        "<army notes=\"a&#13;b&#10;c\" pointlimit=\"100\"><figure count=\"1\" id=\"Z901\"/>"
        "<figure count=\"2\" id=\"C002\"/><figure count=\"-1\" id=\"Z900\"/></army>");
  TFigListArmy Read(Army("read.xml"));
  for (const TFigList* List : {static_cast<TFigList*>(&Typed), static_cast<TFigList*>(&Read)})
    EXPECT_EQ(List->ToXMLText(), List->ToXML()->GetText());
  EXPECT_NE(Read.ToXMLText().find("Z900"), std::string::npos) << Read.ToXMLText();
}

// An army's notes keep every character typed: those beyond the code page as references in
// the file, the rest as their bytes, and a typed reference as typed.
TEST_F(FigureList, NotesBeyondTheCodePageRoundTrip) {
  const std::string Notes =
      "&#321;\xF3"
      "d&#378; No\xEBl &#128512; &#38;#321;";
  TFigListArmy List(Army("notes.xml"));
  List.SetNotes(Notes);
  List.Save();
  EXPECT_EQ(Read(Army("notes.xml")), "<army notes=\"" + Notes + "\"/>\r\n");
  TFigListArmy Again(Army("notes.xml"));
  EXPECT_EQ(Again.GetNotes(), Notes);
  EXPECT_FALSE(Again.IsModified());
}

TEST_F(FigureList, OlderFilesReadUnchanged) {
  // Old ids, the "&quote;" entity, another root name, unknown and short ids.
  Write(Inventory("old.xml"),
        "<inventory notes=\"said &quote;hi&quote;&crlf;bye\">\r\n"
        "  <figure count=\"2\" id=\"C001\"/>\r\n"
        "  <entry count=\"1\" id=\"001\"/>\r\n"
        "  <figure count=\"4\" id=\"*001L\"/>\r\n"
        "  <figure count=\"9\" id=\"\"/>\r\n"
        "  <figure count=\"3\" id=\"C001\"/>\r\n"
        "</inventory>\r\n");
  TFigListInventory List(Inventory("old.xml"));
  EXPECT_EQ(List.GetNotes(), "said \"hi\"\r\nbye");
  EXPECT_EQ(List.CountOf("C001"), 3);  // the later entry wins
  EXPECT_EQ(List.CountOf("R001"), 1);  // unknown figures are kept in memory...
  EXPECT_EQ(List.CountOf("V001 Lite"), 4);
  EXPECT_EQ(List.GetFigure("R001"), nullptr);
  List.Save();  // ...and written back as they were, after the known figures
  EXPECT_EQ(Read(Inventory("old.xml")),
            "<army notes=\"said &quot;hi&quot;&crlf;bye\">\r\n"
            "  <figure count=\"3\" id=\"C001\"/>\r\n"
            "  <figure count=\"1\" id=\"001\"/>\r\n"
            "  <figure count=\"4\" id=\"*001L\"/>\r\n"
            "</army>\r\n");
}

// Nothing of the list read before carries over into the next file.
TEST_F(FigureList, LoadReadsAnAbsentPointLimitAsNoneAndEmptiesAbsentNotes) {
  Write(Army("plain.xml"), "<army><figure count=\"1\" id=\"C001\"/></army>");
  TFigListArmy List(Army("none.xml"));
  List.SetPointLimit(150);
  List.SetNotes("mine");
  List.Save();
  List.Load(Army("plain.xml"));
  EXPECT_EQ(List.GetPointLimit(), 0);
  EXPECT_EQ(List.GetNotes(), "");
  List.Save();
  EXPECT_EQ(Read(Army("plain.xml")),
            "<army>\r\n  <figure count=\"1\" id=\"C001\"/>\r\n</army>\r\n");
}

TEST_F(FigureList, ChangesByKind) {
  TFigListArmy Army;
  TNotifyCounter ArmyNotes(Army.GetListeners());
  Army.AddCount("C001", 1);
  Army.RemoveCount("C001", 3);  // stops at 0 and leaves the file
  EXPECT_EQ(Army.CountOf("C001"), 0);
  EXPECT_EQ(ArmyNotes.Count, 2);
  EXPECT_TRUE(Army.IsModified());
  EXPECT_EQ(Army.ToXMLText(), "<army/>\r\n");
  Army.AddFigure(*Figure("H001"));
  EXPECT_EQ(Army.CountOf("H001"), 1);

  TFigListTrade Trade;
  TNotifyCounter TradeNotes(Trade.GetListeners());
  Trade.RemoveCount("C002", 1);  // "I'll trade" twice...
  Trade.RemoveCount("C002", 1);
  EXPECT_EQ(Trade.CountOf("C002"), -2);
  EXPECT_NE(Trade.ToXMLText().find("<figure count=\"-2\" id=\"C002\"/>"), std::string::npos);
  for (int I = 0; I < 3; ++I) Trade.AddCount("C002", 1);  // ...then "I want" three times
  EXPECT_EQ(Trade.CountOf("C002"), 1);
  EXPECT_EQ(TradeNotes.Count, 5);
}

TEST_F(FigureList, InventoryKeepsVirtualFiguresInStep) {
  TFigListInventory Inventory;
  TNotifyCounter Notes(Inventory.GetListeners());
  Inventory.AddCount("X001", 2);
  EXPECT_EQ(Notes.Count, 1);
  for (const char* Num : {"X001", "X001a", "X001b"}) EXPECT_EQ(Inventory.CountOf(Num), 2) << Num;
  Inventory.RemoveCount("X001b", 1);  // a virtual figure moves its base and the others
  for (const char* Num : {"X001", "X001a", "X001b"}) EXPECT_EQ(Inventory.CountOf(Num), 1) << Num;
  Inventory.SetCount("X001a", 5);
  EXPECT_EQ(Notes.Count, 2);  // SetCount does not notify
  EXPECT_EQ(Inventory.CountOf("X001"), 5);

  TFigListInventory Other;
  Other.AddCount("X001a", 1);  // the base has no entry: the virtual figure changes alone
  EXPECT_EQ(Other.CountOf("X001a"), 1);
  EXPECT_EQ(Other.CountOf("X001"), 0);
  EXPECT_EQ(Other.CountOf("X001b"), 0);

  // Loading copies the base figure's number to its virtual figures.
  Write(InFolder("HCInventories/virt.xml"),
        "<army><figure count=\"3\" id=\"X001\"/><figure count=\"7\" id=\"X001b\"/></army>");
  TFigListInventory Loaded(InFolder("HCInventories/virt.xml"));
  EXPECT_EQ(Loaded.CountOf("X001a"), 3);
  EXPECT_EQ(Loaded.CountOf("X001b"), 3);
}

TEST_F(FigureList, TextsAndTotals) {
  TFigListArmy Army;
  Army.AddCount("C001", 1);
  Army.AddCount("H002", 2);
  Army.AddCount("X001a", 1);
  EXPECT_EQ(Army.FigureText(0), "Rookie Ashfall");
  EXPECT_EQ(Army.FigureText(4), "2x Unique Brightmoor");
  EXPECT_EQ(Army.FigureText(1), "Experienced Ashfall");  // 0 reads like 1
  EXPECT_EQ(Army.Summary(), "Rookie Ashfall, 2x Unique Brightmoor, Limited Edition Colossus Nine");
  EXPECT_EQ(Army.TotalPoints(), 30 + 2 * 90 + 200);
  EXPECT_EQ(TFigListArmy().Summary(), "");
  EXPECT_EQ(Army.FigureAt(-1), nullptr);
  EXPECT_EQ(Army.FigureAt(Army.FigureCount()), nullptr);
  EXPECT_THROW(Army.CountAt(Army.FigureCount()), EIndexOutOfRange);
}

TEST_F(FigureList, CopyHoldsEveryNumberButNeverAsksToSave) {
  TFigListInventory& Source = FGame->GetInventory();
  Source.AddCount("C003", 2);
  Source.SetNotes("kept");
  auto Copy = TFigList::CreateCopy<TFigListInventory>(Source);
  EXPECT_EQ(Copy->GetFileName(), Source.GetFileName());
  EXPECT_EQ(Copy->CountOf("C003"), 2);
  EXPECT_NE(Copy->GetFigure("C001"), nullptr);  // an entry for every figure, 0 included
  EXPECT_EQ(Copy->GetNotes(), "");
  EXPECT_EQ(Copy->GetSavedText(), "");
  Copy->RemoveCount("C003", 1);
  Copy->CheckSave();
  EXPECT_TRUE(FPrompts->Asked.empty());
  EXPECT_FALSE(FileExists(Copy->GetFileName()));
}

TEST_F(FigureList, CheckSaveAsksAboutFiguresAndNotesOnly) {
  TFigListArmy List(Army("a.xml"));
  List.AddCount("C001", 1);
  List.Save();

  List.SetPointLimit(300);  // a point limit alone is saved without asking
  List.Load(Army("b.xml"));
  EXPECT_TRUE(FPrompts->Asked.empty());
  EXPECT_EQ(Read(Army("a.xml")),
            "<army pointlimit=\"300\">\r\n  <figure count=\"1\" id=\"C001\"/>\r\n</army>\r\n");

  List.Load(Army("a.xml"));
  List.AddCount("C001", 11);
  List.RemoveCount("H001", 1);  // no change
  List.AddCount("H002", 1);
  List.SetNotes("new");
  FPrompts->SaveAnswer = false;
  List.CheckSave();
  ASSERT_EQ(FPrompts->Asked.size(), 1u);
  EXPECT_EQ(FPrompts->Asked[0], "a");
  EXPECT_EQ(FPrompts->AskedLines[0],
            (std::vector<std::string>{" 11 Rookie Ashfall", "  1 Unique Brightmoor",
                                      "<Update to notes>"}));
  // Discarding keeps the file and the changes; the next check asks again.
  EXPECT_EQ(List.CountOf("C001"), 12);
  EXPECT_NE(Read(Army("a.xml")).find("count=\"1\" id=\"C001\""), std::string::npos);
  FPrompts->SaveAnswer = true;
  List.CheckSave();
  EXPECT_EQ(FPrompts->Asked.size(), 2u);
  EXPECT_NE(Read(Army("a.xml")).find("count=\"12\" id=\"C001\""), std::string::npos);
  List.CheckSave();  // nothing left to ask about
  EXPECT_EQ(FPrompts->Asked.size(), 2u);
}

TEST_F(FigureList, CheckSaveOfAnInventoryLeavesVirtualFiguresOut) {
  TFigListInventory List(Inventory("v.xml"));
  List.Save();
  List.AddCount("X001a", 1);  // base without an entry: only a virtual figure changes
  List.CheckSave();
  EXPECT_TRUE(FPrompts->Asked.empty());
  EXPECT_NE(Read(Inventory("v.xml")).find("id=\"X001a\""), std::string::npos);

  List.AddCount("X001", 2);  // base and virtual figures change; one line, for the base
  FPrompts->SaveAnswer = false;
  List.CheckSave();
  ASSERT_EQ(FPrompts->AskedLines.size(), 1u);
  EXPECT_EQ(FPrompts->AskedLines[0], std::vector<std::string>{"  2 Limited Edition Colossus Nine"});

  TFigListArmy Army(InFolder("Teams/v.xml"));  // an army lists virtual figures too
  Army.Save();
  Army.AddCount("X001a", 1);
  Army.CheckSave();
  EXPECT_EQ(FPrompts->AskedLines.back(),
            std::vector<std::string>{"  1 Limited Edition Colossus Nine"});
}

TEST_F(FigureList, LoadNotifiesOnce) {
  Write(Army("n.xml"), "<army><figure count=\"1\" id=\"C001\"/></army>");
  TFigListArmy List;
  TNotifyCounter Notes(List.GetListeners());
  List.Load(Army("n.xml"));
  EXPECT_EQ(Notes.Count, 1);
  List.SetNotes("x");
  List.SetPointLimit(5);
  List.Save();
  EXPECT_EQ(Notes.Count, 1);
}

TEST_F(FigureList, NumberThatIsNotAnIntegerStopsTheLoad) {
  TFigListArmy List(Army("good.xml"));
  List.AddCount("H001", 1);
  List.Save();
  const std::string GoodText = List.GetSavedText();
  Write(Army("bad.xml"),
        "<army><figure count=\"2\" id=\"C001\"/><figure count=\"x\" id=\"C002\"/>"
        "<figure count=\"1\" id=\"C003\"/></army>");
  TNotifyCounter Notes(List.GetListeners());
  // The message names the file as well as the number.
  try {
    List.Load(Army("bad.xml"));
    ADD_FAILURE() << "no error";
  } catch (const EFileError& Error) {
    EXPECT_NE(std::string(Error.what()).find(Army("bad.xml")), std::string::npos);
    EXPECT_NE(std::string(Error.what()).find("'x' is not a valid integer value"),
              std::string::npos);
  }
  EXPECT_EQ(Notes.Count, 1);
  EXPECT_EQ(List.CountOf("C001"), 2);
  EXPECT_EQ(List.CountOf("C003"), 0);
  EXPECT_EQ(List.GetFileName(), Army("bad.xml"));
  EXPECT_EQ(List.GetSavedText(), GoodText);
  EXPECT_FALSE(List.IsModified());

  Write(Army("limit.xml"), "<army pointlimit=\"lots\"/>");
  EXPECT_THROW(List.Load(Army("limit.xml")), EFileError);
}

TEST_F(FigureList, SaveAsMovesTheListToTheNewFile) {
  TFigListArmy List(Army("first.xml"));
  List.AddCount("C001", 1);
  List.SaveAs(Army("second.xml"));
  EXPECT_EQ(List.DisplayName(), "second");
  EXPECT_FALSE(FileExists(Army("first.xml")));
  EXPECT_NE(Read(Army("second.xml")).find("id=\"C001\""), std::string::npos);
}

}  // namespace

namespace {

TEST_F(FigureList, ListsFollowAMasterListReadAgain) {
  TFigListInventory List;
  List.AddCount("C002", 2);
  List.AddCount("Z009", 4);  // not known yet
  EXPECT_EQ(List.CountAt(1), 2);
  Write(InFolder("other.xml"),
        "<heroclix ver=\"318\"><fig num=\"A001\" name=\"New\" rank=\"Rookie\" points=\"5\"/>"
        "<fig num=\"C002\" name=\"Ashfall\" rank=\"Rookie\" points=\"45\"/>"
        "<fig num=\"Z009\" name=\"Late\" rank=\"Rookie\" points=\"5\"/></heroclix>");
  FGame->GetMaster().Load(InFolder("other.xml"));
  ASSERT_EQ(List.FigureCount(), 3);
  EXPECT_EQ(List.CountAt(0), 0);
  EXPECT_EQ(List.CountAt(1), 2);
  EXPECT_EQ(List.CountAt(2), 4);
  List.AddCount("A001", 1);
  EXPECT_EQ(List.CountAt(0), 1);
  EXPECT_EQ(List.TotalPoints(), 5 + 90 + 20);
}

// The sculpt links are made in the order of the sorted numbers, which the collation gives
// (hyphens skipped, case last), not the bytes nor the file: each sculpt's list comes out in
// that order, virtual figures stay out of it, and every figure finds its sculpt by position.
TEST_F(FigureList, MasterLinksSculptsInTheSortedOrderOfTheNumbers) {
  auto Fig = [](const std::string& Num, const std::string& Sculpt) {
    return "<fig num=\"" + Num + "\" name=\"N" + Num + "\" rank=\"Rookie\" points=\"5\"" +
           (Sculpt.empty() ? "" : " sculpt=\"" + Sculpt + "\"") + ">";
  };
  Write(InFolder("sculpts.xml"), "<heroclix ver=\"318\">" + Fig("a010", "a001") + "</fig>" +
                                     Fig("A-003", "a001") + "</fig>" + Fig("b001", "") +
                                     "<variant num=\"b001v\" clicks=\"2\" points=\"3\"/></fig>" +
                                     Fig("a001", "") + "</fig>" + Fig("A002", "a001") + "</fig>" +
                                     Fig("b002", "b001") + "</fig></heroclix>");
  FGame->GetMaster().Load(InFolder("sculpts.xml"));
  const TFigureIndex& Index = FigureIndex();
  const std::vector<std::string> Sorted = {"a001", "A002",  "A-003", "a010",
                                           "b001", "b001v", "b002"};
  ASSERT_EQ(Index.Count(), static_cast<int>(Sorted.size()));
  for (int I = 0; I < Index.Count(); ++I) {
    EXPECT_EQ(Index.NumberAt(I), Sorted[I]);
    EXPECT_EQ(Index.PositionOf(Sorted[I]), I);
  }
  EXPECT_EQ(Index.PositionOf("A001"), -1);
  EXPECT_EQ(Index.PositionOf(""), -1);
  EXPECT_EQ(Index.Find("a001")->GetSculptFigures()->GetCommaText(), "a001,A002,A-003,a010");
  EXPECT_EQ(Index.Find("b001")->GetSculptFigures()->GetCommaText(), "b001,b002");
  EXPECT_EQ(Index.Find("b001v")->GetSculptFigures()->Count(), 0);
  EXPECT_EQ(Index.Find("a010")->GetSculptFigures()->Count(), 0);
  const std::vector<int> Sculpts = {0, 0, 0, 0, 4, 4, 4};
  for (int I = 0; I < Index.Count(); ++I) {
    EXPECT_EQ(Index.SculptPositionAt(I), Sculpts[I]) << Sorted[I];
    EXPECT_EQ(Index.RegisteredSculptAt(I), Sculpts[I]) << Sorted[I];
  }

  // A sculpt that names no figure stops the load.
  Write(InFolder("lost.xml"), "<heroclix ver=\"318\">" + Fig("a001", "") + "</fig>" +
                                  Fig("a002", "z009") + "</fig></heroclix>");
  try {
    FGame->GetMaster().Load(InFolder("lost.xml"));
    FAIL() << "no error";
  } catch (const std::exception& Error) {
    EXPECT_NE(std::string(Error.what()).find("bad master sculpt: z009"), std::string::npos)
        << Error.what();
  }
}

}  // namespace

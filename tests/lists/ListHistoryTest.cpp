// A figure list's history: the steps its changes form, their captions, joining repeated
// steps, and taking them back and making them again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListsFixture.h"
#include "core/UpdateBracket.h"

namespace {

// One recorder serves every list a test installs it in, so the steps of several lists stand in one
// sequence. It is a fixture member and therefore outlives the lists, which are locals of the test
// body.
class ListHistory : public ListsTest {
 protected:
  void Install(TFigList& List) { List.SetHistory(&FHistory); }
  TRecordedHistory FHistory;
};

TEST_F(ListHistory, EachOperationIsOneStepWithItsCaption) {
  TFigListInventory Inv(Inventory("mine.xml"));
  // The variable's own name is already in scope in its initializer, so the path helper must be
  // qualified.
  TFigListArmy Army(ListsTest::Army("army.xml"));
  Install(Inv);
  Install(Army);
  Inv.AddCount("I001", 2);
  Inv.RemoveCount("C002", 1);  // at 0 already: no step
  Inv.AddCount("X001", 1);     // the virtual figures follow in the same step
  Army.SetNotes("Bring dice");
  Army.SetNotes("Bring dice");  // the same text again is no change
  Army.SetPointLimit(300);
  // Six calls leave four steps, because the two calls that change nothing are not recorded.
  ASSERT_EQ(FHistory.Steps.size(), 4u);
  EXPECT_EQ(FHistory.Steps[0].Caption, "Add 2 Quill");
  EXPECT_EQ(FHistory.Steps[1].Caption, "Add 1 Colossus Nine");
  // The entries are X001 and its two virtual figures, though the caption names only the figure
  // that was added.
  EXPECT_EQ(FHistory.Steps[1].Entries.size(), 3u);
  EXPECT_EQ(FHistory.Steps[2].Caption, "Edit Notes");
  EXPECT_EQ(FHistory.Steps[3].Caption, "Set Point Target");
  EXPECT_EQ(FHistory.Steps[3].PointLimitBefore, 0);
  EXPECT_EQ(FHistory.Steps[3].PointLimitAfter, 300);
}

TEST_F(ListHistory, BracketIsOneNamedStepAndOneNotification) {
  TFigListTrade Trade(ListsTest::Trade("t.xml"));
  Install(Trade);
  TNotifyCounter Notified(Trade.GetListeners());
  {
    // The inner block sets the moment the bracket closes; the single step and the single
    // notification are checked after that.
    TUpdateBracket Bracket(Trade, std::string("Trade All"));
    for (const char* Num : {"C001", "C002", "I001", "C001"}) Trade.RemoveCount(Num, 1);
  }
  ASSERT_EQ(FHistory.Steps.size(), 1u);
  const TListChange& Step = FHistory.Steps[0];
  EXPECT_EQ(Step.Caption, "Trade All");
  EXPECT_TRUE(Step.Named);
  ASSERT_EQ(Step.Entries.size(), 3u);
  EXPECT_EQ(Step.Entries[0].Num, "C001");
  EXPECT_EQ(Step.Entries[0].Before, 0);
  // C001 is removed twice, yet it has one entry that runs from the first value, 0, to the last,
  // -2.
  EXPECT_EQ(Step.Entries[0].After, -2);
  EXPECT_EQ(Notified.Count, 1);
}

TEST_F(ListHistory, UndoAndRedoRestoreCountsNotesAndModified) {
  // The file starts with values other than zero and empty, so undo has to restore what was saved
  // and cannot pass by clearing the list.
  Write(Army("kept.xml"),
        "<army notes=\"old\" pointlimit=\"200\">\r\n  <figure count=\"1\" id=\"C001\"/>\r\n"
        "</army>\r\n");
  TFigListArmy List(Army("kept.xml"));
  Install(List);
  List.AddCount("C001", 1);
  List.AddCount("H001", 1);
  List.SetNotes("new");
  List.SetPointLimit(400);
  ASSERT_EQ(FHistory.Steps.size(), 4u);
  EXPECT_TRUE(List.IsModified());

  // The second argument of ApplyChange chooses the direction: true restores the values before the
  // step, false those after it. Undo therefore walks the steps from the newest, redo from the
  // oldest.
  for (auto It = FHistory.Steps.rbegin(); It != FHistory.Steps.rend(); ++It)
    List.ApplyChange(*It, true);
  EXPECT_EQ(List.CountOf("C001"), 1);
  EXPECT_EQ(List.CountOf("H001"), 0);
  EXPECT_EQ(List.GetNotes(), "old");
  EXPECT_EQ(List.GetPointLimit(), 200);
  // Back as saved: nothing to save, nothing to ask.
  EXPECT_FALSE(List.IsModified());
  List.CheckSave();
  EXPECT_TRUE(FPrompts->Asked.empty());
  EXPECT_EQ(FHistory.Steps.size(), 4u);  // undoing records nothing

  for (const TListChange& Step : FHistory.Steps) List.ApplyChange(Step, false);
  EXPECT_EQ(List.CountOf("C001"), 2);
  EXPECT_EQ(List.CountOf("H001"), 1);
  EXPECT_EQ(List.GetNotes(), "new");
  EXPECT_EQ(List.GetPointLimit(), 400);
  EXPECT_TRUE(List.IsModified());
  List.CheckSave();
  EXPECT_EQ(FPrompts->Asked.size(), 1u);
}

TEST_F(ListHistory, LoadResetsTheHistory) {
  TFigListInventory Inv(Inventory("a.xml"));
  Install(Inv);
  Inv.AddCount("I001", 1);
  // Saving first leaves Load with no unsaved changes to deal with.
  Inv.Save();
  Inv.Load(Inventory("b.xml"));
  EXPECT_EQ(FHistory.Resets, 1);
  // The recorder counts resets but keeps its steps, so one step shows that Load itself recorded
  // nothing.
  EXPECT_EQ(FHistory.Steps.size(), 1u);
}

TEST_F(ListHistory, RepeatedStepsJoin) {
  TFigListInventory Inv(Inventory("mine.xml"));
  TFigListArmy Army(ListsTest::Army("army.xml"));
  Install(Inv);
  Install(Army);
  Inv.AddCount("I001", 1);     // 0
  Inv.AddCount("I001", 1);     // 1: joins
  Inv.RemoveCount("I001", 1);  // 2: the other way, does not join
  Inv.AddCount("I002", 1);     // 3: another figure
  Army.SetNotes("B");          // 4
  Army.SetNotes("Br");         // 5: joins
  Army.SetPointLimit(3);       // 6
  Army.SetPointLimit(30);      // 7: joins
  {
    TUpdateBracket Bracket(Inv, std::string("Import"));
    Inv.AddCount("I002", 1);  // 8: named, never joins
  }
  struct TCase {
    int Previous, Next;
    bool Joins;
    std::string Caption;
  };
  // Steps 3 and 8 both add one I002 to the same list, so only the name given by the bracket keeps
  // them apart.
  const TCase Cases[] = {{0, 1, true, "Add 2 Quill"},
                         {1, 2, false, ""},
                         {2, 3, false, ""},
                         {4, 5, true, "Edit Notes"},
                         {6, 7, true, "Set Point Target"},
                         {4, 6, false, ""},
                         {3, 8, false, ""}};
  ASSERT_EQ(FHistory.Steps.size(), 9u);
  for (const TCase& Case : Cases) {
    // MergeListChanges writes the joined step into its first argument, so each case works on a
    // copy and the recorded steps stay usable for later cases.
    TListChange Previous = FHistory.Steps[Case.Previous];
    EXPECT_EQ(MergeListChanges(Previous, FHistory.Steps[Case.Next]), Case.Joins)
        << Case.Previous << " " << Case.Next;
    if (Case.Joins) {
      EXPECT_EQ(Previous.Caption, Case.Caption);
    }
  }
  TListChange Notes = FHistory.Steps[4];
  MergeListChanges(Notes, FHistory.Steps[5]);
  // The joined step spans both edits: the text before the first and the text after the second. The
  // value between them, B, is gone.
  EXPECT_EQ(Notes.NotesBefore, "");
  EXPECT_EQ(Notes.NotesAfter, "Br");
}

}  // namespace

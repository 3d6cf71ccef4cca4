/*
 * Drives the list panes of the main window through their actions, grids and name boxes, then
 * checks the game's lists, the saved files and the status bar. Every test starts with the windows
 * created and the layout restored. Select picks a figure in a pane and runs an idle pass before
 * the test goes on. A dialog is answered by a callback that has to be registered before the action
 * that opens it, since the action returns only once the dialog is closed.
 */
#include <QAction>
#include <QLineEdit>
#include <QToolButton>
#include <filesystem>

#include "WindowFixture.h"
#include "ui/platform/DropDownCombo.h"

namespace {
class PanesTest : public WindowTest {
 protected:
  void SetUp() override {
    // The base comes first because it sets up the game and the settings; RestoreLayout needs the
    // windows, so it comes last.
    WindowTest::SetUp();
    CreateWindows();
    formBrenmar->RestoreLayout();
  }
  static void Select(TListPane* Pane, const std::string& Num) {
    // The figure is looked up in the master list, so the same number works for whichever pane is
    // passed.
    Pane->GetListView()->SelectFigure(GetGame().GetMaster().GetFigure(Num));
    RunIdle();
  }
};
}  // namespace

TEST_F(PanesTest, NewAndSaveOfAnInventory) {
  WhenModal([](QWidget* Prompt) {
    auto* Edit = Prompt->findChild<QLineEdit*>(QStringLiteral("edName"));
    EXPECT_EQ(Prompt->windowTitle(), QStringLiteral("  Enter new inventory name:"));
    TypeText(Edit, QStringLiteral("Spring Swap"));
    TypeKey(Edit, Qt::Key_Return);
  });
  formInventory->acNew->trigger();
  EXPECT_EQ(FGame->GetInventory().DisplayName(), "Spring Swap");
  EXPECT_TRUE(std::filesystem::exists(Inventory("Spring Swap.xml")));
  EXPECT_EQ(formInventory->cbInventory->currentText(), QStringLiteral("Spring Swap"));

  // Whether an action is enabled is read only after an idle pass here.
  RunIdle();
  // Creating the inventory already wrote its file, so there is nothing to save until C002 is
  // added.
  EXPECT_FALSE(formInventory->acSave->isEnabled());
  Select(formMaster, "C002");
  formMaster->acAddToInventory->trigger();
  EXPECT_EQ(formInventory->GetListView()->GetSelectedFigure()->GetNum(), "C002");
  RunIdle();
  // Triggering a disabled action does nothing, so the test stops here rather than fail later on a
  // save that never ran.
  ASSERT_TRUE(formInventory->acSave->isEnabled());
  formInventory->acSave->trigger();
  ASSERT_EQ(FPrompts->Asked.size(), 1u);
  EXPECT_EQ(FPrompts->Asked[0], "Spring Swap");
  EXPECT_NE(Read(Inventory("Spring Swap.xml")).find("id=\"C002\""), std::string::npos);

  // An empty name changes nothing.
  WhenModal([](QWidget* Prompt) {
    TypeKey(Prompt->findChild<QLineEdit*>(QStringLiteral("edName")), Qt::Key_Return);
  });
  formInventory->acNew->trigger();
  EXPECT_EQ(FGame->GetInventory().DisplayName(), "Spring Swap");
}

TEST_F(PanesTest, NewAndSaveOfATradeList) {
  WhenModal([](QWidget* Prompt) {
    auto* Edit = Prompt->findChild<QLineEdit*>(QStringLiteral("edName"));
    TypeText(Edit, QStringLiteral("Con"));
    // Key_Enter is the keypad's key, while the inventory test uses Key_Return; both have to accept
    // the name.
    TypeKey(Edit, Qt::Key_Enter);
  });
  formTrade->acNew->trigger();
  EXPECT_EQ(FGame->GetTrade().DisplayName(), "Con");
  // H002 can be selected in the trade pane although its count is still 0; acMore then takes it to
  // 1.
  Select(formTrade, "H002");
  formTrade->acMore->trigger();
  RunIdle();
  formTrade->acSave->trigger();
  EXPECT_NE(Read(Trade("Con.xml")).find("count=\"1\" id=\"H002\""), std::string::npos);
}

TEST_F(PanesTest, IllTradeThreeTimesFromOneWantedGivesTwoOffered) {
  // A positive trade count means wanted and a negative one offered: three steps down from 1 go
  // through 0 and -1 to -2.
  FGame->GetTrade().AddCount("I001", 1);
  Select(formTrade, "I001");
  for (int I = 0; I < 3; ++I) formTrade->acLess->trigger();
  EXPECT_EQ(FGame->GetTrade().CountOf("I001"), -2);
  EXPECT_EQ(formTrade->GetListView()->GetSelectedFigure()->GetNum(), "I001");
  formBrenmar->acTradeOnlyView->trigger();
  // Offered copies are shown without their sign, so -2 reads as 2, and the same figure adds
  // nothing to the wanted total.
  EXPECT_EQ(formBrenmar->sbMain->PanelText(8), QStringLiteral(" Figures for Trade: 2"));
  EXPECT_EQ(formBrenmar->sbMain->PanelText(9), QStringLiteral(" Figures Wanted: 0"));
}

TEST_F(PanesTest, TradeAllLowersExactlyTheListedFigures) {
  TFigureListMap& Map = formTrade->GetListView()->GetMap();
  // The mask narrows the pane to three rows, and acTradeAll works on those rows only: H001 is not
  // listed and stays at 0.
  Map.SetNameMask("ashfall");
  ASSERT_EQ(Map.Count(), 3);
  formTrade->acTradeAll->trigger();
  EXPECT_EQ(FGame->GetTrade().CountOf("C001"), -1);
  EXPECT_EQ(FGame->GetTrade().CountOf("C003"), -1);
  EXPECT_EQ(FGame->GetTrade().CountOf("H001"), 0);
  formTrade->acWantAll->trigger();
  // C002 went from 0 to -1 with acTradeAll and back to 0 with acWantAll.
  EXPECT_EQ(FGame->GetTrade().CountOf("C002"), 0);
}

TEST_F(PanesTest, AVirtualFigureFromTheMasterPane) {
  // X001a is a virtual figure and needs a row in the pane before it can be selected.
  formMaster->GetListView()->GetMap().SetShowVirtual(true);
  Select(formMaster, "X001a");
  ASSERT_EQ(formMaster->GetListView()->GetSelectedFigure()->GetNum(), "X001a");
  formMaster->acAddToInventory->trigger();
  for (const char* Num : {"X001", "X001a", "X001b"})
    EXPECT_EQ(FGame->GetInventory().CountOf(Num), 1) << Num;
  // The inventory counts the copy on the actual figure, so the selection there lands on X001, not
  // on the X001a that was added.
  EXPECT_EQ(formInventory->GetListView()->GetSelectedFigure()->GetNum(), "X001");
  // Virtual figures carry their actual figure's count and are not counted twice.
  EXPECT_EQ(formBrenmar->sbMain->PanelText(3), QStringLiteral(" Inventory figure count: 1"));

  formMaster->acAddToArmy->trigger();
  // The army, unlike the inventory, counts the virtual figure itself and leaves X001 at 0.
  EXPECT_EQ(FGame->GetArmy().CountOf("X001a"), 1);
  EXPECT_EQ(FGame->GetArmy().CountOf("X001"), 0);
}

TEST_F(PanesTest, TheNameBoxListsEveryInventoryOnlyOnceDroppedDown) {
  Write(Inventory("Club.xml"), "<army/>");
  Write(Inventory("Home.xml"), "<army/>");
  // With the current inventory saved there are three files: Club, Home and this one.
  FGame->GetInventory().Save();
  formInventory->RefreshNameBox();
  // A refresh puts in the current name alone; the other files show up when the box drops down.
  EXPECT_EQ(formInventory->cbInventory->count(), 1);
  formInventory->cbInventory->OnDropDown();
  EXPECT_EQ(formInventory->cbInventory->count(), 3);
  EXPECT_GE(formInventory->cbInventory->findText(QStringLiteral("Club")), 0);
  EXPECT_EQ(formInventory->cbInventory->currentText(),
            QString::fromStdString(FGame->GetInventory().DisplayName()));
}

// The first trade list has the empty name: its file ".xml" is hidden to the file system but is
// a trade list like any other.
TEST_F(PanesTest, TheTradeListOfTheEmptyNameIsListedUnderThatName) {
  TFigListTrade& Trades = FGame->GetTrade();
  ASSERT_EQ(Trades.GetFileName(), Trade(".xml"));
  Trades.Save();
  Write(Trade("Swap.xml"), "<army/>");
  formTrade->RefreshNameBox();
  EXPECT_EQ(formTrade->cbTrade->currentText(), QString());
  formTrade->cbTrade->OnDropDown();
  EXPECT_EQ(formTrade->cbTrade->count(), 2);
  // findText gives -1 when nothing matches, so 0 or more means the empty name is a real entry.
  EXPECT_GE(formTrade->cbTrade->findText(QString()), 0);
  EXPECT_EQ(formTrade->cbTrade->findText(QStringLiteral(".xml")), -1);

  // Away and back again through the box.
  emit formTrade->cbTrade->activated(formTrade->cbTrade->findText(QStringLiteral("Swap")));
  EXPECT_EQ(FGame->GetTrade().DisplayName(), "Swap");
  // The box is filled again before the lookup, so that the index fits the entries as they are
  // after the switch.
  formTrade->cbTrade->OnDropDown();
  emit formTrade->cbTrade->activated(formTrade->cbTrade->findText(QString()));
  EXPECT_EQ(FGame->GetTrade().GetFileName(), Trade(".xml"));
}

TEST_F(PanesTest, ModesOfTheInventoryPaneFollowTheView) {
  // Master/Inventory: counting; Inventory/Army: adding to the army.
  EXPECT_FALSE(formInventory->sbNew->isHidden());
  // isHidden tells whether the widget itself was hidden, so the answer does not depend on its
  // window being on screen.
  EXPECT_TRUE(formInventory->btAddToArmy->isHidden());
  EXPECT_FALSE(formMaster->btAddToInventory->isHidden());
  formBrenmar->acInventoryArmyView->trigger();
  EXPECT_TRUE(formInventory->sbNew->isHidden());
  EXPECT_TRUE(formInventory->btMore->isHidden());
  EXPECT_FALSE(formInventory->btAddToArmy->isHidden());
  FGame->GetInventory().AddCount("I002", 1);
  Select(formInventory, "I002");
  // The key is read back after the call: it is still '+' and the count is still 1, so in this view
  // the grid neither used up the key nor counted a copy.
  QChar Key('+');
  formInventory->GetListView()->GetGrid().OnKeyPress(nullptr, Key);
  EXPECT_EQ(Key, QChar('+'));
  EXPECT_EQ(FGame->GetInventory().CountOf("I002"), 1);
}

TEST_F(PanesTest, PlusAndMinusMoveTheRowWithItsFigureAndTheTotalsFollow) {
  TFigListInventory& Inventory = FGame->GetInventory();
  Inventory.AddCount("C001", 1);
  Inventory.AddCount("I001", 2);
  Inventory.AddCount("H001", 3);
  IFigureListView& View = *formInventory->GetListView();
  TDrawGrid& Grid = View.GetGrid();
  const auto Rows = [&View] {
    std::vector<std::string> Nums;
    for (int R = 0; R < View.GetMap().Count(); ++R)
      Nums.push_back(View.GetMap().FigureAt(R)->GetNum());
    return Nums;
  };
  const auto Press = [&Grid](char Key) {
    QChar Typed(Key);
    Grid.OnKeyPress(&Grid, Typed);
  };
  const auto Status = [this](int Panel) {
    return formBrenmar->sbMain->PanelText(Panel).toStdString();
  };
  using Nums = std::vector<std::string>;
  // The inventory's own order: the most copies first.
  ASSERT_EQ(Rows(), (Nums{"H001", "I001", "C001"}));
  Select(formInventory, "C001");
  // Three presses take C001 from 1 to 4, past I001 with 2 and H001 with 3, so its row moves from
  // last to first.
  for (int Copies = 2; Copies <= 4; ++Copies) Press('+');
  EXPECT_EQ(Rows(), (Nums{"C001", "H001", "I001"}));
  // Grid row 0 is the header, so the first figure sits in row 1.
  EXPECT_EQ(Grid.Row(), 1);
  EXPECT_EQ(View.GetSelectedFigure()->GetNum(), "C001");
  EXPECT_EQ(Status(2), " Inventory figures: 3");
  EXPECT_EQ(Status(3), " Inventory figure count: 9");
  // 120 + 50 + 300 gives 470 points.
  EXPECT_EQ(Status(4), " Inventory points: " + std::to_string(4 * 30 + 2 * 25 + 3 * 100));

  // Under a name mask only the listed figures show and count; down to 0 the row goes.
  auto* Mask = View.GetFilterPanel()->findChild<QLineEdit*>(QStringLiteral("edNameMask"));
  TypeText(Mask, QStringLiteral("f"));  // Ashfall, and Quill by its keyword "feather"
  EXPECT_EQ(Rows(), (Nums{"C001", "I001"}));
  Inventory.AddCount("I002", 1);  // not listed
  EXPECT_EQ(Rows(), (Nums{"C001", "I001"}));
  // 4 of C001 and 2 of I001; the 3 of H001 and the 1 of I002 are masked out.
  EXPECT_EQ(Status(3), " Inventory figure count: 6");
  Select(formInventory, "I001");
  // Two presses take I001 from 2 to 0, and the selection passes to the one row left.
  for (int Copies = 2; Copies > 0; --Copies) Press('-');
  EXPECT_EQ(Rows(), Nums{"C001"});
  EXPECT_EQ(View.GetSelectedFigure()->GetNum(), "C001");
  EXPECT_EQ(Status(2), " Inventory figures: 1");
  EXPECT_EQ(Status(4), " Inventory points: 120");
  Mask->clear();
  // Without the mask the order by copies is back: 4, 3, 1. I001 stays gone because its count is 0.
  EXPECT_EQ(Rows(), (Nums{"C001", "H001", "I002"}));
}

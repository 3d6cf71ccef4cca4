#pragma once
// A game on a temporary program folder (the small figure database of the list tests) with the
// program's windows built on it. Message boxes and the model's questions are scripted.
#include <gtest/gtest.h>

#include <QTimer>
#include <memory>

#include "GuiTestSupport.h"
#include "lists/FigureListMapDef.h"
#include "lists/ListsFixture.h"
#include "ui/FigureListViewDef.h"
#include "ui/formBrenmarDef.h"
#include "ui/formInventoryDef.h"
#include "ui/formMasterDef.h"
#include "ui/formTradeDef.h"
#include "ui/platform/DrawGrid.h"
#include "ui/platform/IdleProcessing.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/StatusBar.h"

class WindowTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    Game->GetInventory();
  }
  void TearDown() override {
    MainWindow.reset();
    ListsTest::TearDown();
  }
  // The main window, which builds the panes it owns.
  void CreateWindows() {
    MainWindow = std::make_unique<TformBrenmar>();
    formBrenmar = MainWindow.get();
    formMaster = formBrenmar->formMaster;
    formInventory = formBrenmar->formInventory;
    formTrade = formBrenmar->formTrade;
  }
  static void RunIdle() { TIdleProcessing::Instance().RunOnce(); }
  static int AttributeOfKind(int Kind) { return GetGame().FindAttributeByKind(Kind)->GetIndex(); }
  // The grid row (1 and on) showing the figure; 0 when none does.
  static int RowOf(IFigureListView& View, const std::string& Num) {
    for (int i = 0; i < View.GetMap().Count(); ++i)
      if (View.GetMap().FigureAt(i)->GetNum() == Num) return i + 1;
    return 0;
  }
  static std::string Setting(const std::string& Section, const std::string& Key) {
    return GetConfig()->ReadString(Section, Key);
  }

  TScriptedMessageBoxes Boxes;
  std::unique_ptr<TformBrenmar> MainWindow;
  TformBrenmar* formBrenmar = nullptr;
  TformMaster* formMaster = nullptr;
  TformInventory* formInventory = nullptr;
  TformTrade* formTrade = nullptr;
};

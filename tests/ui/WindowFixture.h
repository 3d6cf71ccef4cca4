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
#include "ui/formArmyDef.h"
#include "ui/formBrenmarDef.h"
#include "ui/formFigureListFilterDef.h"
#include "ui/formFigureListStatsDef.h"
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
    FGame->GetInventory();
  }
  void TearDown() override {
    FMainWindow.reset();
    ListsTest::TearDown();
  }
  // The main window, which builds the panes it owns.
  void CreateWindows() {
    FMainWindow = std::make_unique<TformBrenmar>();
    formBrenmar = FMainWindow.get();
    formMaster = formBrenmar->formMaster;
    formInventory = formBrenmar->formInventory;
    formTrade = formBrenmar->formTrade;
    formArmy = formBrenmar->formArmy;
  }
  static void RunIdle() { TIdleProcessing::Instance().RunOnce(); }
  static int AttributeOfKind(int Kind) { return GetGame().FindAttributeByKind(Kind)->GetIndex(); }
  // The grid row (1 and on) showing the figure; 0 when none does.
  static int RowOf(IFigureListView& View, const std::string& Num) {
    for (int I = 0; I < View.GetMap().Count(); ++I)
      if (View.GetMap().FigureAt(I)->GetNum() == Num) return I + 1;
    return 0;
  }
  static std::string Setting(const std::string& Section, const std::string& Key) {
    return GetConfig()->ReadString(Section, Key);
  }

  TScriptedMessageBoxes FBoxes;
  std::unique_ptr<TformBrenmar> FMainWindow;
  TformBrenmar* formBrenmar = nullptr;
  TformMaster* formMaster = nullptr;
  TformInventory* formInventory = nullptr;
  TformTrade* formTrade = nullptr;
  TformArmy* formArmy = nullptr;
};

#pragma once
// A game on a temporary program folder (the small figure database of the list tests) with the
// program's windows built on it. Message boxes and the model's questions are scripted.
#include <gtest/gtest.h>

#include <QTimer>

#include "GuiTestSupport.h"
#include "lists/FigureListMapDef.h"
#include "lists/ListsFixture.h"
#include "ui/FigureListViewDef.h"
#include "ui/formArmyDef.h"
#include "ui/formBrenmarDef.h"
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
    Game->GetInventory();
  }
  void TearDown() override {
    delete formInventory.data();
    delete formArmy.data();
    delete formTrade.data();
    delete formMaster.data();
    delete formBrenmar.data();
    ListsTest::TearDown();
  }
  // The windows in the order the program creates them.
  void CreateWindows() {
    formBrenmar = new TformBrenmar();
    formMaster = new TformMaster();
    formTrade = new TformTrade();
    auto* Army = new TformArmy();
    formArmy = Army;
    formInventory = new TformInventory();
    QObject::connect(Army, &TformArmy::PointsLimitChanged,
                     formInventory->GetListView()->GetListStatsPanel(),
                     &TformFigureListStats::ApplyPointsLimit);
  }
  static TformArmy* ArmyPane() { return static_cast<TformArmy*>(formArmy.data()); }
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
};

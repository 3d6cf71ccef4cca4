#pragma once
// List views built on their own, each into a dock panel of one host window.
#include <vector>

#include "WindowFixture.h"

class ViewTest : public WindowTest {
 protected:
  IFigureListViewPtr NewView(TFigList& List, bool CountsShown, const std::string& Section) {
    auto* Dock = new QWidget(&FHost);
    Dock->resize(900, 500);
    FViews.push_back(NewFigureListView(List, Dock, CountsShown, nullptr, QStringLiteral("hint"),
                                       nullptr, Section));
    return FViews.back();
  }
  void TearDown() override {
    FViews.clear();
    WindowTest::TearDown();
  }
  QWidget FHost;
  std::vector<IFigureListViewPtr> FViews;
};

#pragma once
// List views built on their own, each into a dock panel of one host window.
#include <vector>

#include "WindowFixture.h"

class ViewTest : public WindowTest {
 protected:
  IFigureListViewPtr NewView(TFigList& List, bool CountsShown, const std::string& Section) {
    auto* Dock = new QWidget(&Host);
    Dock->resize(900, 500);
    Views.push_back(NewFigureListView(List, Dock, CountsShown, nullptr, QStringLiteral("hint"),
                                      nullptr, Section));
    return Views.back();
  }
  void TearDown() override {
    Views.clear();
    WindowTest::TearDown();
  }
  QWidget Host;
  std::vector<IFigureListViewPtr> Views;
};

#pragma once
// A drop-down list that lets its owner fill the items the moment it opens, so it can list
// files as they are on disk at that moment.
#include <QComboBox>
#include <functional>

class TDropDownCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit TDropDownCombo(QWidget* Parent = nullptr);
  std::function<void()> OnDropDown;
  void showPopup() override;
};

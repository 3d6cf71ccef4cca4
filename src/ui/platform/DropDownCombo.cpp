/*
 * Calls the owner's callback before Qt opens the list, so items it adds already show.
 */
#include "ui/platform/DropDownCombo.h"

TDropDownCombo::TDropDownCombo(QWidget* Parent) : QComboBox(Parent) { setEditable(false); }

void TDropDownCombo::showPopup() {
  if (OnDropDown) OnDropDown();
  QComboBox::showPopup();
}

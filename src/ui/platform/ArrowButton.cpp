/*
 * Gives a text-only tool button a separate arrow section that opens the menu handed to it.
 */
#include "ui/platform/ArrowButton.h"

#include <QMenu>

TArrowButton::TArrowButton(QWidget* Parent) : QToolButton(Parent) {
  setPopupMode(QToolButton::MenuButtonPopup);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void TArrowButton::SetDropDownMenu(QMenu* Menu) { setMenu(Menu); }

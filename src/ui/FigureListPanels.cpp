/*
 * Gives the otherwise empty form its object name and starting size.
 */
#include "ui/FigureListPanels.h"

TListStatsForm::TListStatsForm(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("formFigureListStats"));
  resize(340, 200);
}

/*
 * Keeps one pointer to the statistics panel, without owning it, and forwards requests to it; with
 * no panel or a null figure they are dropped.
 */
#include "ui/FigureStatsLink.h"

#include <QWidget>

namespace {
IFigureStatsPanel* Current = nullptr;
}  // namespace

IFigureStatsPanel* FigureStatsPanel() { return Current; }

void SetFigureStatsPanel(IFigureStatsPanel* Panel) { Current = Panel; }

void RequestFigureStats(const IFigurePtr& Figure) {
  if (Current && Figure) Current->RequestFigure(Figure);
}

void ShowFigureStatsWindow() {
  if (Current && Current->Window()) Current->Window()->show();
}

#pragma once
// What the main window needs of the figure statistics panel it docks. The main window
// forwards the panes' current figures to it; until it has one, nothing is shown and the
// docking commands stay disabled.
#include <memory>
#include <string>

class QWidget;
class IFigure;
using IFigurePtr = std::shared_ptr<IFigure>;

class IFigureStatsPanel {
 public:
  virtual ~IFigureStatsPanel() = default;
  // The panel's window, docked into the main window or floating.
  virtual QWidget* Window() = 0;
  // Wide when docked at the bottom, tall at the right or floating.
  virtual void SetWideLayout(bool Wide) = 0;
  // Shows the figure once the program is idle for a moment.
  virtual void RequestFigure(const IFigurePtr& Figure) = 0;
  virtual void ShowFigure(const IFigurePtr& Figure, bool Force) = 0;
};

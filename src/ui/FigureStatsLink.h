#pragma once
// What the list views and the main window need of the figure statistics panel. The panel
// registers itself here when it is created; until then nothing is shown and the docking
// commands stay disabled.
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

IFigureStatsPanel* FigureStatsPanel();
void SetFigureStatsPanel(IFigureStatsPanel* Panel);
// A list view's current figure goes to the panel, when there is one.
void RequestFigureStats(const IFigurePtr& Figure);
// Makes the panel's window visible (a double-click in a list asks for it).
void ShowFigureStatsWindow();

#pragma once
// The grid presenter of one figure list map, framed by two collapsible side panels: filters on
// the left, list notes and statistics on the right. Each pane builds one into its dock panel.
#include <QString>
#include <functional>
#include <memory>
#include <string>

class QMenu;
class QWidget;
class TDrawGrid;
class TFigList;
class TFigureListMap;
class TSidePanel;
class TformFigureListFilter;
class TformFigureListStats;
class IFigure;
using IFigurePtr = std::shared_ptr<IFigure>;

// What a count key, button or menu item does to a figure's number: one copy more, one less,
// or none left (a trade list's wants and offers alike).
enum class TCountStep { More, Less, None };

class IFigureListView {
 public:
  virtual ~IFigureListView() = default;
  virtual TFigureListMap& GetMap() = 0;
  virtual TformFigureListFilter* GetFilterPanel() = 0;
  virtual TformFigureListStats* GetListStatsPanel() = 0;
  // The figure of the current row; null when there is none.
  virtual IFigurePtr GetSelectedFigure() = 0;
  // Whether the + and - keys and Delete step counts (the buttons and menu items step them
  // whenever the list shows counts).
  virtual void SetCountsEditable(bool On) = 0;
  // The one way a key, a button or a menu item changes a count: steps the number of the
  // current row's figure in the view's list. The list makes the change a step of its
  // history (undo), the rows follow it without a rebuild, and the figure stays the current
  // row, scrolled into view, while it is still listed. False when there is no figure or the
  // list shows no counts.
  virtual bool StepSelectedCount(TCountStep Step) = 0;
  // Every listed figure's number one step at once, as one step of the list's history named
  // Caption ("Trade All").
  virtual bool StepListedCounts(TCountStep Step, const std::string& Caption) = 0;
  virtual void SetShowHint(bool On) = 0;
  // Makes the first row showing a figure of the same number current; nothing when none does.
  virtual void SelectFigure(const IFigurePtr& Figure) = 0;
  virtual void ClearFilters() = 0;
  // Called with the figure of the row that becomes current by a click, a key or a rebuild.
  virtual void SetSelectionHandler(std::function<void(const IFigurePtr&)> Handler) = 0;
  // Repaints the rows and the filter panel's faction and rank lists with the current
  // highlight colours.
  virtual void RefreshHighlighting() = 0;

  virtual TDrawGrid& GetGrid() = 0;
  virtual TSidePanel& GetFilterSide() = 0;
  virtual TSidePanel& GetStatsSide() = 0;
};
using IFigureListViewPtr = std::shared_ptr<IFigureListView>;

// Builds a view of List into DockPanel. CountsShown: the list's numbers may be shown and
// changed with + and - (false for the master list). Section is the settings section of the
// view and its map.
IFigureListViewPtr NewFigureListView(TFigList& List, QWidget* DockPanel, bool CountsShown,
                                     std::function<void()> DoubleClickHandler, const QString& Hint,
                                     QMenu* PopupMenu, const std::string& Section);

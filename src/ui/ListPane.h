#pragma once
// What the master, inventory, trade and army panes share: a header strip with the pane's
// caption and buttons above a dock panel that holds the pane's list view. The main window
// creates every pane as its own child, docks it into one of its areas or takes it out,
// depending on the view, and listens to its signals: a pane never reaches another window.
#include <QFrame>
#include <QStyle>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "core/ListenerDef.h"
#include "lists/FigureListMapDef.h"
#include "ui/FigureListViewDef.h"

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;
class TDropDownCombo;
class TFigList;

class TListPane : public QWidget {
  Q_OBJECT
 public:
  TListPane(const QString& ObjectName, const QString& Caption, QWidget* Parent = nullptr);
  ~TListPane() override;

  IFigureListView* GetListView() const { return FListView.get(); }
  void ClearFilters();
  // Enables and disables the pane's actions; runs when the program is idle.
  virtual void UpdateActions();
  // Says the pane's status once more (the main window asks when it has connected).
  void ReportStatus();
  // The name box shows only the current list's name until it is dropped down.
  void RefreshNameBox();
  // The keyboard's ways into the pane: its list, and its name mask (the filter panel opens
  // when it is folded away).
  void FocusList();
  void FocusNameMask();
  // Saves the pane's list as its Save button does; false when the pane has none.
  bool SaveList();

  QFrame* pnHeader;
  QLabel* lblCaption;
  QWidget* pnListViewDock;
  // The header's shared controls; null in a pane that has none (the master pane has no
  // name box, New or Save).
  QAction* acNew = nullptr;
  QAction* acSave = nullptr;
  QAction* acReport = nullptr;
  QToolButton* sbNew = nullptr;
  QToolButton* sbSave = nullptr;
  QToolButton* sbReport = nullptr;

 signals:
  // The rows of the pane's map changed: the status bar totals of this pane are due.
  void StatusChanged(TFigureListMap& Map);
  // The list view's current figure, for the figure statistics panel.
  void FigureSelected(const IFigurePtr& Figure);
  // A double-click or the trade menu asks to see the statistics panel.
  void FigureStatsShowRequested();
  // "Show Figure Statistics" of the master and inventory menus: show or hide the panel.
  void FigureStatsToggleRequested();
  // The report button: a report of this pane's list.
  void ReportRequested();

 protected:
  // The list a pane opens and saves by name, for the shared name box, New and Save.
  struct TNamedList {
    QString BoxName;    // object name of the name box
    QString NewPrompt;  // the question New asks
    std::function<TFigList&()> List;
    std::function<std::string()> Folder;
    bool TrimNames;  // the box trims blanks and leaves out names that are then empty
    std::function<void(const std::string&)> Open;
    QString Noun;  // what the list is called: "inventory", "trade list"
  };

  // A header button bound to Action; a glyph-only one shows Icon instead of the caption.
  QToolButton* AddHeaderButton(const QString& Name, QAction* Action, bool GlyphOnly,
                               QStyle::StandardPixmap Icon = QStyle::SP_CustomBase);
  QAction* NewAction(const QString& Name, const QString& Caption, const QString& Hint);
  // The name box followed by the New and Save buttons; returns the box.
  TDropDownCombo* AddNameBox(TNamedList Named);
  // The report button with its hint; pressing it asks for a report of the pane's list.
  void AddReportButton(const QString& Hint);
  void BuildListView(TFigList& List, bool CountsShown, std::function<void()> DoubleClick,
                     const QString& Hint, QMenu* Popup, const std::string& Section);
  // Runs after the player chose another list in the name box and it was opened.
  virtual void ListChosen() {}

  QHBoxLayout* FHeaderLayout;
  IFigureListViewPtr FListView;

 private:
  void NewList();
  void NameChosen(int Index);

  TNamedList FNamed;
  TDropDownCombo* FNameBox = nullptr;
  TListenerLink FStatusLink;
  TListenerLink FListLink;
  int FIdleId = 0;
};

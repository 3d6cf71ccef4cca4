#pragma once
// The filter panel of a list view: the name mask, the general switches, the sets of factions,
// ranks, base types and expansions that may show, a three-state choice per ability, a numeric
// filter per numeric column, and the choice and order of the columns. Every edit goes to the
// list map at once, which stores it and filters again; the panel stores only its own layout
// (the order of its groups and which of them are folded up).
#include <QScrollArea>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "core/ListenerDef.h"

class QCheckBox;
class QHelpEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QToolButton;
class TCheckListBox;
class TCollapsibleGroup;
class TFigureListMap;

class TformFigureListFilter : public QScrollArea {
  Q_OBJECT
 public:
  // The Points row's limit values the army pane sends: remember the row, put it back.
  static constexpr int RememberPoints = 2147483647;
  static constexpr int RestorePoints = -2147483647;

  explicit TformFigureListFilter(QWidget* Parent = nullptr);
  ~TformFigureListFilter() override;

  // Once, by the list view after creating the panel. KeyHandler gets the name mask's + and -
  // (true: the key was used and goes no further).
  void AttachMap(TFigureListMap& Map, std::function<bool(QChar)> KeyHandler);
  // By the list view before it frees the map.
  void DetachMap();
  // Every filter back to showing all figures, in one rebuild; columns and layout stay.
  void ClearFilters();
  // Every filter cleared, then the figures of the set (the descriptor's index) that the
  // inventory lacks.
  void ShowMissingOf(int Expansion);
  // Follows the map's columns (run when the map announces a change).
  void RefreshColumnList();
  // Repaints the lists drawn in the highlight colours.
  void RefreshHighlighting();
  // RememberPoints keeps the Points row's state, RestorePoints puts it back, any other value
  // limits the row to figures of fewer points than that value.
  void SetPointsLimit(int Value);
  bool HasRememberedPoints() const { return FPoints.Remembered; }

  enum class TAbilityCommand { Cycle, Clear, IncludeAll, RotateAll, OnlySelected };
  void ApplyAbilityCommand(TAbilityCommand Command);
  // The selection menu's entries, on the list that has the focus.
  void SelectOnly();
  void SelectAll();
  void SelectNone();
  void InvertSelection();

  // The groups in display order, by name.
  std::vector<QString> GroupOrder() const;
  TCollapsibleGroup* Group(const QString& Name) const;
  void ToggleGroup(TCollapsibleGroup* Group);
  // Step -1 moves up, +1 down; a group at the end stays, but the order is written anyway.
  void MoveGroup(TCollapsibleGroup* Group, int Step);

  struct TNumericFilterRow {
    int Attribute = 0;
    QCheckBox* Check = nullptr;
    QLabel* Label = nullptr;
    QToolButton* Operator = nullptr;
    QSpinBox* Value = nullptr;
  };
  const std::vector<TNumericFilterRow>& NumericRows() const { return FRows; }

  QWidget* pnClient;
  QPushButton* btClearFilters;
  QLabel* lbName;
  QLineEdit* edNameMask;
  TCollapsibleGroup* pnNumerics;
  QCheckBox* cbGroup;
  QCheckBox* cbVirtual;
  QCheckBox* cbMyTrades;
  // The master list's filter of the figures the inventory lacks, in the place the trade
  // list's My Trades takes in its pane.
  QCheckBox* cbMissing;
  TCollapsibleGroup* pnFactions;
  TCheckListBox* cbFactions;
  TCollapsibleGroup* pnAbilities;
  TCheckListBox* cbAbilities;
  TCollapsibleGroup* pnRank;
  TCheckListBox* cbRank;
  TCollapsibleGroup* pnMounted;
  TCheckListBox* cbMounted;
  TCollapsibleGroup* pnExpansions;
  TCheckListBox* cbExpansion;
  TCollapsibleGroup* pnColumns;
  TCheckListBox* cbColumns;
  QMenu* puSelection;

 signals:
  // The mouse rests on an ability or a faction: the statistics panel may show its rich hint.
  void AbilityHintWanted(int Ability);
  void FactionHintWanted(int Faction);
  // The item under the mouse changed: a hint on show is out of date.
  void HintCancelled();
  // Clear Filters found the Points row held by the army pane's "F&ilter Inventory": the army
  // pane unchecks its box, which hands the row back before everything is cleared.
  void PointsLimitReleaseWanted();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  TCollapsibleGroup* NewGroup(const char* Name, const QString& Title);
  TCheckListBox* NewList(TCollapsibleGroup* Group, const char* Name, bool Checks, int ItemHeight);
  void BuildNumerics();
  void BuildNumericRows();
  void FillSetLists();
  void LoadControls();
  // The missing filter belongs to the master list's pane.
  bool MissingApplies() const;
  void ReadGroupOrder();
  void WriteGroupOrder();
  void FitGroup(TCollapsibleGroup* Group);
  void LayoutGroups();
  // Always: also when the width is the one already fitted (new controls came).
  void FitWidth(bool Always);
  // Where an item's text starts right of its check box.
  int TextIndent(const TCheckListBox* List) const;
  // A tool tip of the whole name of an item the list shows cut short; false when it is not.
  bool ShowNameTip(TCheckListBox* List, const QHelpEvent* Event);
  void WriteGroupState(TCollapsibleGroup* Group);
  void HandOverSet(TCheckListBox* List);
  void HandOverColumns();
  void CycleAbility(int Ability);
  void NumericCheckChanged(const TNumericFilterRow& Row);
  void NumericOperatorClicked(const TNumericFilterRow& Row);
  void NumericValueChanged(const TNumericFilterRow& Row);
  void ShowRow(const TNumericFilterRow& Row);
  const TNumericFilterRow* PointsRow() const;
  TCheckListBox* FocusedList() const;
  // Select All, None or Invert: the abilities list runs its command, a check list sets every
  // check to NewCheck(old check) and hands the list over once.
  void SetEveryCheck(TAbilityCommand ForAbilities, const std::function<bool(bool)>& NewCheck);
  void ListMouse(TCheckListBox* List, QEvent* Event);
  bool ColumnKey(QKeyEvent* Event);
  void DrawItem(TCheckListBox* List, QPainter& Painter, int Index, const QRect& Rect,
                bool Selected);
  void HoverOver(TCheckListBox* List, int Index);

  TFigureListMap* FMap = nullptr;
  std::function<bool(QChar)> FKeyHandler;
  bool FAttaching = false;
  std::vector<TCollapsibleGroup*> FGroups;
  int FGroupWidth = 0;
  std::vector<TNumericFilterRow> FRows;
  bool FSkipNextClick = false;
  struct TPointsState {
    int Value = 0;
    QString Operator;
    bool Enabled = false;
    bool Remembered = false;
  } FPoints;
  int FHoverAbility = -1;
  int FHoverFaction = -1;
  TListenerLink FColumnLink;
};

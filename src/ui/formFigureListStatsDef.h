#pragma once
// The side panel at the right of every list view: the army randomizer, which lists every army
// that can be built from the figures the view shows, and a Notes page that the army pane shows
// in its own view to edit the army's notes.
#include <QWidget>
#include <functional>
#include <memory>

#include "lists/ArmySearchMap.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class TFigureListMap;
class TStatusBar;
class IFigure;
using IFigurePtr = std::shared_ptr<IFigure>;

class TformFigureListStats : public QWidget {
  Q_OBJECT
 public:
  explicit TformFigureListStats(QWidget* Parent = nullptr);

  // The list view hands over its map once; Go searches the figures it shows at that moment.
  void AttachMap(TFigureListMap& Map);
  // The randomizer's share of the inventory pane's points limit: the two marks that remember
  // and put back the Points filter leave it alone, any other value caps Max Points at
  // Value - 1 (at least the lowest Max Points allowed).
  void ApplyPointsLimit(int Value);
  // Makes the Notes page visible and current.
  void ShowNotesPage();

  void btGoClick();
  void lbArmiesClick();
  void lbCurrentClick();
  void bbCopyClick();

  // The figures of the armies found by the last Go, and the search's outcome.
  const TMapArmySearch& Search() const { return FLastSearch; }
  const TArmySearchResult& Result() const { return FLastResult; }

  // Shows a figure as the current figure (the list view routes it to the statistics panel).
  std::function<void(const IFigurePtr&)> OnShowFigure;

  QTabWidget* pcMain;
  QWidget* tsRandomizer;
  QWidget* tsNotes;
  QPlainTextEdit* meNotes;
  QSpinBox* seFigs;
  QSpinBox* sePoints;
  QCheckBox* cbBestFit;
  QCheckBox* cbFigs;
  QPushButton* btGo;
  QLabel* lbPartial;
  QPushButton* bbCopy;
  QSplitter* spArmies;
  QListWidget* lbArmies;
  QListWidget* lbCurrent;
  TStatusBar* sbMain;

 private:
  void BuildRandomizerPage();
  void ShowResults();
  // The army selected in lbArmies; null when none is.
  const TArmy* SelectedArmy() const;

  TFigureListMap* FMap = nullptr;
  TMapArmySearch FLastSearch;
  TArmySearchResult FLastResult;
};

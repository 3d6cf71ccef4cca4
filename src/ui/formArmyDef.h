#pragma once
// The army pane: the armies saved in the armies folder, and the current army edited against a
// point target, with its legality, its points left and the figures the inventory lacks.
#include <string>
#include <vector>

#include "ui/ListPane.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class QTreeView;
class TArmyListModel;
class TElidedLabel;
class TStatusBar;
enum class TArmyTextFormat;
struct TArmyTextImport;

class TformArmy : public TListPane {
  Q_OBJECT
 public:
  explicit TformArmy(QWidget* Parent = nullptr);
  ~TformArmy() override;

  // Refills the list of armies from the game's army cache and selects the current army.
  void RefreshArmyList();
  // Checks the current army and rewrites its points, status bar and missing figures.
  void RefreshArmyStatus();
  // Opens (or creates) the army of that name, saves it and shows it.
  void OpenArmyByName(const QString& Name);
  // Redraws the list of armies with the snapshots the game holds now (after a change of
  // inventory rebuilt them).
  void RepaintArmyList();
  void UpdateActions() override;
  // The undo of Delete: writes Bytes back as the army file FileName and opens that army.
  void RestoreArmy(const std::string& FileName, const std::string& Bytes);
  // The redo of Delete: opens the army of FileName and deletes it without asking.
  void DeleteArmyFile(const std::string& FileName);
  // Puts the current army on the clipboard as text for a forum or a friend.
  void CopyArmyAsText(TArmyTextFormat Format);
  // Opens a new army of that name holding what army text matched, as one step of its history.
  void MakeArmyFromText(const QString& Name, const TArmyTextImport& Import);

  // acNew, acSave, acReport, sbNew, sbSave and sbReport are the pane's shared header members.
  QAction* acSaveAs;
  QAction* acDelete;
  QAction* acLess;
  QAction* acMore;
  QAction* acShowStats;
  // Copy Army as Text (plain text; its menu offers Markdown and BBCode too) and Paste Army.
  QAction* acCopyAsText;
  QMenu* pmCopyAsText;
  QAction* acPasteArmy;
  QMenu* pmArmy;
  QSplitter* Splitter1;
  QGroupBox* gbArmies;
  QToolButton* sbSaveAs;
  QToolButton* sbDelete;
  QToolButton* sbCopyAsText;
  QToolButton* sbPasteArmy;
  QPushButton* btScorecard;
  QPushButton* btCribsheet;
  QTreeView* lvArmy;
  QSplitter* splitterArmies;
  QGroupBox* gbInventory;
  QLabel* lblInventory;
  QListWidget* lbInventory;
  // Right of the splitter: pnLabel above the list view's dock, sbArmy below it.
  QWidget* pnArmyView;
  QWidget* pnLabel;
  QLabel* lblLoadedArmy;
  TElidedLabel* lblArmyName;
  QComboBox* cbPoints;
  QLabel* lblPoints;
  QCheckBox* cbFilterInventory;
  QToolButton* btLess;
  QToolButton* btMore;
  TStatusBar* sbArmy;

 signals:
  // The inventory pane's points limit: the largest int remembers its Points filter, minus the
  // largest int puts it back, any other value lists only figures of fewer points.
  void PointsLimitChanged(int Value);
  void ScorecardRequested();
  // The player wants the clipboard's army text made into a new army.
  void PasteArmyRequested();
  void CribsheetRequested();
  // Delete took the army file FileName away; Bytes were its content, for an undo.
  void ArmyDeleted(const std::string& FileName, const std::string& Bytes);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void BuildLeftColumn();
  void BuildArmyDock();
  void ArmySelected();
  void PointsEdited();
  void FilterInventoryClicked(bool Checked);
  void NewArmy();
  void SaveArmy();
  void SaveArmyAs();
  // Asks first; the file's bytes go with ArmyDeleted.
  void DeleteArmy();
  void DeleteCurrentArmy();
  void Count(bool More);
  void NotesEdited();
  // The memo gets the current army's notes (while the refresh counter is up).
  void ShowNotes();
  void SizeNameColumn();
  void SetStatusPanel(int Index, const QString& Text, bool Red, bool FitText);
  void ShowMissing(const std::vector<std::string>& Missing);

  TArmyListModel* FArmyModel;
  // Above 0 while the list of armies is refilled: selection and notes changes are the
  // refill's own then, not the user's.
  int FRefreshCount = 0;
  // True while the point box's own edit refreshes the status: the box keeps what was typed.
  bool FEditingPoints = false;
  // The army file whose notes the memo shows.
  std::string FNotesFileName;
  TListenerLink FArmyLink;
};

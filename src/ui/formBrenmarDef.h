#pragma once
// The main window: the six views of the four list panes, the docking of the figure statistics
// panel, the status bar totals, and the menus. It creates and owns every pane, panel and
// dialog of the program (each is its Qt child), connects their signals to its slots and
// decides what follows; no window holds a pointer to another.
#include <QMainWindow>
#include <QUrl>
#include <cstdint>
#include <vector>

#include "ui/TutorialLink.h"

class QAction;
class QActionGroup;
class QMenu;
class QSplitter;
class QTabBar;
class TArrowButton;
class TProportionalSplitter;
class IFigureStatsPanel;
class TFigureListMap;
class TListPane;
class TListUndoGroup;
class TformArmy;
class TformCollection;
class TformCsvImport;
class TformRestore;
class TformTradeMatch;
class TformPasteArmy;
class TXmlElement;
class TformNewFigure;
class TformFigureStats;
class TformInventory;
class TformMaster;
class TformTrade;
class TformPreferences;
class TformUpdates;
class TformVexholmSynch;
class TformTips;
class TformHCAboutDialog;
class TformTutorial;
class TStatusBar;
class QToolButton;
class QPushButton;

class TformBrenmar : public QMainWindow {
  Q_OBJECT
 public:
  explicit TformBrenmar(QWidget* Parent = nullptr);
  ~TformBrenmar() override;

  void UpdateMasterStatus(TFigureListMap& Map);
  void UpdateInventoryStatus(TFigureListMap& Map);
  void UpdateArmyStatus(TFigureListMap& Map);
  void UpdateTradeStatus(TFigureListMap& Map);
  void RestoreLayout();
  void ClearAllFilters();
  // Start-up on a fresh settings file: every filter cleared, the settings, the army and the
  // inventory written, and the army, which now has its file, listed among the saved armies.
  void SetUpFreshStart();
  // The stat mode's caption and menu item; ShowStatMode also works the figures' statistics out
  // in it and rebuilds the lists.
  void ShowStatModeChoice();
  void ShowStatMode();
  // The current view's tab index.
  int CurrentView() const;
  // The mail the bug report hands to the mail program.
  QUrl BugReportAddress() const;
  // The statistics panel the main window docks; null while there is none.
  void SetFigureStatsPanel(IFigureStatsPanel* Panel);
  IFigureStatsPanel* FigureStatsPanel() const { return FStatsPanel; }
  // How the tutorial window starts a tutorial; empty while there is none.
  void SetTutorialStarter(TTutorialStarter Starter);

  // The panes, created with the window and living as long as it does. A pane out of the
  // current view stays a hidden child of the window.
  TformMaster* formMaster = nullptr;
  TformInventory* formInventory = nullptr;
  TformTrade* formTrade = nullptr;
  TformArmy* formArmy = nullptr;
  // The figure statistics panel, docked or floating; a child of the window either way.
  TformFigureStats* formFigureStats = nullptr;
  // Created once with the window, shown from the Tools menu.
  TformPreferences* formPreferences = nullptr;
  QAction* miPreferences = nullptr;
  // The update check's and the site synchronisation's dialogs, created once with the window.
  TformUpdates* formUpdates = nullptr;
  TformVexholmSynch* formVexholmSynch = nullptr;
  // The program sets it: the first show then runs the automatic update check (once a day at
  // most), and a chosen update ends the program. Tests leave it off and never reach a server.
  bool CheckUpdatesAtFirstShow = false;
  // The help windows, created with the window: the tip of the day, the About box and the
  // tutorial. The agreement window is made each time it is asked for.
  TformTips* formTips = nullptr;
  TformHCAboutDialog* formHCAboutDialog = nullptr;
  TformTutorial* formTutorial = nullptr;
  QAction* miTips = nullptr;
  QAction* miLicenseAgreement = nullptr;
  QAction* miAbout = nullptr;
  // Created once with the window; Tools menu, "Import Inventory from CSV".
  TformCsvImport* formCsvImport = nullptr;
  QAction* miImportCsv = nullptr;
  // The collector's windows, created once with the window: the collection (Builder menu,
  // "Collection..."), Match Trades (Tools menu) and Restore (Builder menu, beside Back Up).
  TformCollection* formCollection = nullptr;
  TformTradeMatch* formTradeMatch = nullptr;
  TformRestore* formRestore = nullptr;
  QAction* miCollection = nullptr;
  QAction* miMatchTrades = nullptr;
  QAction* miBackUp = nullptr;
  QAction* miRestore = nullptr;
  // The program sets it: the first show then makes the day's backup of the lists and
  // settings when it is not made yet. Tests leave it off.
  bool DailyBackupAtFirstShow = false;
  // The master list shows the figures of the set the inventory lacks.
  void ShowMissingOfSet(int Expansion);
  // Created once with the window; the army pane's and the Edit menu's "Paste Army...".
  TformPasteArmy* formPasteArmy = nullptr;
  // Created once with the window; Tools menu, the figures the player adds.
  TformNewFigure* formNewFigure = nullptr;
  QAction* miNewFigure = nullptr;
  QAction* miAddFiguresCsv = nullptr;
  QAction* miEditFigure = nullptr;
  QAction* miRemoveFigure = nullptr;
  // Edit menu: the army pane's Copy Army as Text and Paste Army, while that pane has focus.
  QAction* miCopyArmyAsText = nullptr;
  QAction* miPasteArmy = nullptr;
  // Undo and redo of the inventory's, the army's and the trade list's changes (Edit menu).
  TListUndoGroup* ListUndo = nullptr;

  // The four list views and their filter panels repaint in the current highlight colours.
  void RefreshHighlighting();

  QWidget* Panel1;
  QTabBar* tcMain;
  QWidget* Panel4;
  QToolButton* sbBug;
  QPushButton* btClearAllFilters;
  TArrowButton* abStats;
  TArrowButton* abDetails;
  QWidget* pnMain;
  QSplitter* spBottom;
  QSplitter* spHorizontal;
  QWidget* pnLeftMain;
  QWidget* pnLeftMainSplitPanel;
  TProportionalSplitter* spLeftPanel;
  QWidget* pnLeftTop;
  QWidget* pnLeftBottom;
  QWidget* pnRightMain;
  QWidget* pnBottom;
  TStatusBar* sbMain;
  QMenu* puStats;
  QMenu* puDetails;

  QAction* acMasterOnlyView;
  QAction* acMasterInventoryView;
  QAction* acInventoryOnlyView;
  QAction* acInventoryArmyView;
  QAction* acArmyOnlyView;
  QAction* acTradeOnlyView;
  QAction* acShowFigureStatistics;
  QAction* acHorzDockStats;
  QAction* acVertDockStats;
  QAction* acFloatStats;
  QAction* acMainTutorial;
  QAction* acMasterTutorial;
  QAction* acInventoryTutorial;
  QAction* acArmyTutorial;
  QAction* acTradeTutorial;
  QAction* actCheckForUpdates;
  QAction* actBugReport;
  QAction* miCreateMKVexholmsExport;
  QAction* miVexholmSynch;
  QAction* miGenerateMasterReport;
  QAction* miGenerateInventoryReport;
  QAction* miGenerateArmyReport;
  QAction* miGenerateTradeReport;
  QAction* miCribSheet;
  QAction* GenerateTournamentScoreCard1;

 protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;

 private:
  void BuildLayout();
  void CreatePanes();
  // Connects what every pane says; Updater writes the pane's status panels.
  void ConnectPane(TListPane* Pane, void (TformBrenmar::*Updater)(TFigureListMap&));
  TListPane* Pane(int Kind) const;
  void StartTutorial(const std::vector<TTutorialLesson>& Lessons, QAction* ViewAction);
  void ShowFigureStatsWindow();
  void BuildActions();
  void BuildMenus();
  void SwitchView(int Tab);
  // The Edit menu undoes the changes of the list of the pane the player works in, and the
  // statistics panel shows that pane's selected figure.
  void FollowFocus(QWidget* Now);
  // The pane the player works in: the one that last had the focus while it is in the view,
  // else the view's first pane.
  TListPane* FocusedPane() const;
  // The statistics panel is asked for the focused pane's selected figure.
  void RequestFocusedFigure();
  void DockPane(TListPane* Pane, QWidget* Area);
  void UndockPane(TListPane* Pane);
  void SetPanel(int Index, const QString& Text);
  void ApplyPanelWidths();
  void DockStatsVertically();
  void DockStatsHorizontally();
  void FloatStats();
  void ToggleStats();
  void ShowDockArea();
  void HideDockAreas();
  void SetStatMode(int Mode);
  void UpdateStatsActions();
  void StartComingSoonTutorial();
  // The keyboard's ways about the window: Ctrl+1 to Ctrl+6 the views, F6 and Shift+F6 from
  // pane to pane, Ctrl+F the name mask and Ctrl+S the list of the pane the player works in.
  void BuildKeyboardShortcuts();
  // The panes of the current view, upper first.
  std::vector<TListPane*> ViewPanes() const;
  void CyclePanes(int Step);
  void SaveFocusedList();
  void RunTradeTutorial();
  void MakeImportFile();
  void BuildArmyTextActions();
  void BuildPlayerFigureActions();
  // Saves the figures (the children of Figures) in the player's own figures and shows the new
  // ones in every list at once.
  void SavePlayerFigures(const TXmlElement& Figures);
  void AddFiguresFromCsv();
  // The player picks one of the figures they added; empty for none.
  QString ChoosePlayerFigure(const QString& Caption);
  void PasteArmy();
  QAction* NewAction(const QString& Name, const QString& Caption, const QString& Hint = QString());

  QActionGroup* FViewActions;
  QActionGroup* FDockActions;
  QAction* FStatModeItems[4] = {};
  std::uint16_t FMask = 0;
  bool FShown = false;
  // Set while the trades tutorial starts: the switch to the trades view it makes would start
  // it a second time.
  bool FStartingTradeTutorial = false;
  int FIdleId = 0;
  IFigureStatsPanel* FStatsPanel = nullptr;
  TTutorialStarter FTutorialStarter;
  // Only this pane's figure reaches the statistics panel: the other panes re-select their rows
  // whenever their lists rebuild, seen or not.
  TListPane* FFocusedPane = nullptr;
  int FView = 0;
};

// The section of the main window's settings.
inline constexpr char MainWindowSection[] = "formBrenmar";

#include "ui/formBrenmarDef.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSplitter>
#include <QSysInfo>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "core/FileUtils.h"
#include "core/XmlDom.h"
#include "core/config.h"
#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "game/GlobalSingletons_HC.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListMapDef.h"
#include "lists/ListKinds.h"
#include "lists/PlayerFigures.h"
#include "online/ImportFile.h"
#include "ui/ArmyDocumentFlows.h"
#include "ui/BackupFlows.h"
#include "ui/FigureStatsLink.h"
#include "ui/HintThread.h"
#include "ui/LicenseAgreement.h"
#include "ui/ListUndoGroup.h"
#include "ui/ProgramInfo.h"
#include "ui/formArmyDef.h"
#include "ui/formCollectionDef.h"
#include "ui/formConcurrentArmyWizardDef.h"
#include "ui/formCsvImportDef.h"
#include "ui/formFigureListFilterDef.h"
#include "ui/formFigureListStatsDef.h"
#include "ui/formFigureStatsDef.h"
#include "ui/formHCAboutDef.h"
#include "ui/formInventoryDef.h"
#include "ui/formMasterDef.h"
#include "ui/formNewFigureDef.h"
#include "ui/formPasteArmyDef.h"
#include "ui/formPreferencesDef.h"
#include "ui/formReportWizardDef.h"
#include "ui/formRestoreDef.h"
#include "ui/formTipOfTheDayDef.h"
#include "ui/formTradeDef.h"
#include "ui/formTradeMatchDef.h"
#include "ui/formTutorialDef.h"
#include "ui/formUpdatesDef.h"
#include "ui/formVexholmSynchDef.h"
#include "ui/platform/ArrowButton.h"
#include "ui/platform/IdleProcessing.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/OpenUrl.h"
#include "ui/platform/PathConvert.h"
#include "ui/platform/ProportionalSplitter.h"
#include "ui/platform/SlotGuard.h"
#include "ui/platform/StatusBar.h"
#include "ui/platform/TextConvert.h"
#include "ui/platform/WindowBounds.h"

namespace {

enum TPaneKind { pkNone = -1, pkMaster, pkInventory, pkArmy, pkTrade };

struct TViewSpec {
  const char* ActionName;
  const char* Caption;
  const char* Hint;
  const char* TabText;
  TPaneKind Top;  // into pnLeftMain, or pnLeftTop when the view splits
  TPaneKind Bottom;
  bool AddToInventory;
  bool EditInventory;
  bool AddToArmy;
  std::uint16_t Mask;
  const char* Key;
};

constexpr TViewSpec Views[] = {
    {"acMasterOnlyView", "&Master Only View", "Master Only View", "Master", pkMaster, pkNone, false,
     false, false, 3, "masteronly"},
    {"acMasterInventoryView", "&Inventory edit view", "Inventory management view",
     "Master/Inventory", pkMaster, pkInventory, true, true, false, 31, "inventory"},
    {"acInventoryOnlyView", "I&nventory only view", "Inventory only view", "Inventory", pkInventory,
     pkNone, false, true, false, 28, "inventoryonly"},
    {"acInventoryArmyView", "&Army editing view", "Army management view", "Inventory/Army",
     pkInventory, pkArmy, false, false, true, 252, "army"},
    {"acArmyOnlyView", "A&rmy only view", "Army only view", "Army", pkArmy, pkNone, false, false,
     false, 224, "armyonly"},
    {"acTradeOnlyView", "&Trade Only View", "Trade Only View", "Trades", pkTrade, pkNone, false,
     false, false, 768, "tradeonly"},
};
constexpr int ViewCount = 6;
constexpr int TradesTab = 5;
constexpr int PanelCount = 11;
constexpr int BottomDockHeight = 233;

const char* const StatModeCaptions[] = {"Stats: 1st Click", "Stats: Best", "Stats: Best Close",
                                        "Stats: Best Ranged"};
const char* const StatModeItemCaptions[] = {
    "Use first click numbers", "Use best click stats",
    "Use best click stats w/ close combat special abilities",
    "Use best click stats w/ ranged special abilities"};

// A button as wide as the widest of its captions, so the buttons beside it keep their place
// and size whatever it says.
void FitWidestCaption(QToolButton* Button, const QStringList& Captions) {
  const QString Current = Button->text();
  int Widest = 0;
  for (const QString& Caption : Captions) {
    Button->setText(Caption);
    Widest = std::max(Widest, Button->sizeHint().width());
  }
  Button->setText(Current);
  Button->setFixedWidth(Widest);
}

QWidget* NewArea(const QString& Name, QWidget* Parent) {
  auto* Area = new QWidget(Parent);
  Area->setObjectName(Name);
  auto* Layout = new QVBoxLayout(Area);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  return Area;
}

std::string ConfigString(const char* Key) {
  return GetConfig()->ReadString(MainWindowSection, Key);
}

void WriteConfig(const std::string& Key, const std::string& Value) {
  GetConfig()->WriteString(MainWindowSection, Key, Value);
}

}  // namespace

TformBrenmar::TformBrenmar(QWidget* Parent) : QMainWindow(Parent) {
  setObjectName(QStringLiteral("formBrenmar"));
  IGame& Game = GetGame();
  const QString Title = ToQString(Game.GetTitle()) + QStringLiteral(" ") + ProgramVersion;
  // The caption alone: an application display name would be appended to every window's
  // caption, the dialogs' included.
  setWindowTitle(Title);
  resize(1000, 700);

  BuildActions();
  BuildLayout();
  ListUndo = new TListUndoGroup(this);
  BuildMenus();
  BuildKeyboardShortcuts();

  miCreateMKVexholmsExport->setText(QStringLiteral("Create ") + ToQString(Game.GetVexholmsName()) +
                                    QStringLiteral(" inventory import (deprecated)"));
  miVexholmSynch->setText(QStringLiteral("Synchronize inventory with ") +
                          ToQString(Game.GetVexholmsName()));
  // The figures worked out their statistics in this mode as they were read.
  ShowStatModeChoice();
  sbBug->setText(QString());
  CreatePanes();
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* Now) { FollowFocus(Now); });
  formFigureStats = new TformFigureStats(this);
  formFigureStats->hide();
  connect(formFigureStats, &TformFigureStats::VisibilityChanged, this,
          [this] { UpdateStatsActions(); });
  SetFigureStatsPanel(formFigureStats);
  formPreferences = new TformPreferences(this);
  formUpdates = new TformUpdates(this);
  formVexholmSynch = new TformVexholmSynch(this);
  formTips = new TformTips(this);
  formHCAboutDialog = new TformHCAboutDialog(this);
  formTutorial = new TformTutorial(this);
  SetTutorialStarter([this](const std::vector<TTutorialLesson>& Lessons, QAction* ViewAction) {
    formTutorial->StartTutorial(Lessons, ViewAction);
  });
  // The game object shows the About box through the window that owns it.
  if (auto* HeroClix = dynamic_cast<TGame*>(&Game))
    HeroClix->SetShowAboutHandler([this] { return formHCAboutDialog->exec(); });
  formCsvImport = new TformCsvImport(this);
  formCollection = new TformCollection(this);
  connect(formCollection, &TformCollection::MissingFiguresWanted, this,
          &TformBrenmar::ShowMissingOfSet);
  formTradeMatch = new TformTradeMatch(this);
  formRestore = new TformRestore(this);
  // The restored lists and settings are read at the next start; nothing this run holds in
  // memory may be written over them, so the window closes with the settings read anew.
  connect(formRestore, &TformRestore::Restored, this, [this] {
    IGame& Game = GetGame();
    for (TFigList* List :
         {static_cast<TFigList*>(&Game.GetArmy()), static_cast<TFigList*>(&Game.GetInventory()),
          static_cast<TFigList*>(&Game.GetTrade())})
      List->DropUnsavedChanges();
    try {
      GetConfig()->Reload();
    } catch (const std::exception& E) {
      ShowExceptionBox(MessageToQString(E.what()));
    }
    ShowInformation(
        QStringLiteral("Tavrolan closes now. Start it again to work with the "
                       "restored lists and settings."));
    close();
  });
  formPasteArmy = new TformPasteArmy(this);
  BuildArmyTextActions();
  formNewFigure = new TformNewFigure(this);
  BuildPlayerFigureActions();
  // The filter panels' rich hints are prepared by the statistics panel.
  for (TListPane* P : {static_cast<TListPane*>(formMaster), static_cast<TListPane*>(formInventory),
                       static_cast<TListPane*>(formTrade)}) {
    TformFigureListFilter* Filter = P->GetListView()->GetFilterPanel();
    connect(Filter, &TformFigureListFilter::AbilityHintWanted, formFigureStats,
            &TformFigureStats::ShowAbilityHint);
    connect(Filter, &TformFigureListFilter::FactionHintWanted, formFigureStats,
            &TformFigureStats::ShowFactionHint);
    connect(Filter, &TformFigureListFilter::HintCancelled, this, [] { ClearRichHint(); });
  }
  FIdleId = TIdleProcessing::Instance().Add([this] {
    UpdateStatsActions();
    return true;
  });
  connect(this, &QObject::destroyed, [Id = FIdleId] {
    if (TIdleProcessing* Idle = TIdleProcessing::Existing()) Idle->Remove(Id);
  });
}

TformBrenmar::~TformBrenmar() {
  // Focus moves while the children go; the window no longer follows it once it is going.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  if (auto* HeroClix = dynamic_cast<TGame*>(&GetGame())) HeroClix->SetShowAboutHandler(nullptr);
  if (FStatsPanel == formFigureStats) FStatsPanel = nullptr;
  delete formFigureStats;
  formFigureStats = nullptr;
  // The panes go first, while the slots their last signals may reach still exist.
  delete formInventory;
  formInventory = nullptr;
  delete formArmy;
  formArmy = nullptr;
  delete formTrade;
  formTrade = nullptr;
  delete formMaster;
  formMaster = nullptr;
}

void TformBrenmar::CreatePanes() {
  // The order the program has always created them in: master, trade, army, inventory.
  formMaster = new TformMaster(this);
  ConnectPane(formMaster, &TformBrenmar::UpdateMasterStatus);
  connect(formMaster, &TformMaster::AddedToInventory, this,
          [this](const IFigurePtr& Figure) { formInventory->GetListView()->SelectFigure(Figure); });

  connect(formMaster, &TListPane::ReportRequested, miGenerateMasterReport, &QAction::trigger);

  formTrade = new TformTrade(this);
  ConnectPane(formTrade, &TformBrenmar::UpdateTradeStatus);
  connect(formTrade, &TListPane::ReportRequested, miGenerateTradeReport, &QAction::trigger);
  connect(formTrade, &TformTrade::TutorialRequested, this,
          [this](const std::vector<TTutorialLesson>& Lessons) {
            StartTutorial(Lessons, acTradeOnlyView);
          });

  formArmy = new TformArmy(this);
  ConnectPane(formArmy, &TformBrenmar::UpdateArmyStatus);
  connect(formArmy, &TListPane::ReportRequested, miGenerateArmyReport, &QAction::trigger);
  connect(formArmy, &TformArmy::ScorecardRequested, GenerateTournamentScoreCard1,
          &QAction::trigger);
  connect(formArmy, &TformArmy::CribsheetRequested, miCribSheet, &QAction::trigger);
  // Edit > Undo brings a deleted army back from the bytes its file held.
  connect(formArmy, &TformArmy::ArmyDeleted, this,
          [this](const std::string& FileName, const std::string& Bytes) {
            ListUndo->AddFileStep(
                QStringLiteral("Delete Army"),
                Guarded([this, FileName, Bytes] { formArmy->RestoreArmy(FileName, Bytes); }),
                Guarded([this, FileName] { formArmy->DeleteArmyFile(FileName); }));
          });

  formInventory = new TformInventory(this);
  ConnectPane(formInventory, &TformBrenmar::UpdateInventoryStatus);
  connect(formInventory, &TListPane::ReportRequested, miGenerateInventoryReport, &QAction::trigger);
  connect(formInventory, &TformInventory::AddedToArmy, this,
          [this](const IFigurePtr& Figure) { formArmy->GetListView()->SelectFigure(Figure); });
  connect(formInventory, &TformInventory::InventoryChosen, formArmy, &TformArmy::RepaintArmyList);
  // Filter Inventory caps the inventory pane's randomizer at the army's points left.
  connect(formArmy, &TformArmy::PointsLimitChanged, formInventory, &TformInventory::SetPointsLimit);
  connect(formArmy, &TformArmy::PointsLimitChanged,
          formInventory->GetListView()->GetListStatsPanel(),
          &TformFigureListStats::ApplyPointsLimit);
  // Clearing the inventory's filters ends Filter Inventory: unchecking the box puts the Points
  // filter back before the filters are cleared, so it does not return at the next army change.
  connect(formInventory, &TformInventory::PointsLimitReleaseWanted, formArmy,
          [this] { formArmy->cbFilterInventory->setChecked(false); });
}

void TformBrenmar::ConnectPane(TListPane* P, void (TformBrenmar::*Updater)(TFigureListMap&)) {
  UndockPane(P);
  connect(P, &TListPane::StatusChanged, this, Updater);
  connect(P, &TListPane::FigureSelected, this, [this, P](const IFigurePtr& Figure) {
    if (FStatsPanel && Figure && P == FocusedPane()) FStatsPanel->RequestFigure(Figure);
  });
  connect(P, &TListPane::FigureStatsShowRequested, this, &TformBrenmar::ShowFigureStatsWindow);
  connect(P, &TListPane::FigureStatsToggleRequested, acShowFigureStatistics, &QAction::trigger);
  P->ReportStatus();
}

void TformBrenmar::RefreshHighlighting() {
  for (TListPane* P : {static_cast<TListPane*>(formMaster), static_cast<TListPane*>(formInventory),
                       static_cast<TListPane*>(formArmy), static_cast<TListPane*>(formTrade)})
    if (P && P->GetListView()) P->GetListView()->RefreshHighlighting();
}

TListPane* TformBrenmar::Pane(int Kind) const {
  switch (Kind) {
    case pkMaster:
      return formMaster;
    case pkInventory:
      return formInventory;
    case pkArmy:
      return formArmy;
    case pkTrade:
      return formTrade;
    default:
      break;
  }
  return nullptr;
}

void TformBrenmar::SetFigureStatsPanel(IFigureStatsPanel* Panel) {
  FStatsPanel = Panel;
  UpdateStatsActions();
}

void TformBrenmar::SetTutorialStarter(TTutorialStarter Starter) {
  FTutorialStarter = std::move(Starter);
}

void TformBrenmar::StartTutorial(const std::vector<TTutorialLesson>& Lessons, QAction* ViewAction) {
  if (FTutorialStarter) FTutorialStarter(Lessons, ViewAction);
}

void TformBrenmar::ShowFigureStatsWindow() {
  if (FStatsPanel && FStatsPanel->Window()) FStatsPanel->Window()->show();
}

QAction* TformBrenmar::NewAction(const QString& Name, const QString& Caption, const QString& Hint) {
  auto* Action = new QAction(Caption, this);
  Action->setObjectName(Name);
  if (!Hint.isEmpty()) Action->setToolTip(Hint);
  return Action;
}

void TformBrenmar::BuildActions() {
  FViewActions = new QActionGroup(this);
  FViewActions->setExclusive(true);
  QAction** ViewSlots[ViewCount] = {&acMasterOnlyView,    &acMasterInventoryView,
                                    &acInventoryOnlyView, &acInventoryArmyView,
                                    &acArmyOnlyView,      &acTradeOnlyView};
  for (int Tab = 0; Tab < ViewCount; ++Tab) {
    const TViewSpec& View = Views[Tab];
    QAction* Action = NewAction(QString::fromLatin1(View.ActionName),
                                QString::fromLatin1(View.Caption), QString::fromLatin1(View.Hint));
    Action->setCheckable(true);
    Action->setData(Tab);
    FViewActions->addAction(Action);
    connect(Action, &QAction::triggered, this, [this, Tab] { SwitchView(Tab); });
    *ViewSlots[Tab] = Action;
  }

  acShowFigureStatistics =
      NewAction(QStringLiteral("acShowFigureStatistics"), QStringLiteral("&Show Figure Statistics"),
                QStringLiteral("Show Figure Statistics"));
  // Checked while the panel is visible.
  acShowFigureStatistics->setCheckable(true);
  connect(acShowFigureStatistics, &QAction::triggered, this, &TformBrenmar::ToggleStats);
  FDockActions = new QActionGroup(this);
  acHorzDockStats =
      NewAction(QStringLiteral("acHorzDockStats"), QStringLiteral("&Horizontal Dock Stats"));
  acVertDockStats =
      NewAction(QStringLiteral("acVertDockStats"), QStringLiteral("&Vertical Dock Stats"));
  acFloatStats = NewAction(QStringLiteral("acFloatStats"), QStringLiteral("F&loat Statistics"));
  for (QAction* Action : {acHorzDockStats, acVertDockStats, acFloatStats}) {
    Action->setCheckable(true);
    Action->setEnabled(false);
    FDockActions->addAction(Action);
  }
  acVertDockStats->setChecked(true);
  connect(acHorzDockStats, &QAction::triggered, this, &TformBrenmar::DockStatsHorizontally);
  connect(acVertDockStats, &QAction::triggered, this, &TformBrenmar::DockStatsVertically);
  connect(acFloatStats, &QAction::triggered, this, &TformBrenmar::FloatStats);

  acMainTutorial =
      NewAction(QStringLiteral("acMainTutorial"), QStringLiteral("Main View Tutorial"));
  acMasterTutorial =
      NewAction(QStringLiteral("acMasterTutorial"), QStringLiteral("Master View Tutorial"));
  acInventoryTutorial =
      NewAction(QStringLiteral("acInventoryTutorial"), QStringLiteral("Inventory View Tutorial"));
  acArmyTutorial =
      NewAction(QStringLiteral("acArmyTutorial"), QStringLiteral("Army View Tutorial"));
  acTradeTutorial =
      NewAction(QStringLiteral("acTradeTutorial"), QStringLiteral("Trades View Tutorial"));
  for (QAction* Action : {acMainTutorial, acMasterTutorial, acInventoryTutorial, acArmyTutorial})
    connect(Action, &QAction::triggered, this, &TformBrenmar::StartComingSoonTutorial);
  connect(acTradeTutorial, &QAction::triggered, this, &TformBrenmar::RunTradeTutorial);

  actCheckForUpdates =
      NewAction(QStringLiteral("actCheckForUpdates"), QStringLiteral("Check for Updates"));
  connect(actCheckForUpdates, &QAction::triggered, this, Guarded([this] {
            if (formUpdates->CheckForUpdates(false)) close();
          }));
  actBugReport = NewAction(QStringLiteral("actBugReport"), QStringLiteral("Bug Report"),
                           QStringLiteral("Email a bug report to ") + SupportEmailAddress);
  actBugReport->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
  connect(actBugReport, &QAction::triggered, this, [this] { OpenUrl(BugReportAddress()); });
  miCreateMKVexholmsExport = NewAction(QStringLiteral("miCreateMKVexholmsExport"), QString());
  connect(miCreateMKVexholmsExport, &QAction::triggered, this,
          Guarded(this, &TformBrenmar::MakeImportFile));
  miVexholmSynch = NewAction(QStringLiteral("miVexholmSynch"), QString());
  connect(miVexholmSynch, &QAction::triggered, this,
          Guarded([this] { formVexholmSynch->ShowSynchDialog(); }));

  // The reports; the panes' report buttons run the same actions.
  const auto Report = [this](const char* Name, const char* Caption, TListKind Kind) {
    QAction* Action = NewAction(QString::fromLatin1(Name), QString::fromLatin1(Caption));
    connect(Action, &QAction::triggered, this, Guarded([this, Kind] {
              const TListKindRow& Row = ListKindRow(Kind);
              RunReportWizard(this, Row.Current(GetGame()), std::string(Row.Name));
            }));
    return Action;
  };
  miGenerateMasterReport =
      Report("miGenerateMasterReport", "Generate &Master Report", TListKind::Master);
  miGenerateInventoryReport =
      Report("miGenerateInventoryReport", "Generate &Inventory Report", TListKind::Inventory);
  miGenerateArmyReport = Report("miGenerateArmyReport", "Generate &Army Report", TListKind::Army);
  miGenerateTradeReport =
      Report("miGenerateTradeReport", "Generate &Trade Report", TListKind::Trade);
  miCribSheet = NewAction(QStringLiteral("miCribSheet"), QStringLiteral("Generate &Crib Sheet"));
  connect(miCribSheet, &QAction::triggered, this, Guarded([] { MakeCribSheet(); }));
  GenerateTournamentScoreCard1 = NewAction(QStringLiteral("GenerateTournamentScoreCard1"),
                                           QStringLiteral("Generate Tournament &Scorecard"));
  connect(GenerateTournamentScoreCard1, &QAction::triggered, this,
          Guarded([this] { MakeScorecard(this); }));
}

void TformBrenmar::BuildLayout() {
  auto* Central = new QWidget(this);
  auto* CentralLayout = new QVBoxLayout(Central);
  CentralLayout->setContentsMargins(0, 0, 0, 0);
  CentralLayout->setSpacing(0);
  setCentralWidget(Central);

  Panel1 = new QWidget(Central);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* TopLayout = new QHBoxLayout(Panel1);
  TopLayout->setContentsMargins(2, 2, 2, 0);
  TopLayout->setSpacing(4);
  tcMain = new QTabBar(Panel1);
  tcMain->setObjectName(QStringLiteral("tcMain"));
  tcMain->setExpanding(false);
  tcMain->setDrawBase(false);
  for (const TViewSpec& View : Views) tcMain->addTab(QString::fromLatin1(View.TabText));
  connect(tcMain, &QTabBar::currentChanged, this, [this](int Tab) {
    if (Tab >= 0 && Tab < ViewCount) SwitchView(Tab);
  });
  TopLayout->addWidget(tcMain, 1);

  Panel4 = new QWidget(Panel1);
  Panel4->setObjectName(QStringLiteral("Panel4"));
  auto* ToolLayout = new QHBoxLayout(Panel4);
  ToolLayout->setContentsMargins(0, 0, 0, 0);
  ToolLayout->setSpacing(4);
  sbBug = new QToolButton(Panel4);
  sbBug->setObjectName(QStringLiteral("sbBug"));
  sbBug->setDefaultAction(actBugReport);
  sbBug->setToolButtonStyle(Qt::ToolButtonIconOnly);
  sbBug->setFixedSize(20, 20);
  sbBug->setAccessibleName(actBugReport->text());
  sbBug->setAccessibleDescription(actBugReport->toolTip());
  sbBug->setAutoRaise(true);
  btClearAllFilters = new QPushButton(QStringLiteral("Clear All &Filters"), Panel4);
  btClearAllFilters->setObjectName(QStringLiteral("btClearAllFilters"));
  connect(btClearAllFilters, &QPushButton::clicked, this, &TformBrenmar::ClearAllFilters);

  puStats = new QMenu(this);
  puStats->setObjectName(QStringLiteral("puStats"));
  auto* StatGroup = new QActionGroup(this);
  for (int Mode = 0; Mode < 4; ++Mode) {
    QAction* Item = puStats->addAction(QString::fromLatin1(StatModeItemCaptions[Mode]));
    Item->setCheckable(true);
    StatGroup->addAction(Item);
    connect(Item, &QAction::triggered, this, [this, Mode] { SetStatMode(Mode); });
    FStatModeItems[Mode] = Item;
  }
  FStatModeItems[1]->setChecked(true);
  abStats = new TArrowButton(Panel4);
  abStats->setObjectName(QStringLiteral("abStats"));
  abStats->SetDropDownMenu(puStats);
  connect(abStats, &QToolButton::clicked, this, [this] {
    const int Mode = GetConfig()->GetStatMode();
    SetStatMode(Mode >= 3 ? 0 : Mode + 1);
  });

  puDetails = new QMenu(this);
  puDetails->setObjectName(QStringLiteral("puDetails"));
  puDetails->addAction(acHorzDockStats);
  puDetails->addAction(acVertDockStats);
  // The same action as the Views menu's, under the longer caption this menu has always had.
  QAction* FloatItem = puDetails->addAction(QStringLiteral("F&loat Figure Statistics"));
  FloatItem->setCheckable(true);
  connect(FloatItem, &QAction::triggered, acFloatStats, &QAction::trigger);
  connect(acFloatStats, &QAction::toggled, FloatItem, &QAction::setChecked);
  connect(acFloatStats, &QAction::changed, FloatItem,
          [this, FloatItem] { FloatItem->setEnabled(acFloatStats->isEnabled()); });
  FloatItem->setEnabled(false);
  abDetails = new TArrowButton(Panel4);
  abDetails->setObjectName(QStringLiteral("abDetails"));
  abDetails->setText(QStringLiteral("Show Fig &Details"));
  abDetails->SetDropDownMenu(puDetails);
  connect(abDetails, &QToolButton::clicked, acShowFigureStatistics, &QAction::trigger);

  QStringList ModeCaptions;
  for (const char* Caption : StatModeCaptions) ModeCaptions << QString::fromLatin1(Caption);
  FitWidestCaption(abStats, ModeCaptions);
  FitWidestCaption(abDetails,
                   {QStringLiteral("Show Fig &Details"), QStringLiteral("Hide Fig &Details")});
  btClearAllFilters->setMinimumWidth(btClearAllFilters->sizeHint().width());

  ToolLayout->addWidget(sbBug);
  ToolLayout->addWidget(btClearAllFilters);
  ToolLayout->addWidget(abStats);
  ToolLayout->addWidget(abDetails);
  // At least 400 pixels, more when the buttons need it in the system's font.
  Panel4->setFixedWidth(std::max(400, ToolLayout->sizeHint().width()));
  TopLayout->addWidget(Panel4);
  CentralLayout->addWidget(Panel1);

  pnMain = new QWidget(Central);
  pnMain->setObjectName(QStringLiteral("pnMain"));
  auto* MainLayout = new QVBoxLayout(pnMain);
  MainLayout->setContentsMargins(0, 0, 0, 0);
  spBottom = new QSplitter(Qt::Vertical, pnMain);
  spBottom->setObjectName(QStringLiteral("spBottom"));
  spBottom->setChildrenCollapsible(false);
  spHorizontal = new QSplitter(Qt::Horizontal, spBottom);
  spHorizontal->setObjectName(QStringLiteral("spHorizontal"));
  spHorizontal->setChildrenCollapsible(false);
  pnLeftMain = NewArea(QStringLiteral("pnLeftMain"), spHorizontal);
  pnRightMain = NewArea(QStringLiteral("pnRightMain"), spHorizontal);
  pnBottom = NewArea(QStringLiteral("pnBottom"), spBottom);
  spHorizontal->addWidget(pnLeftMain);
  spHorizontal->addWidget(pnRightMain);
  spHorizontal->setStretchFactor(0, 1);
  spBottom->addWidget(spHorizontal);
  spBottom->addWidget(pnBottom);
  spBottom->setStretchFactor(0, 1);
  pnRightMain->hide();
  pnBottom->hide();
  MainLayout->addWidget(spBottom);

  pnLeftMainSplitPanel = NewArea(QStringLiteral("pnLeftMainSplitPanel"), pnLeftMain);
  pnLeftMain->layout()->addWidget(pnLeftMainSplitPanel);
  // The master or inventory pane above and the inventory or army pane below start even; the
  // proportion the player sets is kept as the window changes and from one start to the next.
  spLeftPanel = new TProportionalSplitter(Qt::Vertical, pnLeftMainSplitPanel);
  spLeftPanel->setObjectName(QStringLiteral("spLeftPanel"));
  connect(spLeftPanel, &TProportionalSplitter::ShareMoved, this, [](double Share) {
    WriteConfig("LEFTPANELSPLIT", std::to_string(std::lround(Share * 1000)));
  });
  spLeftPanel->setChildrenCollapsible(false);
  pnLeftTop = NewArea(QStringLiteral("pnLeftTop"), spLeftPanel);
  pnLeftBottom = NewArea(QStringLiteral("pnLeftBottom"), spLeftPanel);
  spLeftPanel->addWidget(pnLeftTop);
  spLeftPanel->addWidget(pnLeftBottom);
  pnLeftMainSplitPanel->layout()->addWidget(spLeftPanel);
  CentralLayout->addWidget(pnMain, 1);

  sbMain = new TStatusBar(Central);
  sbMain->setObjectName(QStringLiteral("sbMain"));
  sbMain->SetPanelCount(PanelCount, 50);
  CentralLayout->addWidget(sbMain);
}

void TformBrenmar::BuildMenus() {
  QMenuBar* Bar = menuBar();
  Bar->setObjectName(QStringLiteral("mmMain"));
  QMenu* Builder = Bar->addMenu(QStringLiteral("&Builder"));
  miCollection = Builder->addAction(QStringLiteral("C&ollection..."));
  miCollection->setObjectName(QStringLiteral("miCollection"));
  connect(miCollection, &QAction::triggered, this, [this] {
    formCollection->show();
    formCollection->raise();
  });
  Builder->addSeparator();
  miBackUp = Builder->addAction(QStringLiteral("&Back Up..."));
  miBackUp->setObjectName(QStringLiteral("miBackUp"));
  connect(miBackUp, &QAction::triggered, this, [this] {
    const QString File =
        QFileDialog::getSaveFileName(this, QStringLiteral("Back Up"), DefaultBackupName(),
                                     QStringLiteral("Zip archives (*.zip)"));
    if (!File.isEmpty()) BackUpTo(File);
  });
  miRestore = Builder->addAction(QStringLiteral("&Restore..."));
  miRestore->setObjectName(QStringLiteral("miRestore"));
  connect(miRestore, &QAction::triggered, this, [this] {
    const QString File =
        QFileDialog::getOpenFileName(this, QStringLiteral("Restore"), QString(),
                                     QStringLiteral("Zip archives (*.zip);;All files (*)"));
    if (File.isEmpty()) return;
    // What the player changed is in the files before the restore keeps them aside.
    SaveBeforeBackup();
    formRestore->Execute(File);
  });
  Builder->addSeparator();
  QAction* CloseItem = Builder->addAction(QStringLiteral("&Close"));
  connect(CloseItem, &QAction::triggered, this, &QWidget::close);

  QMenu* Edit = Bar->addMenu(QStringLiteral("&Edit"));
  Edit->setObjectName(QStringLiteral("miEdit"));
  Edit->addActions({ListUndo->UndoAction(), ListUndo->RedoAction()});

  QMenu* ViewsMenu = Bar->addMenu(QStringLiteral("&Views"));
  ViewsMenu->addActions(FViewActions->actions());
  ViewsMenu->addSeparator();
  ViewsMenu->addAction(acShowFigureStatistics);
  ViewsMenu->addSeparator();
  ViewsMenu->addActions({acVertDockStats, acHorzDockStats, acFloatStats});

  QMenu* Reports = Bar->addMenu(QStringLiteral("&Reports"));
  Reports->addAction(miGenerateMasterReport);
  Reports->addSeparator();
  Reports->addAction(miGenerateInventoryReport);
  Reports->addSeparator();
  Reports->addActions({miGenerateArmyReport, miCribSheet, GenerateTournamentScoreCard1});
  Reports->addSeparator();
  Reports->addAction(miGenerateTradeReport);

  QMenu* Tools = Bar->addMenu(QStringLiteral("&Tools"));
  QAction* Wizard = Tools->addAction(QStringLiteral("&Concurrent Army Wizard"));
  Wizard->setObjectName(QStringLiteral("miConcurrentArmyWizard"));
  connect(Wizard, &QAction::triggered, this, Guarded([this] {
            // A new wizard each time, so the concurrent set starts empty.
            TformConcurrentArmyWizard Form(this);
            Form.exec();
          }));
  miImportCsv = Tools->addAction(QStringLiteral("&Import Inventory from CSV..."));
  miImportCsv->setObjectName(QStringLiteral("miImportCsv"));
  connect(miImportCsv, &QAction::triggered, this, Guarded([this] {
            const QString File = QFileDialog::getOpenFileName(
                this, QStringLiteral("Import Inventory from CSV"), QString(),
                QStringLiteral("CSV files (*.csv);;All files (*)"));
            if (!File.isEmpty()) formCsvImport->Execute(File);
          }));
  miMatchTrades = Tools->addAction(QStringLiteral("&Match Trades..."));
  miMatchTrades->setObjectName(QStringLiteral("miMatchTrades"));
  connect(miMatchTrades, &QAction::triggered, this, Guarded([this] {
            const QString File = QFileDialog::getOpenFileName(
                this, QStringLiteral("Match Trades"), QString(),
                QStringLiteral("Trade lists (*.xml *.csv);;All files (*)"));
            if (!File.isEmpty()) formTradeMatch->Execute(File);
          }));
  Tools->addAction(miCreateMKVexholmsExport);
  Tools->addAction(miVexholmSynch);
  Tools->addSeparator();
  miPreferences = Tools->addAction(QStringLiteral("&Preferences"));
  miPreferences->setObjectName(QStringLiteral("miPreferences"));
  connect(miPreferences, &QAction::triggered, this, [this] {
    if (formPreferences->ExecutePreferences()) RefreshHighlighting();
  });
  Tools->addSeparator();
  Tools->addActions({actBugReport, actCheckForUpdates});

  QMenu* Help = Bar->addMenu(QStringLiteral("&Help"));
  miTips = Help->addAction(QStringLiteral("&Tips"));
  miTips->setObjectName(QStringLiteral("miTips"));
  connect(miTips, &QAction::triggered, this, [this] {
    formTips->show();
    formTips->raise();
  });
  Help->addSeparator();
  Help->addActions(
      {acMainTutorial, acMasterTutorial, acInventoryTutorial, acArmyTutorial, acTradeTutorial});
  Help->addSeparator();
  miLicenseAgreement = Help->addAction(QStringLiteral("&License Agreement"));
  miLicenseAgreement->setObjectName(QStringLiteral("miLicenseAgreement"));
  connect(miLicenseAgreement, &QAction::triggered, this, [this] {
    TLAgreement Agreement(this);
    Agreement.exec();
  });
  miAbout = Help->addAction(QStringLiteral("&About"));
  miAbout->setObjectName(QStringLiteral("miAbout"));
  connect(miAbout, &QAction::triggered, this, [] { GetGame().ShowAbout(); });
}

void TformBrenmar::BuildKeyboardShortcuts() {
  for (int Tab = 0; Tab < ViewCount; ++Tab)
    FViewActions->actions().at(Tab)->setShortcut(
        QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + Tab)));
  const auto Shortcut = [this](const QKeySequence& Keys, auto Slot) {
    auto* Key = new QShortcut(Keys, this);
    connect(Key, &QShortcut::activated, this, Slot);
  };
  Shortcut(QKeySequence(Qt::Key_F6), [this] { CyclePanes(1); });
  Shortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), [this] { CyclePanes(-1); });
  Shortcut(QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
    if (TListPane* P = FocusedPane()) P->FocusNameMask();
  });
  Shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { SaveFocusedList(); });
}

std::vector<TListPane*> TformBrenmar::ViewPanes() const {
  const TViewSpec& View = Views[std::clamp(tcMain->currentIndex(), 0, ViewCount - 1)];
  std::vector<TListPane*> Panes;
  for (TPaneKind Kind : {View.Top, View.Bottom})
    if (TListPane* P = Pane(Kind)) Panes.push_back(P);
  return Panes;
}

void TformBrenmar::CyclePanes(int Step) {
  const std::vector<TListPane*> Panes = ViewPanes();
  if (Panes.empty()) return;
  const auto At = std::find(Panes.begin(), Panes.end(), FocusedPane());
  const int Count = static_cast<int>(Panes.size());
  int Next = static_cast<int>(At - Panes.begin());
  // From outside the panes the first step lands on the upper one.
  QWidget* Focus = QApplication::focusWidget();
  if (Focus && (*At)->isAncestorOf(Focus)) Next = ((Next + Step) % Count + Count) % Count;
  Panes[static_cast<std::size_t>(Next)]->FocusList();
}

void TformBrenmar::SaveFocusedList() {
  TListPane* P = FocusedPane();
  // The master pane adds to the inventory, so its Save is the inventory's.
  if (P == formMaster) P = formInventory;
  if (P) P->SaveList();
}

int TformBrenmar::CurrentView() const { return tcMain->currentIndex(); }

void TformBrenmar::SwitchView(int Tab) {
  const TViewSpec& View = Views[Tab];
  {
    const QSignalBlocker Block(tcMain);
    tcMain->setCurrentIndex(Tab);
  }
  FViewActions->actions().at(Tab)->setChecked(true);

  const std::string TutorialKey = "Tutorial" + std::to_string(Tab);
  if (Tab == TradesTab && ConfigString(TutorialKey.c_str()) != "done") RunTradeTutorial();

  for (TPaneKind Kind : {pkMaster, pkInventory, pkArmy, pkTrade})
    if (Kind != View.Top && Kind != View.Bottom)
      if (TListPane* P = Pane(Kind)) UndockPane(P);
  const bool Split = View.Bottom != pkNone;
  if (TListPane* P = Pane(View.Top)) DockPane(P, Split ? pnLeftTop : pnLeftMain);
  if (TListPane* P = Pane(View.Bottom)) DockPane(P, pnLeftBottom);
  pnLeftMainSplitPanel->setVisible(Split);

  // The master pane adds to the inventory.
  ListUndo->Activate(View.Top == pkArmy    ? static_cast<TFigList&>(GetGame().GetArmy())
                     : View.Top == pkTrade ? static_cast<TFigList&>(GetGame().GetTrade())
                                           : GetGame().GetInventory());
  formMaster->SetAddToInventoryMode(View.AddToInventory);
  formInventory->SetEditMode(View.EditInventory);
  formInventory->SetAddToArmyMode(View.AddToArmy);
  FMask = View.Mask;
  ApplyPanelWidths();
  WriteConfig("LASTSELECTEDVIEW", View.Key);
  TListPane* const Focused = FocusedPane();
  FView = Tab;
  if (FocusedPane() != Focused) RequestFocusedFigure();
}

void TformBrenmar::BuildArmyTextActions() {
  QMenu* Edit = menuBar()->findChild<QMenu*>(QStringLiteral("miEdit"));
  Edit->addSeparator();
  miCopyArmyAsText = Edit->addAction(QStringLiteral("&Copy Army as Text"));
  miCopyArmyAsText->setObjectName(QStringLiteral("miCopyArmyAsText"));
  miCopyArmyAsText->setMenu(formArmy->pmCopyAsText);
  miPasteArmy = Edit->addAction(QStringLiteral("&Paste Army..."));
  miPasteArmy->setObjectName(QStringLiteral("miPasteArmy"));
  connect(miPasteArmy, &QAction::triggered, this, Guarded(this, &TformBrenmar::PasteArmy));
  connect(formArmy, &TformArmy::PasteArmyRequested, this, Guarded(this, &TformBrenmar::PasteArmy));
  for (QAction* Item : {miCopyArmyAsText, miPasteArmy}) Item->setEnabled(false);
}

void TformBrenmar::BuildPlayerFigureActions() {
  // Beside the inventory's import in the Tools menu.
  auto* Tools = qobject_cast<QMenu*>(miImportCsv->parent());
  QMenu* Figures = new QMenu(QStringLiteral("&My Figures"), this);
  Figures->setObjectName(QStringLiteral("miMyFigures"));
  Tools->insertMenu(miCreateMKVexholmsExport, Figures);
  miNewFigure = Figures->addAction(QStringLiteral("&New Figure..."));
  miNewFigure->setObjectName(QStringLiteral("miNewFigure"));
  miAddFiguresCsv = Figures->addAction(QStringLiteral("&Add Figures from CSV..."));
  miAddFiguresCsv->setObjectName(QStringLiteral("miAddFiguresCsv"));
  miEditFigure = Figures->addAction(QStringLiteral("&Edit Figure..."));
  miEditFigure->setObjectName(QStringLiteral("miEditFigure"));
  miRemoveFigure = Figures->addAction(QStringLiteral("&Remove Figure..."));
  miRemoveFigure->setObjectName(QStringLiteral("miRemoveFigure"));
  connect(miNewFigure, &QAction::triggered, this, Guarded([this] {
            formNewFigure->Prepare(nullptr);
            if (formNewFigure->exec() != QDialog::Accepted) return;
            SavePlayerFigures(*formNewFigure->TakeFigure());
          }));
  connect(miAddFiguresCsv, &QAction::triggered, this,
          Guarded(this, &TformBrenmar::AddFiguresFromCsv));
  connect(miEditFigure, &QAction::triggered, this, Guarded([this] {
            const QString Num = ChoosePlayerFigure(QStringLiteral("Edit Figure"));
            if (Num.isEmpty()) return;
            const TPlayerFigures Player(PlayerFiguresFileOf(GetGame().GetMasterFilePath()));
            formNewFigure->Prepare(Player.Find(FromQString(Num)));
            if (formNewFigure->exec() != QDialog::Accepted) return;
            SavePlayerFigures(*formNewFigure->TakeFigure());
          }));
  connect(miRemoveFigure, &QAction::triggered, this, Guarded([this] {
            const QString Num = ChoosePlayerFigure(QStringLiteral("Remove Figure"));
            if (Num.isEmpty()) return;
            TPlayerFigures Player(PlayerFiguresFileOf(GetGame().GetMasterFilePath()));
            Player.Remove(FromQString(Num));
            Player.Save();
            ShowInformation(
                QStringLiteral("%1 is removed from your figures. It leaves the lists at the "
                               "next start; the lists keep their counts of it.")
                    .arg(Num));
          }));
}

QString TformBrenmar::ChoosePlayerFigure(const QString& Caption) {
  const TPlayerFigures Player(PlayerFiguresFileOf(GetGame().GetMasterFilePath()));
  QStringList Items;
  for (const TXmlElement* Figure : Player.Root().Children())
    Items << ToQString(Figure->ReadProperty("num") + "  " + Figure->ReadProperty("name"));
  if (Items.isEmpty()) {
    ShowInformation(
        QStringLiteral("You have added no figures of your own yet: Tools > My "
                       "Figures > New Figure adds one."));
    return {};
  }
  bool Chosen = false;
  const QString Item =
      QInputDialog::getItem(this, Caption, QStringLiteral("&Figure:"), Items, 0, false, &Chosen);
  return Chosen ? Item.section(QLatin1Char(' '), 0, 0) : QString();
}

void TformBrenmar::SavePlayerFigures(const TXmlElement& Figures) {
  IGame& Game = GetGame();
  TFigListMaster& Master = Game.GetMaster();
  std::vector<const TXmlElement*> New;
  QStringList Changed;
  for (const TXmlElement* Figure : Figures.Children()) {
    if (Master.GetFigure(Figure->ReadProperty("num")))
      Changed << ToQString(Figure->ReadProperty("num"));
    else
      New.push_back(Figure);
  }
  TPlayerFigures Player(PlayerFiguresFileOf(Game.GetMasterFilePath()));
  Player.Add(Figures);
  Player.Save();
  for (const TXmlElement* Figure : New) Master.AddPlayerFigure(*Figure);
  if (!New.empty()) {
    // Every list's positions moved with the new numbers.
    for (TFigList* List :
         {static_cast<TFigList*>(&Game.GetInventory()), static_cast<TFigList*>(&Game.GetArmy()),
          static_cast<TFigList*>(&Game.GetTrade())})
      List->GetListeners()->Notify();
    formMaster->GetListView()->SelectFigure(Master.GetFigure(New.front()->ReadProperty("num")));
  }
  if (!Changed.isEmpty())
    ShowInformation(QStringLiteral("Saved in your figures: %1. The lists show the changes of a "
                                   "figure they show already at the next start.")
                        .arg(Changed.join(QStringLiteral(", "))));
}

void TformBrenmar::AddFiguresFromCsv() {
  const QString File =
      QFileDialog::getOpenFileName(this, QStringLiteral("Add Figures from CSV"), QString(),
                                   QStringLiteral("CSV files (*.csv);;All files (*)"));
  if (File.isEmpty()) return;
  const TFiguresFromCsv Read = ReadFiguresCsv(ReadFileBytes(PathFromQString(File)), GetGame());
  if (!Read.Errors.empty()) {
    QString Text = QStringLiteral("No figure was added; these rows are at fault:");
    for (const std::string& Line : DescribeErrors(Read.Errors)) Text += "\n" + ToQString(Line);
    ShowError(Text);
    return;
  }
  SavePlayerFigures(*Read.Figures);
  ShowInformation(QStringLiteral("%1 figures were added to your figures.")
                      .arg(Read.Figures->Children().size()));
}

void TformBrenmar::PasteArmy() {
  if (!formPasteArmy->Execute(QGuiApplication::clipboard()->text())) return;
  formArmy->MakeArmyFromText(formPasteArmy->ArmyName(), formPasteArmy->Matched());
}

void TformBrenmar::FollowFocus(QWidget* Now) {
  if (!Now) return;
  if (!Now->window()->inherits("QMenu")) {
    const bool InArmy = formArmy->isAncestorOf(Now);
    for (QAction* Item : {miCopyArmyAsText, miPasteArmy})
      if (Item) Item->setEnabled(InArmy);
  }
  IGame& Game = GetGame();
  if (formArmy->isAncestorOf(Now))
    ListUndo->Activate(Game.GetArmy());
  else if (formTrade->isAncestorOf(Now))
    ListUndo->Activate(Game.GetTrade());
  else if (formInventory->isAncestorOf(Now) || formMaster->isAncestorOf(Now))
    ListUndo->Activate(Game.GetInventory());
  for (TListPane* P : {Pane(pkMaster), Pane(pkInventory), Pane(pkArmy), Pane(pkTrade)})
    if (P && P != FFocusedPane && P->isAncestorOf(Now)) {
      FFocusedPane = P;
      RequestFocusedFigure();
    }
}

TListPane* TformBrenmar::FocusedPane() const {
  const TViewSpec& View = Views[FView];
  if (FFocusedPane && (FFocusedPane == Pane(View.Top) || FFocusedPane == Pane(View.Bottom)))
    return FFocusedPane;
  return Pane(View.Top);
}

void TformBrenmar::RequestFocusedFigure() {
  TListPane* P = FocusedPane();
  if (!FStatsPanel || !P || !P->GetListView()) return;
  if (IFigurePtr Figure = P->GetListView()->GetSelectedFigure()) FStatsPanel->RequestFigure(Figure);
}

void TformBrenmar::DockPane(TListPane* P, QWidget* Area) {
  if (P->parentWidget() != Area) {
    P->setParent(Area);
    Area->layout()->addWidget(P);
  }
  P->show();
}

void TformBrenmar::UndockPane(TListPane* P) {
  P->hide();
  // Out of the view, the pane lives on as a hidden child of the window; its lists keep
  // notifying, so its status panels stay current.
  if (P->parentWidget() != this) P->setParent(this);
}

void TformBrenmar::SetPanel(int Index, const QString& Text) {
  sbMain->SetPanelText(Index, Text);
  sbMain->SetPanelWidth(Index, (FMask >> Index) & 1 ? sbMain->TextWidth(Text) + 30 : 0);
}

void TformBrenmar::ApplyPanelWidths() {
  for (int I = 0; I < 10; ++I) SetPanel(I, sbMain->PanelText(I));
}

void TformBrenmar::UpdateMasterStatus(TFigureListMap& Map) {
  SetPanel(0, QString::asprintf(" Master figures: %d", Map.Count()));
  SetPanel(1, QString::asprintf(" Master points: %lld", Map.RowTotals(false).FigurePoints));
}

void TformBrenmar::UpdateInventoryStatus(TFigureListMap& Map) {
  // An inventory gives virtual figures the count of their actual figure; counting both would
  // count the same pieces twice.
  const TFigureListMap::TRowTotals Totals = Map.RowTotals(true);
  SetPanel(2, QString::asprintf(" Inventory figures: %d", Map.Count()));
  SetPanel(3, QString::asprintf(" Inventory figure count: %lld", Totals.Count));
  SetPanel(4, QString::asprintf(" Inventory points: %lld", Totals.Points));
}

void TformBrenmar::UpdateArmyStatus(TFigureListMap& Map) {
  const TFigureListMap::TRowTotals Totals = Map.RowTotals(false);
  SetPanel(5, QString::asprintf(" Army figures: %d", Map.Count()));
  SetPanel(6, QString::asprintf(" Army figure count: %lld", Totals.Count));
  SetPanel(7, QString::asprintf(" Army points: %lld", Totals.Points));
}

void TformBrenmar::UpdateTradeStatus(TFigureListMap& Map) {
  IGame& Game = GetGame();
  const TFigureListMap::TRowTotals Totals = Map.RowTotals(false);
  const long long Trades = Game.FindAttributeByKind(akTrade) ? Totals.Offered : 0;
  const long long Wants = Game.FindAttributeByKind(akWant) ? Totals.Wanted : 0;
  SetPanel(8, QString::asprintf(" Figures for Trade: %lld", Trades));
  SetPanel(9, QString::asprintf(" Figures Wanted: %lld", Wants));
}

void TformBrenmar::DockStatsVertically() {
  IFigureStatsPanel* Panel = FStatsPanel;
  if (!Panel || !Panel->Window()) return;
  QWidget* Window = Panel->Window();
  if (Window->isWindow()) SaveWindowBounds(Window, FromQString(Window->objectName()));
  Window->setParent(pnRightMain);
  pnRightMain->layout()->addWidget(Window);
  Panel->SetWideLayout(false);
  Window->show();
  acVertDockStats->setChecked(true);
  ShowDockArea();
  WriteConfig("DOCKSTATS", "vert");
}

void TformBrenmar::DockStatsHorizontally() {
  IFigureStatsPanel* Panel = FStatsPanel;
  if (!Panel || !Panel->Window()) return;
  QWidget* Window = Panel->Window();
  if (Window->isWindow()) SaveWindowBounds(Window, FromQString(Window->objectName()));
  Window->setParent(pnBottom);
  pnBottom->layout()->addWidget(Window);
  Panel->SetWideLayout(true);
  Window->show();
  acHorzDockStats->setChecked(true);
  ShowDockArea();
  WriteConfig("DOCKSTATS", "horz");
}

void TformBrenmar::FloatStats() {
  IFigureStatsPanel* Panel = FStatsPanel;
  if (!Panel || !Panel->Window()) return;
  QWidget* Window = Panel->Window();
  const std::string Section = FromQString(Window->objectName());
  if (!Window->isHidden() && Window->isWindow()) SaveWindowBounds(Window, Section);
  const QSize Size = Window->size();
  Window->setParent(this, Qt::Window | Qt::WindowStaysOnTopHint);
  Window->setGeometry(QRect(QPoint(x() + width(), y()), Size));
  RestoreWindowBounds(Window, Section);
  Panel->SetWideLayout(false);
  Window->show();
  acFloatStats->setChecked(true);
  HideDockAreas();
  WriteConfig("DOCKSTATS", "float");
}

void TformBrenmar::ToggleStats() {
  IFigureStatsPanel* Panel = FStatsPanel;
  if (!Panel || !Panel->Window()) return;
  QWidget* Window = Panel->Window();
  const bool NowVisible = Window->isHidden();
  Window->setVisible(NowVisible);
  WriteConfig("HIDESTATS", NowVisible ? "true" : "false");
  if (!Window->isWindow()) {
    if (NowVisible)
      ShowDockArea();
    else
      HideDockAreas();
  }
  UpdateStatsActions();
}

void TformBrenmar::ShowDockArea() {
  if (acVertDockStats->isChecked()) {
    pnBottom->hide();
    pnRightMain->show();
    const int Width = spHorizontal->width();
    spHorizontal->setSizes({Width - Width / 2, Width / 2});
  } else {
    pnRightMain->hide();
    pnBottom->show();
    const int Height = spBottom->height();
    spBottom->setSizes({std::max(0, Height - BottomDockHeight), BottomDockHeight});
  }
}

void TformBrenmar::HideDockAreas() {
  pnRightMain->hide();
  pnBottom->hide();
}

void TformBrenmar::UpdateStatsActions() {
  IFigureStatsPanel* Panel = FStatsPanel;
  // Without a statistics panel, what would show one is not offered at all.
  const bool HasPanel = Panel && Panel->Window();
  abDetails->setVisible(HasPanel);
  acShowFigureStatistics->setVisible(HasPanel);
  for (QAction* Action : FDockActions->actions()) Action->setVisible(HasPanel);
  if (!HasPanel) {
    for (QAction* Action : FDockActions->actions()) Action->setEnabled(false);
    return;
  }
  const bool Visible = !Panel->Window()->isHidden();
  acShowFigureStatistics->setChecked(Visible);
  for (QAction* Action : FDockActions->actions()) Action->setEnabled(Visible);
  const QString Caption =
      Visible ? QStringLiteral("Hide Fig &Details") : QStringLiteral("Show Fig &Details");
  if (abDetails->text() != Caption) abDetails->setText(Caption);
}

void TformBrenmar::SetStatMode(int Mode) {
  GetConfig()->SetStatMode(static_cast<std::uint8_t>(Mode));
  ShowStatMode();
}

void TformBrenmar::ShowStatModeChoice() {
  int Mode = GetConfig()->GetStatMode();
  if (Mode < 0 || Mode > 3) Mode = 1;
  abStats->setText(QString::fromLatin1(StatModeCaptions[Mode]));
  FStatModeItems[Mode]->setChecked(true);
}

void TformBrenmar::ShowStatMode() {
  ShowStatModeChoice();
  GetGame().GetMaster().RecalculateAll();
  for (TListPane* P : {Pane(pkMaster), Pane(pkInventory), Pane(pkArmy), Pane(pkTrade)}) {
    if (!P || !P->GetListView()) continue;
    P->GetListView()->GetMap().Rebuild();
  }
}

void TformBrenmar::RestoreLayout() {
  const std::string View = ConfigString("LASTSELECTEDVIEW");
  QAction* Action = acMasterInventoryView;
  if (View == "army") Action = acInventoryArmyView;
  if (View == "armyonly") Action = acArmyOnlyView;
  if (View == "inventoryonly") Action = acInventoryOnlyView;
  if (View == "masteronly") Action = acMasterOnlyView;
  if (View == "tradeonly") Action = acTradeOnlyView;
  SwitchView(Action->data().toInt());

  // Thousandths of the split panel's height that the upper pane takes.
  const std::string Split = ConfigString("LEFTPANELSPLIT");
  const bool Digits =
      std::all_of(Split.begin(), Split.end(), [](unsigned char C) { return std::isdigit(C) != 0; });
  if (!Split.empty() && Split.size() < 5 && Digits)
    spLeftPanel->SetShare(std::stoi(Split) / 1000.0);

  const std::string Dock = ConfigString("DOCKSTATS");
  if (Dock == "vert")
    DockStatsVertically();
  else if (Dock == "float")
    FloatStats();
  else
    DockStatsHorizontally();
  if (ConfigString("HIDESTATS") == "false") ToggleStats();

  // The start figure is selected in the pane the player starts in, so the panel and the grid
  // agree; where that pane lists another figure but not it, the panel shows the pane's
  // selected figure, and the start figure where the pane lists none.
  IGame& Game = GetGame();
  TListPane* Focused = FocusedPane();
  const IFigurePtr Start = Game.GetMaster().GetFigure(Game.GetStartFigureNum());
  if (Start) Focused->GetListView()->SelectFigure(Start);
  IFigurePtr Figure = Focused->GetListView()->GetSelectedFigure();
  if (!Figure) Figure = Start;
  if (Figure) {
    if (IFigureStatsPanel* Panel = FStatsPanel) {
      Panel->RequestFigure(Figure);
      Panel->ShowFigure(Figure, false);
    }
  }
  UpdateStatsActions();
}

void TformBrenmar::ClearAllFilters() {
  for (TPaneKind Kind : {pkMaster, pkInventory, pkArmy, pkTrade})
    if (TListPane* P = Pane(Kind)) P->ClearFilters();
}

void TformBrenmar::SetUpFreshStart() {
  ClearAllFilters();
  GetConfig()->Save();
  IGame& Game = GetGame();
  Game.GetArmy().Save();
  Game.GetInventory().Save();
  formArmy->RefreshArmyList();
}

void TformBrenmar::ShowMissingOfSet(int Expansion) {
  acMasterOnlyView->trigger();
  formMaster->GetListView()->GetFilterPanel()->ShowMissingOf(Expansion);
}

void TformBrenmar::StartComingSoonTutorial() {
  StartTutorial({{QStringLiteral("Coming Soon"),
                  QStringLiteral("We haven't written this tutorial yet, but check out the trades "
                                 "view tutorial and let us know if you want more like it."),
                  nullptr, nullptr}},
                nullptr);
}

void TformBrenmar::RunTradeTutorial() {
  if (FStartingTradeTutorial) return;
  const QScopedValueRollback<bool> Starting(FStartingTradeTutorial, true);
  if (tcMain->currentIndex() != TradesTab) acTradeOnlyView->trigger();
  formTrade->StartTradeTutorial();
  // Only a tutorial that was really shown counts as seen.
  if (FTutorialStarter) WriteConfig("Tutorial" + std::to_string(tcMain->currentIndex()), "done");
}

void TformBrenmar::MakeImportFile() {
  const std::string Text = BuildImportFile(GetGame().GetInventory());
  WriteFileAtomic(ImportFileName, Text);
  QApplication::clipboard()->setText(ToQString(Text));
  ShowInformation(QString::fromLatin1(ImportFileCreatedText));
}

QUrl TformBrenmar::BugReportAddress() const {
  const QString Title = ToQString(GetGame().GetTitle());
  const QString Subject = QStringLiteral("%1 %2 - Bug Report").arg(Title, ProgramVersion);
  const QString Body =
      QStringLiteral("I found the following bug in %1 %2 while running on %3\r\n\r\nIssue: ")
          .arg(Title, ProgramVersion, QSysInfo::prettyProductName());
  QUrl Url(QStringLiteral("mailto:") + SupportEmailAddress);
  Url.setQuery(QStringLiteral("subject=") + QUrl::toPercentEncoding(Subject) +
                   QStringLiteral("&body=") + QUrl::toPercentEncoding(Body),
               QUrl::StrictMode);
  return Url;
}

void TformBrenmar::showEvent(QShowEvent* Event) {
  QMainWindow::showEvent(Event);
  if (FShown) return;
  FShown = true;
  RestoreWindowBounds(this, MainWindowSection);
  // The dock area was sized before the window had its height; size it again now.
  if (FStatsPanel && FStatsPanel->Window() && !FStatsPanel->Window()->isHidden() &&
      !FStatsPanel->Window()->isWindow())
    ShowDockArea();
  // Once the window is on screen, before the player starts to work.
  if (DailyBackupAtFirstShow) RunDailyBackup();
  if (CheckUpdatesAtFirstShow)
    QTimer::singleShot(0, this, [this] {
      if (formUpdates->CheckForUpdates(true)) close();
    });
}

void TformBrenmar::closeEvent(QCloseEvent* Event) {
  IGame& Game = GetGame();
  TFigList* Lists[] = {&Game.GetArmy(), &Game.GetInventory(), &Game.GetTrade()};
  for (TFigList* List : Lists) {
    // Closing goes ahead whatever happens; a list that cannot be saved is reported and the
    // others still get their chance.
    try {
      List->CheckSave();
    } catch (const std::exception& E) {
      ShowExceptionBox(MessageToQString(E.what()));
    }
  }
  // Every file is written while the window is still on screen, so a program started again at
  // once never meets a file this one is still writing: the windows of their own store their
  // settings as they hide, then the settings file is written.
  for (QWidget* Child : findChildren<QWidget*>())
    if (Child->isWindow() && Child->isVisible()) Child->hide();
  // The player's size, place and maximised state, for the next start.
  SaveWindowBounds(this, MainWindowSection);
  try {
    GetConfig()->Save();
  } catch (const std::exception& E) {
    ShowExceptionBox(MessageToQString(E.what()));
  }
  Event->accept();
}

/*
 * Shows the saved armies beside the open one, with its point target, missing figures and notes,
 * and carries out the commands on them. Commands change the game's army first; RefreshArmyList and
 * RefreshArmyStatus then bring the widgets in line with it, and a listener on the army runs the
 * second for changes made elsewhere. The widgets' own signals lead back into the army, so two
 * members tell the player's input from the pane's: FRefreshCount for the selection and the notes,
 * FEditingPoints for the point box.
 */
#include "ui/formArmyDef.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <filesystem>
#include <limits>

#include "core/FileUtils.h"
#include "core/TextHelpers.h"
#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "lists/ArmyStatus.h"
#include "lists/ArmyText.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListFile.h"
#include "lists/FigureListMapDef.h"
#include "ui/formEditNameDef.h"
#include "ui/formFigureListStatsDef.h"
#include "ui/platform/DrawGrid.h"
#include "ui/platform/ElidedLabel.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/ReportList.h"
#include "ui/platform/SlotGuard.h"
#include "ui/platform/StatusBar.h"
#include "ui/platform/TextConvert.h"

namespace {

constexpr int PointsColumnWidth = 45;
// Suggestions only: the point box is editable, and a picked preset and a typed number both reach
// PointsEdited as a change of the edit text.
const QStringList PointPresets = {
    QStringLiteral("100"), QStringLiteral("150"),  QStringLiteral("200"), QStringLiteral("300"),
    QStringLiteral("450"), QStringLiteral("1200"), QStringLiteral("2000")};

}  // namespace

// The saved armies, one row per snapshot of the game's army cache in the cache's order. Names
// and points are taken when the list is refilled; red (not legal) and italics (figures
// missing) are read from the snapshot each time a row is drawn, so that a repaint after the
// inventory changed shows the rebuilt snapshots.
class TArmyListModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The reset makes the view forget its current row and selection, so RefreshArmyList has to
  // select the open army's row again afterwards.
  void Refill() {
    beginResetModel();
    FRows.clear();
    IGame& Game = GetGame();
    const int Count = Game.GetArmyStatsCount();
    for (int I = 0; I < Count; ++I) {
      const IArmyQuickStatsPtr Stats = Game.GetArmyStats(I);
      FRows.push_back({ToQString(Stats->GetName()), QString::number(Stats->GetPoints())});
    }
    endResetModel();
  }
  // Row must lie within the rows of the last refill; nothing checks it here.
  QString Name(int Row) const { return FRows[static_cast<std::size_t>(Row)].Name; }

  int rowCount(const QModelIndex& Parent = {}) const override {
    // A valid parent is a row of the table, and rows have no children.
    return Parent.isValid() ? 0 : static_cast<int>(FRows.size());
  }
  int columnCount(const QModelIndex& Parent = {}) const override {
    return Parent.isValid() ? 0 : 2;
  }

  QVariant data(const QModelIndex& Index, int Role) const override {
    if (!Index.isValid() || Index.row() >= rowCount()) return {};
    const TRow& Row = FRows[static_cast<std::size_t>(Index.row())];
    switch (Role) {
      case Qt::DisplayRole:
        return Index.column() == 0 ? Row.Name : Row.Points;
      case Qt::TextAlignmentRole:
        return Index.column() == 1 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
      case Qt::ForegroundRole:
        if (const IArmyQuickStatsPtr Stats = Snapshot(Index.row()); Stats && !Stats->IsValid())
          return QColor(Qt::red);
        return {};
      case Qt::FontRole:
        if (const IArmyQuickStatsPtr Stats = Snapshot(Index.row()); Stats && Stats->HasMissing()) {
          QFont Italic;
          Italic.setItalic(true);
          return Italic;
        }
        return {};
      default:
        return {};
    }
  }

  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override {
    if (Orientation != Qt::Horizontal) return {};
    if (Role == Qt::DisplayRole)
      return Section == 0 ? QStringLiteral("Name") : QStringLiteral("Points");
    // The heading lines up with the right-aligned numbers that data gives this column.
    if (Role == Qt::TextAlignmentRole && Section == 1)
      return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
  }

 private:
  struct TRow {
    QString Name;
    QString Points;
  };
  // Only a cache that is already built is read: drawing must never start the long rebuild.
  static IArmyQuickStatsPtr Snapshot(int Row) {
    IGame& Game = GetGame();
    // The cache can hold fewer armies than there were at the last refill. A row past its end gets
    // null, and data then draws it without red or italics.
    return Row < Game.GetArmyStatsCount() ? Game.GetArmyStats(Row) : nullptr;
  }

  std::vector<TRow> FRows;
};

TformArmy::TformArmy(QWidget* Parent) : TListPane(QStringLiteral("formArmy"), QString(), Parent) {
  acNew = NewAction(QStringLiteral("acNew"), QStringLiteral("New"),
                    QStringLiteral("Create a new army"));
  acSave =
      NewAction(QStringLiteral("acSave"), QStringLiteral("Save"), QStringLiteral("Save this Army"));
  acSaveAs = NewAction(QStringLiteral("acSaveAs"), QStringLiteral("Save As"),
                       QStringLiteral("Copy this army to a new army"));
  acDelete = NewAction(QStringLiteral("acDelete"), QStringLiteral("Delete"),
                       QStringLiteral("Delete this army"));
  acLess = NewAction(QStringLiteral("acLess"), QStringLiteral("L&ess"),
                     QStringLiteral("Decrement figure count (-)"));
  acMore = NewAction(QStringLiteral("acMore"), QStringLiteral("M&ore"),
                     QStringLiteral("Increment figure count (+)"));
  acReport = NewAction(QStringLiteral("acReport"), QStringLiteral("Report"),
                       QStringLiteral("Generate Army Report"));
  acShowStats =
      NewAction(QStringLiteral("miShowStats"), QStringLiteral("Show Figure Statistics"), QString());
  acCopyAsText = NewAction(QStringLiteral("acCopyAsText"), QStringLiteral("Copy Army as Text"),
                           QStringLiteral("Copy this army as text for a forum or a friend"));
  acPasteArmy = NewAction(QStringLiteral("acPasteArmy"), QStringLiteral("Paste Army..."),
                          QStringLiteral("Make a new army from army text on the clipboard"));
  pmCopyAsText = new QMenu(this);
  pmCopyAsText->setObjectName(QStringLiteral("pmCopyAsText"));
  for (const auto& [Caption, Format] : {std::pair{"Plain Text", TArmyTextFormat::Plain},
                                        std::pair{"Markdown", TArmyTextFormat::Markdown},
                                        std::pair{"BBCode", TArmyTextFormat::BBCode}}) {
    QAction* Item = pmCopyAsText->addAction(QString::fromLatin1(Caption));
    // F is a copy of the format, because the lambda runs long after the loop variable is gone.
    connect(Item, &QAction::triggered, this, [this, F = Format] { CopyArmyAsText(F); });
  }
  acCopyAsText->setMenu(pmCopyAsText);
  // The action has a menu but can also be triggered itself; plain text is the format it then uses.
  connect(acCopyAsText, &QAction::triggered, this,
          [this] { CopyArmyAsText(TArmyTextFormat::Plain); });
  connect(acPasteArmy, &QAction::triggered, this, &TformArmy::PasteArmyRequested);
  connect(acNew, &QAction::triggered, this, Guarded(this, &TformArmy::NewArmy));
  connect(acSave, &QAction::triggered, this, Guarded(this, &TformArmy::SaveArmy));
  connect(acSaveAs, &QAction::triggered, this, Guarded(this, &TformArmy::SaveArmyAs));
  connect(acDelete, &QAction::triggered, this, Guarded(this, &TformArmy::DeleteArmy));
  // The lambda fixes the direction. Connected directly, Count would take the signal's checked flag
  // for More.
  connect(acLess, &QAction::triggered, this, [this] { Count(false); });
  connect(acMore, &QAction::triggered, this, [this] { Count(true); });
  connect(acReport, &QAction::triggered, this, &TListPane::ReportRequested);
  connect(acShowStats, &QAction::triggered, this, &TListPane::FigureStatsToggleRequested);

  pmArmy = new QMenu(this);
  pmArmy->setObjectName(QStringLiteral("pmArmy"));
  pmArmy->addActions({acLess, acMore});
  pmArmy->addSeparator();
  pmArmy->addActions({acSave, acNew});
  pmArmy->addSeparator();
  pmArmy->addActions({acCopyAsText, acPasteArmy});
  pmArmy->addSeparator();
  pmArmy->addAction(acShowStats);

  // The order matters: BuildLeftColumn makes pnArmyView, which BuildArmyDock fills, and the
  // refreshes below need the army list, the point box, the status bar and the list view from both.
  BuildLeftColumn();
  BuildArmyDock();

  TFigListArmy& Army = GetGame().GetArmy();
  RefreshArmyList();
  // The army list is replaced in place when another army is opened, so one listener on it
  // sees every change of content and every army loaded.
  FArmyLink = TListenerLink(Army.GetListeners(), [this](TObject*) { RefreshArmyStatus(); });
  // The listener reports only changes still to come, so the first display is filled by hand.
  RefreshArmyStatus();

  TformFigureListStats* Stats = FListView->GetListStatsPanel();
  Stats->ShowNotesPage();
  // From here on every change of the memo's text reaches NotesEdited, and only FRefreshCount tells
  // it that the pane, not the player, wrote the text.
  connect(Stats->meNotes, &QPlainTextEdit::textChanged, this, &TformArmy::NotesEdited);
}

TformArmy::~TformArmy() = default;

void TformArmy::BuildLeftColumn() {
  // The pane's header becomes the left column beside the list instead of a strip above it.
  layout()->removeWidget(pnHeader);
  // Leaving the layout does not change the widget's parent; BuildArmyDock moves it to its new
  // place.
  layout()->removeWidget(pnListViewDock);
  lblCaption->hide();
  // A widget can have only one layout, so the old one goes before Column is installed on pnHeader.
  // FHeaderLayout must not be used until it is pointed at Buttons further down.
  delete FHeaderLayout;
  // The height limits are lifted so that the header can fill the pane from top to bottom.
  pnHeader->setMinimumHeight(0);
  pnHeader->setMaximumHeight(QWIDGETSIZE_MAX);
  pnHeader->setFrameStyle(QFrame::NoFrame);
  pnHeader->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(pnHeader, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& At) { pmArmy->popup(pnHeader->mapToGlobal(At)); });
  Splitter1 = new QSplitter(Qt::Horizontal, this);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setChildrenCollapsible(false);
  Splitter1->addWidget(pnHeader);
  pnArmyView = new QWidget(this);
  pnArmyView->setObjectName(QStringLiteral("pnArmyView"));
  Splitter1->addWidget(pnArmyView);
  // Index 1 is the army view: it takes the extra width when the window grows, while the left
  // column keeps its own.
  Splitter1->setStretchFactor(1, 1);
  layout()->addWidget(Splitter1);

  auto* Column = new QVBoxLayout(pnHeader);
  Column->setContentsMargins(2, 2, 0, 2);
  splitterArmies = new QSplitter(Qt::Vertical, pnHeader);
  splitterArmies->setObjectName(QStringLiteral("splitterArmies"));
  splitterArmies->setChildrenCollapsible(false);
  Column->addWidget(splitterArmies);

  gbArmies = new QGroupBox(QStringLiteral("Available Armies"), splitterArmies);
  gbArmies->setObjectName(QStringLiteral("gbArmies"));
  auto* ArmiesLayout = new QVBoxLayout(gbArmies);
  ArmiesLayout->setContentsMargins(4, 4, 4, 4);
  ArmiesLayout->setSpacing(4);
  auto* Buttons = new QHBoxLayout();
  Buttons->setSpacing(2);
  ArmiesLayout->addLayout(Buttons);
  // AddHeaderButton is given no layout, so FHeaderLayout is pointed at this row for the buttons
  // that follow and cleared after the last one. BuildArmyDock borrows it in the same way for
  // btLess and btMore.
  FHeaderLayout = Buttons;
  const auto Glyph = [this](const char* Name, QAction* Action, QStyle::StandardPixmap Icon) {
    QToolButton* Button = AddHeaderButton(QString::fromLatin1(Name), Action, true, Icon);
    Button->setFixedSize(26, 26);
    return Button;
  };
  sbNew = Glyph("sbNew", acNew, QStyle::SP_FileIcon);
  sbSave = Glyph("sbSave", acSave, QStyle::SP_DialogSaveButton);
  sbSaveAs = Glyph("sbSaveAs", acSaveAs, QStyle::SP_FileDialogNewFolder);
  sbDelete = Glyph("sbDelete", acDelete, QStyle::SP_TrashIcon);
  sbReport = Glyph("sbReport", acReport, QStyle::SP_FileDialogDetailedView);
  sbCopyAsText = Glyph("sbCopyAsText", acCopyAsText, QStyle::SP_FileDialogContentsView);
  // A click on the main part triggers the action and so copies plain text; only the arrow opens
  // the menu of formats.
  sbCopyAsText->setPopupMode(QToolButton::MenuButtonPopup);
  // Glyph has just fixed the button at 26 by 26; the ten extra pixels make room for the menu
  // arrow.
  sbCopyAsText->setFixedSize(36, 26);
  sbPasteArmy = Glyph("sbPasteArmy", acPasteArmy, QStyle::SP_ArrowDown);
  Buttons->addStretch();
  FHeaderLayout = nullptr;

  auto* Documents = new QHBoxLayout();
  Documents->setSpacing(4);
  btScorecard = new QPushButton(QStringLiteral("Sc&orecard"), gbArmies);
  btScorecard->setObjectName(QStringLiteral("btScorecard"));
  btCribsheet = new QPushButton(QStringLiteral("&Cribsheet"), gbArmies);
  btCribsheet->setObjectName(QStringLiteral("btCribsheet"));
  connect(btScorecard, &QPushButton::clicked, this, &TformArmy::ScorecardRequested);
  connect(btCribsheet, &QPushButton::clicked, this, &TformArmy::CribsheetRequested);
  Documents->addWidget(btScorecard);
  Documents->addWidget(btCribsheet);
  ArmiesLayout->addLayout(Documents);

  lvArmy = new QTreeView(gbArmies);
  lvArmy->setObjectName(QStringLiteral("lvArmy"));
  // A view does not own the model set on it. As a child of lvArmy the model is deleted along with
  // it.
  FArmyModel = new TArmyListModel(lvArmy);
  lvArmy->setModel(FArmyModel);
  MakeReportList(lvArmy);
  lvArmy->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // "Points" is the last section; stretching it would override the fixed width that SizeNameColumn
  // gives it.
  lvArmy->header()->setStretchLastSection(false);
  lvArmy->header()->setSectionsMovable(false);
  // "Name" takes whatever width "Points" leaves, also after the splitter moves.
  lvArmy->viewport()->installEventFilter(this);
  // setModel creates the selection model, so this connection has to come after it. The signal also
  // fires for rows that code selects, which is why ArmySelected looks at FRefreshCount.
  connect(lvArmy->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          Guarded(this, &TformArmy::ArmySelected));
  ArmiesLayout->addWidget(lvArmy, 1);

  gbInventory = new QGroupBox(QStringLiteral("Missing Figs"), splitterArmies);
  gbInventory->setObjectName(QStringLiteral("gbInventory"));
  auto* MissingLayout = new QVBoxLayout(gbInventory);
  MissingLayout->setContentsMargins(4, 4, 4, 4);
  lblInventory = new QLabel(gbInventory);
  lblInventory->setObjectName(QStringLiteral("lblInventory"));
  lblInventory->setWordWrap(true);
  lblInventory->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lbInventory = new QListWidget(gbInventory);
  lbInventory->setObjectName(QStringLiteral("lbInventory"));
  lbInventory->setAccessibleName(gbInventory->title());
  QPalette Red = lbInventory->palette();
  Red.setColor(QPalette::Text, Qt::red);
  lbInventory->setPalette(Red);
  // The label and the list take turns in the same place; ShowMissing decides which of them is
  // seen.
  lbInventory->hide();
  MissingLayout->addWidget(lblInventory, 1);
  MissingLayout->addWidget(lbInventory, 1);
  // Figure titles are long and the column is narrow: lines wrap instead of being cut off.
  lbInventory->setWordWrap(true);
  lbInventory->setTextElideMode(Qt::ElideNone);
  lbInventory->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Items are laid out again on each resize, so wrapped lines follow the width of the column.
  lbInventory->setResizeMode(QListView::Adjust);
  // The group's caption changes colour and weight; its contents keep their own.
  QFont Plain = font();
  // Qt hands a parent's font down only where the child has not set that attribute itself. Setting
  // the weight here keeps the bold that ShowMissing gives the group out of the label and the list.
  Plain.setBold(false);
  lblInventory->setFont(Plain);
  lbInventory->setFont(Plain);
  QPalette Black = lblInventory->palette();
  // Despite the variable's name this is the pane's own text colour, set explicitly so that the
  // group's red does not reach the label.
  Black.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
  lblInventory->setPalette(Black);

  splitterArmies->addWidget(gbArmies);
  splitterArmies->addWidget(gbInventory);
  splitterArmies->setStretchFactor(0, 1);
  // The numbers act as proportions of the room there is: 400 to 115 gives the armies about 78
  // percent of the height, and 170 to 600 below gives the column about 22 percent of the width.
  splitterArmies->setSizes({400, 115});
  Splitter1->setSizes({170, 600});
}

void TformArmy::BuildArmyDock() {
  auto* Dock = new QVBoxLayout(pnArmyView);
  Dock->setContentsMargins(0, 0, 0, 0);
  Dock->setSpacing(0);

  pnLabel = new QWidget(pnArmyView);
  pnLabel->setObjectName(QStringLiteral("pnLabel"));
  pnLabel->setFixedHeight(35);
  auto* Label = new QHBoxLayout(pnLabel);
  Label->setContentsMargins(6, 2, 8, 2);
  Label->setSpacing(6);
  lblLoadedArmy = new QLabel(QStringLiteral("Army:"), pnLabel);
  lblLoadedArmy->setObjectName(QStringLiteral("lblLoadedArmy"));
  QFont Bold = lblLoadedArmy->font();
  Bold.setBold(true);
  lblLoadedArmy->setFont(Bold);
  // A long name is cut, so that the window keeps its width and the point box its place.
  lblArmyName = new TElidedLabel(pnLabel);
  lblArmyName->setObjectName(QStringLiteral("lblArmyName"));
  cbPoints = new QComboBox(pnLabel);
  cbPoints->setObjectName(QStringLiteral("cbPoints"));
  cbPoints->setEditable(true);
  // A number the player types is used but not added to the presets.
  cbPoints->setInsertPolicy(QComboBox::NoInsert);
  cbPoints->addItems(PointPresets);
  cbPoints->setToolTip(QStringLiteral("Use the dropdown or type in your own value"));
  // Its editor is what a screen reader lands on.
  cbPoints->setAccessibleName(QStringLiteral("Point target"));
  cbPoints->lineEdit()->setAccessibleName(cbPoints->accessibleName());
  cbPoints->setMinimumWidth(80);
  lblPoints = new QLabel(QStringLiteral("Pts"), pnLabel);
  lblPoints->setObjectName(QStringLiteral("lblPoints"));
  cbFilterInventory = new QCheckBox(QStringLiteral("F&ilter Inventory"), pnLabel);
  cbFilterInventory->setObjectName(QStringLiteral("cbFilterInventory"));
  Label->addWidget(lblLoadedArmy);
  Label->addWidget(lblArmyName, 1);
  Label->addSpacing(12);
  Label->addWidget(cbPoints);
  Label->addWidget(lblPoints);
  Label->addSpacing(12);
  Label->addWidget(cbFilterInventory);
  FHeaderLayout = Label;
  btLess = AddHeaderButton(QStringLiteral("btLess"), acLess, true, QStyle::SP_ArrowDown);
  btMore = AddHeaderButton(QStringLiteral("btMore"), acMore, true, QStyle::SP_ArrowUp);
  FHeaderLayout = nullptr;
  // Connected only after the presets are in: filling an empty combo box selects its first item,
  // and that "100" would otherwise go through PointsEdited and become the army's point limit.
  connect(cbPoints, &QComboBox::editTextChanged, this, &TformArmy::PointsEdited);
  // Also when the filter panel unchecks the box as it clears its filters: the remembered
  // Points filter goes back first.
  connect(cbFilterInventory, &QCheckBox::toggled, this, &TformArmy::FilterInventoryClicked);
  Dock->addWidget(pnLabel);

  pnListViewDock->setParent(pnArmyView);
  Dock->addWidget(pnListViewDock, 1);
  BuildListView(
      GetGame().GetArmy(), true, [this] { emit FigureStatsShowRequested(); }, QString(), pmArmy,
      "armylistview");
  FListView->GetGrid().setAccessibleName(QStringLiteral("Army"));

  sbArmy = new TStatusBar(pnArmyView);
  sbArmy->setObjectName(QStringLiteral("sbArmy"));
  // The four panels are those RefreshArmyStatus fills, with indexes 0 to 3; it also fits the first
  // three to their text.
  sbArmy->SetPanelCount(4, 50);
  Dock->addWidget(sbArmy);
}

// Rebuilds the rows from the army cache, selects the row named like the open army and shows that
// army's notes.
void TformArmy::RefreshArmyList() {
  // While the count is above zero, ArmySelected and NotesEdited ignore the signals that the new
  // selection and the new memo text raise below. Without it a refresh could open an army or write
  // notes.
  ++FRefreshCount;
  lvArmy->setUpdatesEnabled(false);
  // The guard also runs when a call below throws; otherwise the list would stay frozen and later
  // clicks and notes would be ignored.
  const auto Done = qScopeGuard([this] {
    lvArmy->setUpdatesEnabled(true);
    --FRefreshCount;
  });
  FArmyModel->Refill();
  SizeNameColumn();
  TFigListArmy& Army = GetGame().GetArmy();
  const QString Current = ToQString(Army.DisplayName());
  for (int Row = 0; Row < FArmyModel->rowCount(); ++Row) {
    // The match is by display name. If no row has it, the list is left without a selection after
    // the reset.
    if (FArmyModel->Name(Row) != Current) continue;
    const QModelIndex Index = FArmyModel->index(Row, 0);
    lvArmy->selectionModel()->setCurrentIndex(
        Index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvArmy->scrollTo(Index);
    break;
  }
  if (FListView) ShowNotes();
}

// Enough when only legality or missing figures have changed, since data reads those from the
// snapshot at each drawing. New names or points need RefreshArmyList.
void TformArmy::RepaintArmyList() { lvArmy->viewport()->update(); }

void TformArmy::SizeNameColumn() {
  lvArmy->setColumnWidth(1, PointsColumnWidth);
  // A viewport 170 wide leaves 170 - 45 = 125 for the name. At 60 wide the remaining 15 is raised
  // to 20, so that the column never vanishes.
  lvArmy->setColumnWidth(0, std::max(20, lvArmy->viewport()->width() - PointsColumnWidth));
}

bool TformArmy::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == lvArmy->viewport() && Event->type() == QEvent::Resize) SizeNameColumn();
  // The resize is only observed; the event still goes on to the base class and to the viewport as
  // usual.
  return TListPane::eventFilter(Watched, Event);
}

// Opens the army of the row that became current, whether the player chose it or DeleteCurrentArmy
// moved to the first row.
void TformArmy::ArmySelected() {
  if (FRefreshCount > 0) return;
  const int Row = lvArmy->currentIndex().row();
  IGame& Game = GetGame();
  // The row is -1 when nothing is current, and the cache may have become shorter since the rows
  // were filled.
  if (Row < 0 || Row >= Game.GetArmyStatsCount()) return;
  const IArmyQuickStatsPtr Stats = Game.GetArmyStats(Row);
  // The open army is recognised by its file. Moving to its own row must not open it again.
  if (Stats->GetFileName() == Game.GetArmy().GetFileName()) return;
  Game.OpenArmy(Stats->GetName());
  RefreshArmyList();
  RefreshArmyStatus();
}

// Brings the point box, name, status bar, missing figures and notes in line with the army. It runs
// for each change the army reports, so it must not feed its own updates back into the army.
void TformArmy::RefreshArmyStatus() {
  TFigListArmy& Army = GetGame().GetArmy();
  if (!FEditingPoints) {
    // Without the blocker the new text would come back through PointsEdited and set the army's
    // limit.
    const QSignalBlocker Block(cbPoints);
    cbPoints->setEditText(ToQString(PointTargetText(Army)));
  }
  // The target is taken from the box and not from the army, so that the status fits the text the
  // player sees, even a half-typed one.
  const TArmyStatus Status = ArmyStatusOf(Army, FromQString(cbPoints->currentText()));
  lblArmyName->SetText(ToQString(Army.DisplayName()));
  SetStatusPanel(0, ToQString(Status.LegalText), IsIllegalText(Status.LegalText), true);
  SetStatusPanel(1, ToQString(Status.FiguresText), false, true);
  SetStatusPanel(2, ToQString(Status.LeftText), IsOverTargetText(Status.LeftText), true);
  SetStatusPanel(3, ToQString(Status.Warnings), true, false);
  // The filter takes an int; a limit beyond it filters nothing more than its largest value.
  if (cbFilterInventory->isChecked()) emit PointsLimitChanged(ClampToInt(Status.PointsLeft + 1));
  ShowMissing(Status.Missing);

  // An army opened behind the pane's back (not through its list) brings its own notes; the
  // memo must not go on writing the previous army's notes into it. Undo and redo bring
  // other notes too.
  const std::string Memo =
      CrLfLineBreaks(FromQString(FListView->GetListStatsPanel()->meNotes->toPlainText()));
  // Another file name means another army, even if its notes read the same. The text comparison
  // catches new notes in the same army; it needs the CRLF form because ShowNotes turns CRLF into
  // LF for the memo. Equal notes are left alone, since setPlainText would throw away the memo's
  // cursor position and undo history.
  if (Army.GetFileName() != FNotesFileName || Memo != Army.GetNotes()) {
    ++FRefreshCount;
    const auto Done = qScopeGuard([this] { --FRefreshCount; });
    ShowNotes();
  }
}

// Callers raise FRefreshCount first. Otherwise the textChanged signal from setPlainText would pass
// through NotesEdited and write the notes back into the army.
void TformArmy::ShowNotes() {
  const TFigListArmy& Army = GetGame().GetArmy();
  QString Notes = ToQString(Army.GetNotes());
  Notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  FListView->GetListStatsPanel()->meNotes->setPlainText(Notes);
  // Remembers whose notes the memo holds, for the comparison in RefreshArmyStatus.
  FNotesFileName = Army.GetFileName();
}

void TformArmy::SetStatusPanel(int Index, const QString& Text, bool Red, bool FitText) {
  sbArmy->SetPanelText(Index, Text);
  sbArmy->SetPanelColor(Index, Red ? QColor(Qt::red) : QColor());
  // The 12 is room around the text: a text 60 wide gets a panel of 72. The warnings panel is not
  // fitted and keeps its width.
  if (FitText) sbArmy->SetPanelWidth(Index, sbArmy->TextWidth(Text) + 12);
}

// Afterwards just one of the two widgets is visible: the label when nothing is missing, the red
// list otherwise. The list is emptied in both cases, so no lines of an earlier army remain.
void TformArmy::ShowMissing(const std::vector<std::string>& Missing) {
  QFont Caption = gbInventory->font();
  Caption.setBold(true);
  gbInventory->setFont(Caption);
  QPalette Palette = gbInventory->palette();
  const QColor Colour = Missing.empty() ? QColor(Qt::black) : QColor(Qt::red);
  Palette.setColor(QPalette::WindowText, Colour);
  Palette.setColor(QPalette::Text, Colour);
  gbInventory->setPalette(Palette);
  if (Missing.empty()) {
    lbInventory->hide();
    lbInventory->clear();
    lblInventory->setText(QStringLiteral("You have everything you need to build this army"));
    lblInventory->show();
    return;
  }
  lblInventory->hide();
  lbInventory->clear();
  for (const std::string& Line : Missing) lbInventory->addItem(ToQString(Line));
  lbInventory->show();
}

// Runs at every change of the text, not only when the player is done: typing 1200 into an empty
// box passes "1", "12", "120" and "1200" through PointTargetOf in turn.
void TformArmy::PointsEdited() {
  const QString Text = cbPoints->currentText();
  GetGame().GetArmy().SetPointLimit(PointTargetOf(FromQString(Text)));
  // Tells RefreshArmyStatus to leave the box alone; rewriting it now would replace the player's
  // text and move the cursor while they type.
  FEditingPoints = true;
  const auto Done = qScopeGuard([this] { FEditingPoints = false; });
  RefreshArmyStatus();
}

void TformArmy::FilterInventoryClicked(bool Checked) {
  if (Checked) {
    // The largest int goes out first. RefreshArmyStatus then finds the box checked and follows
    // with the limit from the points left.
    emit PointsLimitChanged(std::numeric_limits<int>::max());
    RefreshArmyStatus();
  } else {
    // The box is already unchecked, so this refresh emits no limit, and the negative value below
    // is the last one receivers get.
    RefreshArmyStatus();
    emit PointsLimitChanged(-std::numeric_limits<int>::max());
  }
}

// Serves new names from NewArmy as well as armies whose file exists, as in RestoreArmy. The army
// is saved before the list is refilled and searched for its row.
void TformArmy::OpenArmyByName(const QString& Name) {
  IGame& Game = GetGame();
  Game.OpenArmy(FromQString(Name));
  Game.GetArmy().Save();
  RefreshArmyList();
  RefreshArmyStatus();
}

void TformArmy::NewArmy() {
  const QString Name = AskName(QStringLiteral("Enter new army name:"));
  // An empty answer leaves the open army as it is.
  if (!Name.isEmpty()) OpenArmyByName(Name);
}

void TformArmy::CopyArmyAsText(TArmyTextFormat Format) {
  TFigListArmy& Army = GetGame().GetArmy();
  // The text is made from the army in memory, so changes not yet saved are part of it.
  QGuiApplication::clipboard()->setText(ToQString(ArmyAsText(Army, Army.DisplayName(), Format)));
}

void TformArmy::MakeArmyFromText(const QString& Name, const TArmyTextImport& Import) {
  // The new army must be open before the text is applied, because ApplyArmyText works on the
  // game's current army and would otherwise change the previous one.
  OpenArmyByName(Name);
  ApplyArmyText(GetGame().GetArmy(), Import);
}

void TformArmy::SaveArmy() {
  GetGame().GetArmy().Save();
  // Rows keep the points they had at the last refill, so a save is followed by a new one.
  RefreshArmyList();
}

void TformArmy::SaveArmyAs() {
  const QString Name = AskName(QStringLiteral("Enter new army name:"));
  if (Name.isEmpty()) return;
  IGame& Game = GetGame();
  // Folder and file name are joined as they stand, with no separator put between them.
  Game.GetArmy().SaveAs(Game.GetArmyFolder() + MakeListFileName(FromQString(Name)));
  RefreshArmyList();
  // The open army may now go by another name, which the label above the list has to show.
  RefreshArmyStatus();
}

void TformArmy::DeleteArmy() {
  const TFigListArmy& Army = GetGame().GetArmy();
  if (!AskConfirmation(QStringLiteral("Delete the army '%1'?").arg(ToQString(Army.DisplayName()))))
    return;
  // A copy is needed: Army refers to an object that is reused, and after DeleteCurrentArmy it
  // holds another army.
  const std::string FileName = Army.GetFileName();
  // An army never saved has no file: its content is what an undo brings back.
  std::string Bytes;
  try {
    Bytes = ReadFileBytes(FileName);
  } catch (const EFileError&) {
    Bytes = Army.ToXMLText();
  }
  // The content has to be read before this call, while the file and the army still exist.
  DeleteCurrentArmy();
  // Carries the same two values that RestoreArmy takes to bring the army back. By now another army
  // is open.
  emit ArmyDeleted(FileName, Bytes);
}

// Deletes without asking and without emitting ArmyDeleted, so that DeleteArmyFile can use it too;
// the question and the signal belong to DeleteArmy.
void TformArmy::DeleteCurrentArmy() {
  IGame& Game = GetGame();
  Game.DeleteArmy();
  RefreshArmyList();
  // With the last army gone there is no row to select, so an army with a fixed name is opened in
  // its place.
  if (FArmyModel->rowCount() == 0) {
    OpenArmyByName(QStringLiteral("my army"));
    return;
  }
  // This runs outside RefreshArmyList's count, so a change of the current row reaches
  // ArmySelected, which opens the first army.
  lvArmy->selectionModel()->setCurrentIndex(
      FArmyModel->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TformArmy::RestoreArmy(const std::string& FileName, const std::string& Bytes) {
  // The file must be back before the army is opened by name. The name is the file name without
  // folder and extension: "north.abc" becomes "north".
  WriteFileAtomic(FileName, Bytes);
  OpenArmyByName(ToQString(std::filesystem::path(FileName).stem().string()));
}

void TformArmy::DeleteArmyFile(const std::string& FileName) {
  // Only the open army can be deleted, so an army that is not open is opened first.
  if (GetGame().GetArmy().GetFileName() != FileName)
    OpenArmyByName(ToQString(std::filesystem::path(FileName).stem().string()));
  DeleteCurrentArmy();
}

void TformArmy::Count(bool More) {
  FListView->StepSelectedCount(More ? TCountStep::More : TCountStep::Less);
}

void TformArmy::NotesEdited() {
  // Text that the pane itself puts into the memo is not an edit by the player.
  if (FRefreshCount > 0) return;
  GetGame().GetArmy().SetNotes(FromQString(FListView->GetListStatsPanel()->meNotes->toPlainText()));
}

void TformArmy::UpdateActions() {
  // Less and More act on the selected figure, so both are off when there is none.
  const bool Selected = FListView && FListView->GetSelectedFigure() != nullptr;
  acLess->setEnabled(Selected);
  acMore->setEnabled(Selected);
  // Save is offered only while the army has changes.
  acSave->setEnabled(GetGame().GetArmy().IsModified());
  // The report and document buttons work once something answers them.
  acReport->setEnabled(isSignalConnected(QMetaMethod::fromSignal(&TListPane::ReportRequested)));
  // These two buttons have no action behind them, so they are enabled and disabled directly.
  btScorecard->setEnabled(
      isSignalConnected(QMetaMethod::fromSignal(&TformArmy::ScorecardRequested)));
  btCribsheet->setEnabled(
      isSignalConnected(QMetaMethod::fromSignal(&TformArmy::CribsheetRequested)));
}

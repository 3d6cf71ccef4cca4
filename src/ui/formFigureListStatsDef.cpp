/*
 * Offers an army search with its results on one tab and a notes page on a second tab that stays
 * hidden until ShowNotesPage. Go turns the attached map and the four inputs into a search and
 * keeps both that search and its result; the two lists, the status text and the truncation notice
 * are then filled from them. The lists carry only text: a row in the armies list is an index into
 * the kept result, and an entry's Row is an index into the figures of the kept search. Search and
 * result therefore belong together and have to be replaced together. Copying adds the selected
 * army's figures to the game's army.
 */
#include "ui/formFigureListStatsDef.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <limits>

#include "core/UpdateBracket.h"
#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListMapDef.h"
#include "ui/platform/StatusBar.h"
#include "ui/platform/TextConvert.h"

namespace {

// A check box whose caption wraps: the panel is narrower than the option texts. Clicking the
// caption toggles the box, as clicking a check box's own text does.
class TCheckCaption : public QLabel {
 public:
  TCheckCaption(QCheckBox* Box, const QString& Text, QWidget* Parent)
      : QLabel(Text, Parent), FBox(Box) {
    setWordWrap(true);
    setBuddy(Box);
    // The box is created without text, so its name for screen readers has to come from here.
    Box->setAccessibleName(Text);
    Box->setToolTip(Text);
  }

 protected:
  // The box is toggled with click() because that emits clicked as well as toggled, which
  // setChecked would not.
  void mouseReleaseEvent(QMouseEvent* Event) override {
    QLabel::mouseReleaseEvent(Event);
    if (FBox->isEnabled()) FBox->click();
  }

 private:
  // Not owned: box and caption are both children of the page, which destroys them.
  QCheckBox* FBox;
};

// Top alignment keeps the box beside the first line of a wrapped caption, and the caption's
// stretch gives it the remaining width to wrap in. The row has no parent yet; the layout it is
// added to takes it over.
QHBoxLayout* CheckRow(QCheckBox* Box, const QString& Text, QWidget* Parent) {
  auto* Row = new QHBoxLayout();
  Row->setSpacing(4);
  Row->addWidget(Box, 0, Qt::AlignTop);
  Row->addWidget(new TCheckCaption(Box, Text, Parent), 1);
  return Row;
}

// The marks with which the army pane asks the inventory pane to remember and to put back its
// Points filter; they are no limits.
constexpr int RememberPointsFilter = std::numeric_limits<int>::max();
// This is -2147483647, one above the lowest int, so the lowest int still counts as an ordinary
// limit. Both marks equal RememberPoints and RestorePoints of the filter panel and have to stay in
// step with them.
constexpr int RestorePointsFilter = -std::numeric_limits<int>::max();
}  // namespace

TformFigureListStats::TformFigureListStats(QWidget* Parent)
    : QWidget(Parent),
      pcMain(new QTabWidget(this)),
      tsRandomizer(new QWidget()),
      tsNotes(new QWidget()),
      meNotes(new QPlainTextEdit(tsNotes)) {
  setObjectName(QStringLiteral("formFigureListStats"));
  pcMain->setObjectName(QStringLiteral("pcMain"));
  tsRandomizer->setObjectName(QStringLiteral("tsRandomizer"));
  tsNotes->setObjectName(QStringLiteral("tsNotes"));
  meNotes->setObjectName(QStringLiteral("meNotes"));
  meNotes->setAccessibleName(QStringLiteral("Notes"));
  resize(340, 300);
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->addWidget(pcMain);

  BuildRandomizerPage();
  pcMain->addTab(tsRandomizer, QStringLiteral("Randomizer"));
  auto* NotesLayout = new QVBoxLayout(tsNotes);
  NotesLayout->setContentsMargins(0, 0, 0, 0);
  NotesLayout->addWidget(meNotes);
  pcMain->addTab(tsNotes, QStringLiteral("Notes"));
  // Only the army pane has notes to edit; it shows the page in its own view.
  pcMain->setTabVisible(pcMain->indexOf(tsNotes), false);
}

// The signals are connected last, so setting the start values and building the lists runs no
// handler. Lists, copy button and truncation notice start hidden; ShowResults decides when they
// appear.
void TformFigureListStats::BuildRandomizerPage() {
  seFigs = new QSpinBox(tsRandomizer);
  seFigs->setObjectName(QStringLiteral("seFigs"));
  seFigs->setRange(1, ArmyMaxFigures);
  seFigs->setValue(1);
  sePoints = new QSpinBox(tsRandomizer);
  sePoints->setObjectName(QStringLiteral("sePoints"));
  sePoints->setRange(0, 5000);
  sePoints->setValue(100);
  cbBestFit = new QCheckBox(tsRandomizer);
  cbBestFit->setObjectName(QStringLiteral("cbBestFit"));
  cbBestFit->setChecked(true);
  cbFigs = new QCheckBox(tsRandomizer);
  cbFigs->setObjectName(QStringLiteral("cbFigs"));
  cbFigs->setChecked(true);
  btGo = new QPushButton(QStringLiteral("Go"), tsRandomizer);
  btGo->setObjectName(QStringLiteral("btGo"));
  lbPartial = new QLabel(QStringLiteral("The army list is truncated at 5000"), tsRandomizer);
  lbPartial->setObjectName(QStringLiteral("lbPartial"));
  QFont Italic = lbPartial->font();
  Italic.setItalic(true);
  lbPartial->setFont(Italic);
  QPalette Grey = lbPartial->palette();
  Grey.setColor(QPalette::WindowText, Qt::gray);
  lbPartial->setPalette(Grey);
  lbPartial->hide();
  bbCopy = new QPushButton(QStringLiteral("Copy to Army"), tsRandomizer);
  bbCopy->setObjectName(QStringLiteral("bbCopy"));
  bbCopy->hide();
  spArmies = new QSplitter(Qt::Horizontal, tsRandomizer);
  spArmies->setObjectName(QStringLiteral("spArmies"));
  spArmies->setChildrenCollapsible(false);
  lbArmies = new QListWidget(spArmies);
  lbArmies->setObjectName(QStringLiteral("lbArmies"));
  lbCurrent = new QListWidget(spArmies);
  lbCurrent->setObjectName(QStringLiteral("lbCurrent"));
  lbArmies->setAccessibleName(QStringLiteral("Armies"));
  lbCurrent->setAccessibleName(QStringLiteral("Figures of the army"));
  // The widest caption ("20 figs at 5000 pts") stays readable beside a scroll bar.
  lbArmies->setMinimumWidth(
      lbArmies->fontMetrics().horizontalAdvance(QStringLiteral("20 figs at 5000 pts")) +
      lbArmies->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
  spArmies->addWidget(lbArmies);
  spArmies->addWidget(lbCurrent);
  // Index 1 is lbCurrent: extra width goes to the figures, as the army captions already fit their
  // minimum width.
  spArmies->setStretchFactor(1, 1);
  spArmies->setSizes({110, 220});
  lbArmies->hide();
  lbCurrent->hide();
  sbMain = new TStatusBar(tsRandomizer);
  sbMain->setObjectName(QStringLiteral("sbMain"));
  sbMain->SetPanelCount(1, 100);

  auto* Options = new QGridLayout();
  Options->setContentsMargins(0, 0, 0, 0);
  Options->setHorizontalSpacing(6);
  auto* FigsLabel = new QLabel(QStringLiteral("Max Figures"), tsRandomizer);
  FigsLabel->setBuddy(seFigs);
  auto* PointsLabel = new QLabel(QStringLiteral("Max Points"), tsRandomizer);
  PointsLabel->setBuddy(sePoints);
  Options->addWidget(FigsLabel, 0, 0);
  Options->addWidget(seFigs, 0, 1);
  Options->addWidget(PointsLabel, 1, 0);
  Options->addWidget(sePoints, 1, 1);
  Options->addWidget(btGo, 0, 3, 2, 1, Qt::AlignVCenter);
  // Column 2 is empty and takes all spare width, which pushes Go to the right edge.
  Options->setColumnStretch(2, 1);
  btGo->setMinimumHeight(40);

  auto* Page = new QVBoxLayout(tsRandomizer);
  Page->setContentsMargins(6, 6, 6, 0);
  Page->setSpacing(4);
  Page->addLayout(Options);
  Page->addLayout(CheckRow(cbBestFit,
                           QStringLiteral("List only armies that come closest to the point goal"),
                           tsRandomizer));
  Page->addLayout(
      CheckRow(cbFigs, QStringLiteral("List only armies that have exactly the # of figs specified"),
               tsRandomizer));
  Page->addWidget(lbPartial);
  Page->addWidget(spArmies, 1);
  Page->addWidget(bbCopy, 0, Qt::AlignRight);
  Page->addStretch(0);
  Page->addWidget(sbMain);

  connect(btGo, &QPushButton::clicked, this, &TformFigureListStats::btGoClick);
  connect(lbArmies, &QListWidget::currentRowChanged, this, &TformFigureListStats::lbArmiesClick);
  // Two signals lead to lbCurrentClick: itemClicked also covers a click on the row that is already
  // current, currentRowChanged covers the keyboard. A click on another row fires both, so
  // OnShowFigure can be called twice for one figure.
  connect(lbCurrent, &QListWidget::itemClicked, this, &TformFigureListStats::lbCurrentClick);
  connect(lbCurrent, &QListWidget::currentRowChanged, this, &TformFigureListStats::lbCurrentClick);
  connect(bbCopy, &QPushButton::clicked, this, &TformFigureListStats::bbCopyClick);
}

// Only the address is kept, so the map has to outlive every press of Go.
void TformFigureListStats::AttachMap(TFigureListMap& TheMap) { FMap = &TheMap; }

// The incoming limit means "fewer than", while Max Points is inclusive, hence the minus one: 101
// shows 100. Results outside the box's range are clamped, so 0 shows 0 and 6000 shows 5000. The
// lowest int is passed on unchanged because subtracting from it would overflow.
void TformFigureListStats::ApplyPointsLimit(int Value) {
  // Without this return the remember mark would be clamped to 5000 and the restore mark to 0,
  // overwriting the user's value.
  if (Value == RememberPointsFilter || Value == RestorePointsFilter) return;
  // The spin box keeps the value inside its range, so a negative budget shows its lowest value.
  sePoints->setValue(Value == std::numeric_limits<int>::min() ? Value : Value - 1);
}

void TformFigureListStats::ShowNotesPage() {
  const int Page = pcMain->indexOf(tsNotes);
  pcMain->setTabVisible(Page, true);
  pcMain->setCurrentIndex(Page);
}

void TformFigureListStats::btGoClick() {
  // Both are emptied first, so that without a map the panel shows no armies rather than those of
  // the previous search.
  FLastSearch = {};
  FLastResult = {};
  if (FMap) {
    FLastSearch = ArmySearchFromMap(*FMap, seFigs->value(), sePoints->value(), cbFigs->isChecked(),
                                    cbBestFit->isChecked());
    FLastResult = SearchArmiesWithProgress(FLastSearch.Input);
  }
  ShowResults();
}

void TformFigureListStats::ShowResults() {
  {
    // Clearing moves the current row, which would run lbArmiesClick in the middle of the refill.
    // The inner scope ends the block early because the signal of setCurrentRow below has to get
    // through.
    const QSignalBlocker Block(lbArmies);
    lbArmies->clear();
    for (const TArmy& Army : FLastResult.Armies) lbArmies->addItem(ToQString(ArmyCaption(Army)));
  }
  const bool Any = !FLastResult.Armies.empty();
  lbArmies->setVisible(Any);
  lbCurrent->setVisible(Any);
  bbCopy->setVisible(Any);
  // Needed for an empty result: no army row is selected then, so lbArmiesClick does not run to
  // clear the old figures.
  lbCurrent->clear();
  // The row changes from none to 0, and that signal makes lbArmiesClick list the first army's
  // figures.
  if (Any) lbArmies->setCurrentRow(0);
  sbMain->SetPanelText(0, ToQString(ArmySearchStatus(FLastResult)));
  lbPartial->setVisible(FLastResult.Truncated);
}

// Relies on lbArmies holding one unsorted item per army, in result order. Returns null when no row
// is current; the pointer is valid only until the next Go replaces the result.
const TArmy* TformFigureListStats::SelectedArmy() const {
  const int Row = lbArmies->currentRow();
  if (Row < 0 || Row >= static_cast<int>(FLastResult.Armies.size())) return nullptr;
  return &FLastResult.Armies[static_cast<std::size_t>(Row)];
}

// lbCurrentClick reads a row number as an entry index, so ArmyEntryLines has to give one line per
// entry in the same order. The block keeps that handler from running while the rows are exchanged.
void TformFigureListStats::lbArmiesClick() {
  const QSignalBlocker Block(lbCurrent);
  lbCurrent->clear();
  if (const TArmy* Army = SelectedArmy())
    for (const std::string& Line : ArmyEntryLines(*Army, FLastSearch.Figures))
      lbCurrent->addItem(ToQString(Line));
}

// Resolves a row in two steps: with row 2 current and Entries[2].Row equal to 7, Figures[7] is
// shown. EntryCount bounds the entries in use. Nothing happens without a current row, after
// clearing for instance, or while OnShowFigure is unset.
void TformFigureListStats::lbCurrentClick() {
  const TArmy* Army = SelectedArmy();
  const int Entry = lbCurrent->currentRow();
  if (!Army || Entry < 0 || Entry >= Army->EntryCount || !OnShowFigure) return;
  const int Row = Army->Entries[static_cast<std::size_t>(Entry)].Row;
  if (Row >= 0 && Row < static_cast<int>(FLastSearch.Figures.size()))
    OnShowFigure(FLastSearch.Figures[static_cast<std::size_t>(Row)]);
}

void TformFigureListStats::bbCopyClick() {
  const TArmy* Army = SelectedArmy();
  if (!Army) return;
  // Copied before the first addition: every addition notifies, and a listener may run Go.
  const TArmy Copy = *Army;
  // Copy's Row values index this vector, so both have to come from the same search.
  const std::vector<IFigurePtr> Figures = FLastSearch.Figures;
  TFigListArmy& Target = GetGame().GetArmy();
  // One step of the army's history, whatever the number of figures.
  TUpdateBracket Bracket(Target, std::string("Copy to Army"));
  // Entries with Row 4, Count 2 and Row 9, Count 1 lead to three AddFigure calls. The target is
  // not emptied first, so the figures join those already in the army.
  for (int Entry = 0; Entry < Copy.EntryCount; ++Entry) {
    const TArmyEntry& Fig = Copy.Entries[static_cast<std::size_t>(Entry)];
    // An entry without a matching figure is passed over, and the rest are still copied.
    if (Fig.Row < 0 || Fig.Row >= static_cast<int>(Figures.size())) continue;
    for (int C = 0; C < Fig.Count; ++C)
      Target.AddFigure(*Figures[static_cast<std::size_t>(Fig.Row)]);
  }
}

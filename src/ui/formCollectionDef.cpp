/*
 * Shows how complete the inventory is in a tree, a stacked bar chart and a total line, which
 * Refresh rebuilds from one newly computed result. Table and chart both read FCompletion, so rows
 * and bars stay in step. While the window is shown it listens to the inventory and refreshes on
 * each notice; hiding it ends that. A click on a bar or a set row, or on the button, ends in
 * MissingFiguresWanted with the set's index, which the tree rows carry as item data.
 */
#include "ui/formCollectionDef.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "lists/SetCompletion.h"
#include "ui/platform/TextConvert.h"
#include "ui/platform/WindowBounds.h"

namespace {

constexpr char Section[] = "formCollection";
// The order matters: the loops that align and size the number columns run from colOwned up to
// colCount, and the header labels in the constructor follow the same sequence.
enum TColumn { colSet, colOwned, colFigures, colPercent, colCopies, colPoints, colCount };
// Holds the set's index in column colSet, on set rows and rarity rows alike.
constexpr int SetRole = Qt::UserRole;

// One decimal, never rounded up to a full set: 99.96 % is not complete.
double ShownPercent(const TCompletionCounts& Counts) {
  // Full is decided on the whole counts, free of floating point error. A set of 0 figures does not
  // pass as full here.
  if (Counts.Figures > 0 && Counts.Owned == Counts.Figures) return 100.0;
  // Cuts to tenths instead of rounding: 99.96 becomes 999.6, then 999, and shows as 99.9.
  return std::floor(Counts.Percent() * 10.0) / 10.0;
}

// ShownPercent has already cut the value to tenths, so formatting it with one decimal cannot round
// it up again.
QString PercentText(const TCompletionCounts& Counts) {
  return QString::number(ShownPercent(Counts), 'f', 1) + QStringLiteral(" %");
}

void FillRow(QTreeWidgetItem* Item, const QString& Caption, const TCompletionCounts& C) {
  Item->setText(colSet, Caption);
  Item->setText(colOwned, QString::number(C.Owned));
  Item->setText(colFigures, QString::number(C.Figures));
  Item->setText(colPercent, PercentText(C));
  Item->setText(colCopies, QString::number(C.Copies));
  Item->setText(colPoints, QString::number(C.Points));
  // Starts after colSet, so captions stay left-aligned and only the numbers go right.
  for (int Column = colOwned; Column < colCount; ++Column)
    Item->setTextAlignment(Column, Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

// Builds the widgets without any figures; showEvent brings the first ones. FCompletion gets an
// empty object at once, because Refresh assigns through the pointer and Completion() dereferences
// it.
TformCollection::TformCollection(QWidget* Parent)
    : QDialog(Parent),
      pnCompletion(new QChartView(this)),
      tvSets(new QTreeWidget(this)),
      lblTotal(new QLabel(this)),
      btShowMissing(new QPushButton(QStringLiteral("Show &Missing Figures"), this)),
      FCompletion(std::make_unique<TCollectionCompletion>()) {
  setObjectName(QStringLiteral("formCollection"));
  setWindowTitle(QStringLiteral("Collection"));
  pnCompletion->setObjectName(QStringLiteral("pnCompletion"));
  pnCompletion->setAccessibleName(QStringLiteral("Completion per set"));
  pnCompletion->setRenderHint(QPainter::Antialiasing);
  pnCompletion->setMinimumHeight(180);
  tvSets->setObjectName(QStringLiteral("tvSets"));
  tvSets->setAccessibleName(QStringLiteral("Sets"));
  tvSets->setColumnCount(colCount);
  tvSets->setHeaderLabels({QStringLiteral("Set"), QStringLiteral("Owned"),
                           QStringLiteral("Figures"), QStringLiteral("Complete"),
                           QStringLiteral("Copies"), QStringLiteral("Points")});
  tvSets->setRootIsDecorated(true);
  tvSets->setUniformRowHeights(true);
  // With the last section not stretched, the spare width goes to the set names instead.
  tvSets->header()->setStretchLastSection(false);
  tvSets->header()->setSectionResizeMode(colSet, QHeaderView::Stretch);
  lblTotal->setObjectName(QStringLiteral("lblTotal"));
  btShowMissing->setObjectName(QStringLiteral("btShowMissing"));
  btShowMissing->setToolTip(
      QStringLiteral("Show the figures of the chosen set that the inventory lacks in the master "
                     "list (Clear All Filters shows every figure again)"));
  btShowMissing->setEnabled(false);

  auto* Split = new QSplitter(Qt::Vertical, this);
  Split->addWidget(pnCompletion);
  Split->addWidget(tvSets);
  Split->setStretchFactor(0, 3);
  Split->setStretchFactor(1, 1);
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // ActionRole neither accepts nor rejects the dialog, so the window stays open after a click.
  Buttons->addButton(btShowMissing, QDialogButtonBox::ActionRole);
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(Split, 1);
  Layout->addWidget(lblTotal);
  Layout->addWidget(Buttons);
  resize(720, 680);

  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The item is null when no row is current; SetOfItem then gives -1 and the button goes off.
  connect(tvSets, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* Item) { btShowMissing->setEnabled(SetOfItem(Item) >= 0); });
  connect(tvSets, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* Item) {
    // Only set rows answer a click directly. A rarity row just becomes current, and the button
    // then asks for the set it belongs to.
    if (!Item->parent() && SetOfItem(Item) >= 0) emit MissingFiguresWanted(SetOfItem(Item));
  });
  connect(btShowMissing, &QPushButton::clicked, this, [this] {
    const int Set = SetOfItem(tvSets->currentItem());
    if (Set >= 0) emit MissingFiguresWanted(Set);
  });
}

// Once this body has run, the overridden hideEvent can no longer be reached, so a window destroyed
// while shown must drop its listener here: the callback holds this.
TformCollection::~TformCollection() {
  if (FFollowing) GetGame().GetInventory().GetListeners()->RemoveListener(FListenerID);
}

void TformCollection::showEvent(QShowEvent* Event) {
  RestoreWindowBounds(this, Section);
  // Qt also sends show events when a minimised window comes back, so the flag keeps the listener
  // from being added twice.
  if (!FFollowing) {
    GetGame().GetInventory().GetListeners()->AddListener(FListenerID,
                                                         [this](TObject*) { Refresh(); });
    FFollowing = true;
  }
  // Changes made while the window was hidden were not followed, so the figures are computed again
  // at each show.
  Refresh();
  QDialog::showEvent(Event);
}

void TformCollection::hideEvent(QHideEvent* Event) {
  SaveWindowBounds(this, Section);
  if (FFollowing) GetGame().GetInventory().GetListeners()->RemoveListener(FListenerID);
  // Cleared together with the removal, so that the destructor does not remove the listener again
  // and the next show adds it.
  FFollowing = false;
  QDialog::hideEvent(Event);
}

void TformCollection::Refresh() {
  // The new result is assigned into the existing object, so a reference taken from Completion()
  // stays valid and sees the new figures.
  IGame& Game = GetGame();
  *FCompletion = ComputeCompletion(Game, Game.GetInventory());
  FillTable();
  FillChart();
  const TCompletionCounts& Total = FCompletion->Total;
  // Each arg() fills the lowest marker left, so the calls must keep the order of %1 to %5. The
  // percent sign from PercentText is followed by a bracket, not a digit, and is not taken for a
  // marker.
  QString Text = QStringLiteral("Total: %1 of %2 figures (%3), %4 copies, %5 points")
                     .arg(Total.Owned)
                     .arg(Total.Figures)
                     .arg(PercentText(Total))
                     .arg(Total.Copies)
                     .arg(Total.Points);
  if (FCompletion->FiguresWithoutSet > 0)
    Text += QStringLiteral("; %1 figures belong to no set").arg(FCompletion->FiguresWithoutSet);
  lblTotal->setText(Text);
}

void TformCollection::FillTable() {
  // Read before clear(), which deletes the items.
  const int Current = SetOfItem(tvSets->currentItem());
  tvSets->clear();
  for (const TSetCompletion& Set : FCompletion->Sets) {
    auto* Item = new QTreeWidgetItem(tvSets);
    FillRow(Item, ToQString(Set.Name), Set.Counts);
    Item->setData(colSet, SetRole, Set.Expansion);
    for (const TRarityCompletion& Rarity : Set.ByRarity) {
      auto* Child = new QTreeWidgetItem(Item);
      FillRow(Child, QStringLiteral("Rarity %1").arg(Rarity.Rarity), Rarity.Counts);
      // A rarity row carries its set's index, so SetOfItem needs no look at the parent.
      Child->setData(colSet, SetRole, Set.Expansion);
    }
    // The set row becomes current again, even if one of its rarity rows was current before.
    if (Set.Expansion == Current) tvSets->setCurrentItem(Item);
  }
  for (int Column = colOwned; Column < colCount; ++Column) tvSets->resizeColumnToContents(Column);
}

void TformCollection::FillChart() {
  auto* Owned = new QBarSet(QStringLiteral("Owned"));
  auto* Missing = new QBarSet(QStringLiteral("Missing"));
  // A light green that black label text reads on, as it does on the grey of the rest.
  Owned->setColor(QColor(0x66, 0xBB, 0x6A));
  Owned->setBorderColor(QColor(0x38, 0x8E, 0x3C));
  Owned->setLabelColor(Qt::black);
  // The percentage is written once, at the owned bar's base.
  Missing->setLabelColor(Qt::transparent);
  Missing->setColor(QColor(0xE0, 0xE0, 0xE0));
  Missing->setBorderColor(QColor(0xBD, 0xBD, 0xBD));
  QStringList Categories;
  // A horizontal chart puts its first category at the bottom; the first set goes on top.
  const auto& Sets = FCompletion->Sets;
  // Sets A, B, C are appended as C, B, A, which puts A on top.
  for (auto It = Sets.rbegin(); It != Sets.rend(); ++It) {
    const double Percent = ShownPercent(It->Counts);
    *Owned << Percent;
    *Missing << 100.0 - Percent;
    // The axis would cut a long label to "..."; the counts stand in the table below.
    Categories << ToQString(It->Name);
  }
  auto* Series = new QHorizontalStackedBarSeries;
  Series->append(Owned);
  Series->append(Missing);
  Series->setBarWidth(0.7);
  Series->setLabelsVisible(true);
  Series->setLabelsPosition(QAbstractBarSeries::LabelsInsideBase);
  Series->setLabelsFormat(QStringLiteral("@value %"));
  Series->setLabelsPrecision(4);
  // Count also sets the chart's minimum height below: 5 sets give 100 + 160 = 260, 2 sets are
  // raised from 164 to 180, and 14 are held at 520.
  const int Count = static_cast<int>(Sets.size());
  connect(Series, &QHorizontalStackedBarSeries::clicked, this, [this, Count](int Index) {
    // Undoes the reversed order: with 5 sets, bar 0 is row 4 and bar 4 is row 0.
    const int Row = Count - 1 - Index;
    if (Row >= 0 && Row < Count) emit MissingFiguresWanted(FCompletion->Sets[Row].Expansion);
  });

  auto* Chart = new QChart;
  // The chart takes ownership of the series, and of the axes added below. An axis has to be in the
  // chart before the series is attached to it.
  Chart->addSeries(Series);
  auto* Names = new QBarCategoryAxis;
  Names->append(Categories);
  Chart->addAxis(Names, Qt::AlignLeft);
  Series->attachAxis(Names);
  auto* Values = new QValueAxis;
  Values->setRange(0, 100);
  // Six ticks over 0 to 100 put a mark at every 20 %.
  Values->setTickCount(6);
  Values->setLabelFormat(QStringLiteral("%d %%"));
  Chart->addAxis(Values, Qt::AlignBottom);
  Series->attachAxis(Values);
  Chart->legend()->setAlignment(Qt::AlignBottom);
  Chart->setTitle(QStringLiteral("Completion per set (click a set to see what it lacks)"));
  Chart->setBackgroundRoundness(0);
  // Every set gets a bar tall enough for its name.
  pnCompletion->setMinimumHeight(std::clamp(100 + 32 * Count, 180, 520));
  // setChart hands the previous chart back to the caller's ownership, so it is fetched first and
  // deleted once the view no longer uses it.
  QChart* Old = pnCompletion->chart();
  pnCompletion->setChart(Chart);
  delete Old;
}

// Index 0 is a valid set, so "none" is -1 and callers test for >= 0.
int TformCollection::SetOfItem(const QTreeWidgetItem* Item) const {
  const QVariant Set = Item ? Item->data(colSet, SetRole) : QVariant();
  return Set.isValid() ? Set.toInt() : -1;
}

/*
 * Edits the row highlighting and the update check directly in the shared settings, which also
 * colour the preview list. ExecutePreferences saves the settings before the dialog runs, so that a
 * Cancel can reload them. Choosing faction or rank refills the list, and moving through the list
 * loads that entry's colours into the two buttons. A colour picked in a button goes the other way,
 * into the settings and then onto the repainted list. FLoading keeps the loading direction from
 * setting off the storing one.
 */
#include "ui/formPreferencesDef.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/config.h"
#include "game/GlobalSingletons.h"
#include "ui/platform/ColorButton.h"
#include "ui/platform/ColorConvert.h"
#include "ui/platform/TextConvert.h"
#include "ui/platform/WindowBounds.h"

namespace {

constexpr char Section[] = "preferences";

// Each entry in its own colours, as the lists will show it.
class TEntryPainter : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The row number serves as the entry number in the settings, so the list must hold its entries
  // in the game's index order. Selection is drawn as a frame and not as a fill, which would hide
  // the background colour being chosen.
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
             const QModelIndex& Index) const override {
    const auto Config = GetConfig();
    Painter->save();
    Painter->fillRect(Option.rect, ToQColor(Config->GetBackground(Index.row(), -1)));
    Painter->setPen(ToQColor(Config->GetForeground(Index.row(), -1)));
    Painter->drawText(Option.rect.adjusted(2, 0, -2, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      Index.data(Qt::DisplayRole).toString());
    if (Option.state & QStyle::State_Selected) {
      Painter->setPen(Option.palette.color(QPalette::Highlight));
      // drawRect with a thin pen reaches one pixel beyond the rectangle's width and height, so
      // both shrink by 1 to keep the frame inside the row.
      Painter->drawRect(Option.rect.adjusted(0, 0, -1, -1));
    }
    Painter->restore();
  }
};

}  // namespace

// Members are initialised in the header's order, and several take an earlier one as parent:
// rbFaction needs rgHighlightRowsBy, which needs tsRowHighlighting. Reordering the declarations
// could pass on a pointer not yet set.
TformPreferences::TformPreferences(QWidget* Parent)
    : QDialog(Parent),
      PageControl1(new QTabWidget(this)),
      tsRowHighlighting(new QWidget()),
      tsUpdates(new QWidget()),
      rgHighlightRowsBy(new QGroupBox(QStringLiteral("Highlight rows by"), tsRowHighlighting)),
      rbFaction(new QRadioButton(QStringLiteral("Faction"), rgHighlightRowsBy)),
      rbRank(new QRadioButton(QStringLiteral("Rank"), rgHighlightRowsBy)),
      lbFactionRank(new QListWidget(tsRowHighlighting)),
      lbForeground(new QLabel(QStringLiteral("Foreground"), tsRowHighlighting)),
      cbForeground(new TColorButton(tsRowHighlighting)),
      lbBackground(new QLabel(QStringLiteral("Background"), tsRowHighlighting)),
      cbBackground(new TColorButton(tsRowHighlighting)),
      cbUpdates(
          new QCheckBox(QStringLiteral("Check for Updates on start (just once a day)"), tsUpdates)),
      btDefaultToRowBands(new QPushButton(QStringLiteral("&Default"), this)),
      btOk(new QPushButton(QStringLiteral("Ok"), this)),
      btCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      FModeButtons(new QButtonGroup(this)) {
  setObjectName(QStringLiteral("formPreferences"));
  setWindowTitle(QStringLiteral("Preferences"));
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  tsRowHighlighting->setObjectName(QStringLiteral("tsRowHighlighting"));
  tsUpdates->setObjectName(QStringLiteral("tsUpdates"));
  rgHighlightRowsBy->setObjectName(QStringLiteral("rgHighlightRowsBy"));
  lbFactionRank->setObjectName(QStringLiteral("lbFactionRank"));
  lbFactionRank->setAccessibleName(QStringLiteral("Factions or ranks"));
  lbForeground->setObjectName(QStringLiteral("lbForeground"));
  cbForeground->setObjectName(QStringLiteral("cbForeground"));
  lbBackground->setObjectName(QStringLiteral("lbBackground"));
  cbBackground->setObjectName(QStringLiteral("cbBackground"));
  cbUpdates->setObjectName(QStringLiteral("cbUpdates"));
  btDefaultToRowBands->setObjectName(QStringLiteral("btDefaultToRowBands"));
  btOk->setObjectName(QStringLiteral("btOk"));
  btCancel->setObjectName(QStringLiteral("btCancel"));

  FModeButtons->addButton(rbFaction, 0);
  FModeButtons->addButton(rbRank, 1);
  auto* RadioLayout = new QVBoxLayout(rgHighlightRowsBy);
  RadioLayout->addWidget(rbFaction);
  RadioLayout->addWidget(rbRank);
  RadioLayout->addStretch();
  // setItemDelegate does not take ownership; the list as parent is what deletes the painter.
  lbFactionRank->setItemDelegate(new TEntryPainter(lbFactionRank));
  lbForeground->setBuddy(cbForeground);
  lbBackground->setBuddy(cbBackground);

  auto* Colours = new QVBoxLayout();
  Colours->addWidget(lbForeground);
  Colours->addWidget(cbForeground);
  Colours->addSpacing(8);
  Colours->addWidget(lbBackground);
  Colours->addWidget(cbBackground);
  Colours->addStretch();
  auto* Highlighting = new QHBoxLayout(tsRowHighlighting);
  Highlighting->addWidget(rgHighlightRowsBy);
  Highlighting->addWidget(lbFactionRank, 1);
  Highlighting->addLayout(Colours);
  auto* Updates = new QVBoxLayout(tsUpdates);
  Updates->addWidget(cbUpdates);
  Updates->addStretch();
  // The pages were made without a parent; addTab hands them to the tab widget, which then owns
  // them.
  PageControl1->addTab(tsRowHighlighting, QStringLiteral("Row Highlighting"));
  PageControl1->addTab(tsUpdates, QStringLiteral("Updates"));
  // The first opening shows the Updates page; later ones the page last shown.
  PageControl1->setCurrentWidget(tsUpdates);

  btOk->setDefault(true);
  auto* Buttons = new QHBoxLayout();
  Buttons->addWidget(btDefaultToRowBands);
  Buttons->addStretch();
  Buttons->addWidget(btOk);
  Buttons->addWidget(btCancel);
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(PageControl1, 1);
  Layout->addLayout(Buttons);
  resize(460, 340);

  // idClicked comes from the player's clicks only, so the setChecked in ExecutePreferences does
  // not get here and has to be followed by its own fill.
  connect(FModeButtons, &QButtonGroup::idClicked, this, [this] { FillHighlightEntries(false); });
  connect(lbFactionRank, &QListWidget::currentRowChanged, this, [this] { LoadEntryColours(); });
  for (TColorButton* Button : {cbForeground, cbBackground})
    connect(Button, &TColorButton::ColorChanged, this, [this] {
      // While LoadEntryColours is between its two SetColor calls, the buttons hold the new entry's
      // foreground and the previous entry's background. Storing at that moment would write the
      // wrong background to the new entry.
      if (FLoading == 0) StoreEntryColours();
    });
  connect(btDefaultToRowBands, &QPushButton::clicked, this, &TformPreferences::DefaultColours);
  // Tied to clicked and not toggled, so setting the box from the settings does not write them.
  connect(cbUpdates, &QCheckBox::clicked, this,
          [](bool On) { GetConfig()->SetCheckForUpdates(On); });
  connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TformPreferences::ExecutePreferences() {
  const auto Config = GetConfig();
  RestoreDialogBounds(this, "formPreferences");
  const int Stored = Config->ReadInteger(Section, "highlightby");
  // Only 0 and 1 are modes; any other stored number, such as 2, gives way to the game's default.
  const int Mode = Stored == 0 || Stored == 1 ? Stored : GetGame().GetDefaultHighlightMode();
  (Mode == 0 ? rbFaction : rbRank)->setChecked(true);
  // Forced, because the list may be empty or left over from an earlier run even when the mode
  // agrees. It also puts the mode into the settings before the Save below, so a Cancel reads back
  // the mode shown at opening.
  FillHighlightEntries(true);
  cbUpdates->setChecked(Config->GetCheckForUpdates());
  // The file holds the settings as they were, for Cancel to read back.
  Config->Save();
  const bool Confirmed = exec() == QDialog::Accepted;
  if (!Confirmed) Config->Reload();
  // Comes after the Reload, which would discard anything put into the settings before it.
  SaveWindowBounds(this, "formPreferences");
  return Confirmed;
}

int TformPreferences::ChosenMode() const { return rbFaction->isChecked() ? 0 : 1; }

std::string TformPreferences::EntryName(int Entry) const {
  return ChosenMode() == 0 ? GetGame().GetFactionName(Entry) : GetGame().GetRankName(Entry);
}

void TformPreferences::FillHighlightEntries(bool Forced) {
  const auto Config = GetConfig();
  // A click on the mode already in force changes nothing and keeps the selected row.
  if (!Forced && Config->GetHighlightMode() == ChosenMode()) return;
  // The colour getters are called with the same arguments in both modes, so the settings must know
  // the new mode before any colour is read.
  Config->SetHighlightMode(ChosenMode());
  IGame& Game = GetGame();
  const int Count = ChosenMode() == 0 ? Game.GetFactionCount() : Game.GetRankCount();
  {
    // Clearing and refilling would emit currentRowChanged for a half-built list; the colours are
    // loaded once afterwards instead.
    const QSignalBlocker Block(lbFactionRank);
    lbFactionRank->clear();
    for (int I = 0; I < Count; ++I) lbFactionRank->addItem(ToQString(EntryName(I)));
    if (Count > 0) lbFactionRank->setCurrentRow(0);
  }
  LoadEntryColours();
  lbFactionRank->viewport()->update();
}

void TformPreferences::LoadEntryColours() {
  // Raised for this scope and put back on every way out, an exception included.
  const QScopedValueRollback Guard(FLoading, FLoading + 1);
  // Without a current row currentRow() is -1, and the buttons show entry 0.
  const int Entry = std::max(0, lbFactionRank->currentRow());
  const auto Config = GetConfig();
  cbForeground->SetColor(ToQColor(Config->GetForeground(Entry, -1)));
  cbBackground->SetColor(ToQColor(Config->GetBackground(Entry, -1)));
}

void TformPreferences::StoreEntryColours() {
  const int Entry = lbFactionRank->currentRow();
  // Unlike loading, storing has no fallback: without a current row, entry 0 would be overwritten.
  if (Entry < 0) return;
  const auto Config = GetConfig();
  const std::string Name = EntryName(Entry);
  // Keys carry the entry's name and not its row: a rank called "Veteran" is stored under
  // "cbforeground-Veteran". Both colours are written even if only one changed.
  Config->WriteInteger(Section, "cbforeground-" + Name,
                       static_cast<int>(FromQColor(cbForeground->Color())));
  Config->WriteInteger(Section, "cbbackground-" + Name,
                       static_cast<int>(FromQColor(cbBackground->Color())));
  // The colours live in the settings and not in the list's items, so the view does not notice the
  // change by itself.
  lbFactionRank->viewport()->update();
}

// Resets the entries of the mode on show; those of the other mode are not visited. Like other
// edits it goes to the settings only, so Cancel still undoes it.
void TformPreferences::DefaultColours() {
  const auto Config = GetConfig();
  for (int I = 0; I < lbFactionRank->count(); ++I) {
    Config->WriteInteger(Section, "cbforeground-" + EntryName(I), -1);
    Config->WriteInteger(Section, "cbbackground-" + EntryName(I), -1);
  }
  lbFactionRank->viewport()->update();
  // Shows what the settings now give for the current entry. The FLoading guard inside keeps those
  // colours from being written back over the -1 just stored.
  LoadEntryColours();
}

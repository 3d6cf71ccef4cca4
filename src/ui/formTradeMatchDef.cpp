/*
 * Compares another player's trade list file with the game's own trade list and shows what each
 * side could give the other. Execute opens the window only if LoadFile succeeds. LoadFile reads
 * the file, has MatchTrades pair the two lists, keeps the result in FMatch and fills both lists,
 * their totals and the box of unknown figures from it. CopyToClipboard later makes its text from
 * the same FMatch, so it agrees with the window.
 */
#include "ui/formTradeMatchDef.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdlib>

#include "core/FileUtils.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "lists/TradeMatch.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/PathConvert.h"
#include "ui/platform/TextConvert.h"

namespace {

// Serves both lists. FillList writes the columns by index, 0 to 4, so a change to the labels'
// order has to be made there too.
QTreeWidget* NewLineList(QWidget* Parent, const QString& Name, const QString& Accessible) {
  auto* View = new QTreeWidget(Parent);
  View->setObjectName(Name);
  View->setAccessibleName(Accessible);
  View->setRootIsDecorated(false);
  View->setColumnCount(5);
  View->setHeaderLabels({QStringLiteral("Number"), QStringLiteral("Figure"),
                         QStringLiteral("Count"), QStringLiteral("Points"),
                         QStringLiteral("Total")});
  View->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  // A tree's header stretches its last column by default; with that off, the spare width goes to
  // Figure alone.
  View->header()->setStretchLastSection(false);
  return View;
}

QLabel* NewLabel(QWidget* Parent, const QString& Name, const QString& Text = QString()) {
  auto* Label = new QLabel(Text, Parent);
  Label->setObjectName(Name);
  return Label;
}

}  // namespace

TformTradeMatch::TformTradeMatch(QWidget* Parent)
    : QDialog(Parent),
      lblFile(NewLabel(this, QStringLiteral("lblFile"))),
      tvTheyOffer(
          NewLineList(this, QStringLiteral("tvTheyOffer"), QStringLiteral("They offer, we want"))),
      lblTheyOfferTotal(NewLabel(this, QStringLiteral("lblTheyOfferTotal"))),
      tvTheyWant(
          NewLineList(this, QStringLiteral("tvTheyWant"), QStringLiteral("They want, we offer"))),
      lblTheyWantTotal(NewLabel(this, QStringLiteral("lblTheyWantTotal"))),
      lblUnknown(NewLabel(this, QStringLiteral("lblUnknown"),
                          QStringLiteral("Figures our database does not know:"))),
      lbUnknown(new QListWidget(this)),
      btCopy(new QPushButton(QStringLiteral("&Copy as Text"), this)) {
  setObjectName(QStringLiteral("formTradeMatch"));
  setWindowTitle(QStringLiteral("Match Trades"));
  lbUnknown->setObjectName(QStringLiteral("lbUnknown"));
  lbUnknown->setAccessibleName(lblUnknown->text());
  lbUnknown->setMaximumHeight(90);
  btCopy->setObjectName(QStringLiteral("btCopy"));
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Close has the reject role and ends the dialog. A button of the action role sends neither
  // accepted nor rejected, so copying leaves the window open.
  Buttons->addButton(btCopy, QDialogButtonBox::ActionRole);
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(lblFile);
  Layout->addWidget(new QLabel(QStringLiteral("They offer, our trade list wants:"), this));
  Layout->addWidget(tvTheyOffer, 1);
  Layout->addWidget(lblTheyOfferTotal);
  Layout->addWidget(new QLabel(QStringLiteral("They want, our trade list offers:"), this));
  Layout->addWidget(tvTheyWant, 1);
  Layout->addWidget(lblTheyWantTotal);
  Layout->addWidget(lblUnknown);
  Layout->addWidget(lbUnknown);
  Layout->addWidget(Buttons);
  resize(620, 560);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(btCopy, &QPushButton::clicked, this, &TformTradeMatch::CopyToClipboard);
}

// Defined here, where TTradeMatch is a complete type, as the unique_ptr needs that to delete it.
TformTradeMatch::~TformTradeMatch() = default;

bool TformTradeMatch::LoadFile(const QString& FileName) {
  try {
    const std::string Name = PathFromQString(FileName);
    // Reading, parsing and matching are all done before FMatch is assigned, so a file that fails
    // leaves the previous match and the filled lists as they were.
    FMatch = std::make_unique<TTradeMatch>(
        MatchTrades(ReadTheirTrades(ReadFileBytes(Name), Name), GetGame().GetTrade()));
  } catch (const std::exception& Error) {
    // Both values go into one arg call; with chained calls, a "%2" inside the file name would be
    // replaced by the error text.
    ShowError(QStringLiteral("\"%1\" cannot be matched: %2")
                  .arg(FileName, MessageToQString(Error.what())));
    return false;
  }
  lblFile->setText(QStringLiteral("Their trade list: ") + FileName);
  FillList(tvTheyOffer, lblTheyOfferTotal, FMatch->TheyOffer);
  FillList(tvTheyWant, lblTheyWantTotal, FMatch->TheyWant);
  lbUnknown->clear();
  // The sign of the count tells the side: 3 reads "wanted 3" and -2 reads "offered 2", with abs
  // dropping the sign that the word already expresses.
  for (const auto& Unknown : FMatch->Unknown)
    lbUnknown->addItem(
        ToQString(Unknown.Key) +
        (Unknown.Count > 0 ? QStringLiteral(": wanted ") : QStringLiteral(": offered ")) +
        QString::number(std::abs(Unknown.Count)));
  // With nothing unknown, heading and box are both hidden and the layout gives their room to the
  // rest.
  lblUnknown->setVisible(!FMatch->Unknown.empty());
  lbUnknown->setVisible(!FMatch->Unknown.empty());
  return true;
}

void TformTradeMatch::Execute(const QString& FileName) {
  if (LoadFile(FileName)) exec();
}

void TformTradeMatch::CopyToClipboard() {
  // Until a first file has loaded there is no match, and the click leaves the clipboard alone.
  if (FMatch) QApplication::clipboard()->setText(ToQString(TradeMatchText(*FMatch)));
}

void TformTradeMatch::FillList(QTreeWidget* View, QLabel* Total,
                               const std::vector<TTradeMatchLine>& Lines) {
  View->clear();
  for (const TTradeMatchLine& Line : Lines) {
    // Constructing the item with View appends it and makes View its owner; the clear() above
    // deletes those of an earlier load.
    auto* Item = new QTreeWidgetItem(View);
    Item->setText(0, ToQString(Line.Num));
    Item->setText(1, ToQString(Line.Text));
    Item->setText(2, QString::number(Line.Count));
    Item->setText(3, QString::number(Line.Points));
    Item->setText(4, QString::number(Line.TotalPoints()));
    for (int Column = 2; Column < 5; ++Column)
      Item->setTextAlignment(Column, Qt::AlignRight | Qt::AlignVCenter);
  }
  // Column 1 is left out because its width comes from the stretch mode set in NewLineList.
  for (int Column : {0, 2, 3, 4}) View->resizeColumnToContents(Column);
  Total->setText(QStringLiteral("Total: %1 figures, %2 points")
                     .arg(TTradeMatch::Copies(Lines))
                     .arg(TTradeMatch::Total(Lines)));
}

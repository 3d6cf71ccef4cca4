/*
 * Edits one figure as a form plus a dial table with a column for each click, and turns the input
 * back into an XML element. Prepare fills the widgets from an element, or with defaults for a new
 * figure. On Save, accept passes the texts from Cells to FigureFromCells and either shows the
 * fault or keeps the result, which the caller then fetches with TakeFigure. The table's rows
 * follow DialRows, with one extra row for abilities at the end, and Prepare and Cells both rely on
 * that order.
 */
#include "ui/formNewFigureDef.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/XmlDom.h"
#include "game/GameDescriptor.h"
#include "game/GlobalSingletons.h"
#include "game/hcconsts.h"
#include "lists/PlayerFigures.h"
#include "ui/platform/TextConvert.h"

namespace {

constexpr int DefaultClicks = 6;
constexpr char AbilitiesRow[] = "Abilities";

QSpinBox* NumberBox(const char* Name, int Maximum, QWidget* Parent) {
  auto* Box = new QSpinBox(Parent);
  Box->setObjectName(QString::fromLatin1(Name));
  // The box clamps what it is given, so a loaded range of 120 would show as 99 in a box with that
  // maximum.
  Box->setRange(0, Maximum);
  return Box;
}

QLineEdit* TextBox(const char* Name, QWidget* Parent) {
  auto* Box = new QLineEdit(Parent);
  Box->setObjectName(QString::fromLatin1(Name));
  return Box;
}

// The dial rows the descriptor names, in its order.
std::vector<IRowPtr> DialRows() {
  IGame& Game = GetGame();
  std::vector<IRowPtr> Rows;
  // Rows the game does not return are skipped, so a position in this vector can differ from the
  // game's own row index.
  for (int I = 0; I < Game.GetRowCount(); ++I)
    if (IRowPtr Row = Game.GetRow(I)) Rows.push_back(Row);
  return Rows;
}

}  // namespace

TformNewFigure::TformNewFigure(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("formNewFigure"));
  setWindowTitle(QStringLiteral("New Figure"));
  auto* Layout = new QVBoxLayout(this);
  auto* Form = new QFormLayout();
  Layout->addLayout(Form);
  const auto Row = [&](const char* Caption, QWidget* Field) {
    auto* Label = new QLabel(QString::fromLatin1(Caption), this);
    // The buddy makes the letter after the ampersand in the caption move the focus to the field.
    Label->setBuddy(Field);
    Form->addRow(Label, Field);
  };
  edNumber = TextBox("edNumber", this);
  Row("N&umber:", edNumber);
  edName = TextBox("edName", this);
  Row("&Name:", edName);
  cbRank = new QComboBox(this);
  cbRank->setObjectName(QStringLiteral("cbRank"));
  IGame& Game = GetGame();
  for (int R = 0; R < Game.GetRankCount(); ++R) cbRank->addItem(ToQString(Game.GetRankName(R)));
  Row("&Rank:", cbRank);
  sePoints = NumberBox("sePoints", 10000, this);
  Row("&Points:", sePoints);
  edFaction = TextBox("edFaction", this);
  edFaction->setPlaceholderText(QStringLiteral("Teams separated by commas, e.g. X-Men"));
  Row("&Team:", edFaction);
  seRange = NumberBox("seRange", 99, this);
  Row("Ran&ge:", seRange);
  seTargets = NumberBox("seTargets", 9, this);
  Row("T&argets:", seTargets);
  seRarity = NumberBox("seRarity", 9, this);
  Row("Rar&ity:", seRarity);
  edSculpt = TextBox("edSculpt", this);
  edSculpt->setPlaceholderText(QStringLiteral("Number of the figure whose sculpt it shares"));
  Row("S&culpt:", edSculpt);
  edKeywords = TextBox("edKeywords", this);
  Row("&Keywords:", edKeywords);
  edSiteCode = TextBox("edSiteCode", this);
  edSiteCode->setPlaceholderText(QStringLiteral("Only for figures the community site knows"));
  Row("Site c&ode:", edSiteCode);
  seClicks = NumberBox("seClicks", 30, this);
  seClicks->setMinimum(1);
  Row("C&licks:", seClicks);

  tvDial = new QTableWidget(this);
  tvDial->setObjectName(QStringLiteral("tvDial"));
  tvDial->setAccessibleName(QStringLiteral("Dial"));
  QStringList Rows;
  for (const IRowPtr& DialRow : DialRows()) Rows << ToQString(DialRow->GetName());
  Rows << QString::fromLatin1(AbilitiesRow);
  tvDial->setRowCount(static_cast<int>(Rows.size()));
  tvDial->setVerticalHeaderLabels(Rows);
  tvDial->horizontalHeader()->setDefaultSectionSize(64);
  tvDial->setToolTip(
      QStringLiteral("One column per click. Leave a value empty for a blank cell; name the "
                     "click's abilities separated by \";\" (e.g. Flight; Toughness)."));
  auto* DialLabel = new QLabel(QStringLiteral("&Dial:"), this);
  DialLabel->setBuddy(tvDial);
  Layout->addWidget(DialLabel);
  Layout->addWidget(tvDial, 1);
  // Connected only now because SetClicks needs the table, and setting the minimum above has
  // already changed the box's value.
  connect(seClicks, &QSpinBox::valueChanged, this, &TformNewFigure::SetClicks);

  lblFault = new QLabel(this);
  lblFault->setObjectName(QStringLiteral("lblFault"));
  lblFault->setWordWrap(true);
  lblFault->setStyleSheet(QStringLiteral("color: #b00000"));
  Layout->addWidget(lblFault);
  bbButtons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  btSave = bbButtons->addButton(QStringLiteral("&Save Figure"), QDialogButtonBox::AcceptRole);
  btSave->setObjectName(QStringLiteral("btSave"));
  // accept is virtual, so this connection reaches the override below, which can refuse to close
  // the dialog.
  connect(bbButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(bbButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  Layout->addWidget(bbButtons);
  resize(620, 640);
  // Comes last because it writes to nearly every widget made above. It also gives the table its
  // first columns.
  Prepare(nullptr);
}

// Defined here, where TXmlElement is a complete type, as destroying the unique_ptr to it requires.
TformNewFigure::~TformNewFigure() = default;

// Shrinking the table deletes the cells of the dropped columns: going from 8 clicks to 6 and back
// leaves columns 7 and 8 empty.
void TformNewFigure::SetClicks(int Clicks) {
  tvDial->setColumnCount(Clicks);
  QStringList Captions;
  for (int C = 1; C <= Clicks; ++C) Captions << QString::number(C);
  tvDial->setHorizontalHeaderLabels(Captions);
}

// Figure may be null, which gives an empty form for a new figure. Any earlier result and fault
// message are dropped first, so the dialog can be used again. The element is only read, and no
// pointer to it is kept.
void TformNewFigure::Prepare(const TXmlElement* Figure) {
  FFigure.reset();
  lblFault->clear();
  const auto Value = [&](const char* Name) {
    return Figure ? ToQString(Figure->ReadProperty(Name)) : QString();
  };
  setWindowTitle(Figure ? QStringLiteral("Edit Figure") : QStringLiteral("New Figure"));
  edNumber->setText(Value("num"));
  edNumber->setReadOnly(Figure != nullptr);
  edName->setText(Value("name"));
  // MatchFixedString ignores case. A missing or unknown rank selects the first entry.
  const int Rank = cbRank->findText(Value("rank"), Qt::MatchFixedString);
  cbRank->setCurrentIndex(Rank >= 0 ? Rank : 0);
  sePoints->setValue(Value("points").toInt());
  edFaction->setText(Value("faction"));
  seRange->setValue(Value("range").toInt());
  seTargets->setValue(Value("rangedtargets").toInt());
  seRarity->setValue(Value("rarity").toInt());
  edSculpt->setText(Value("sculpt"));
  edKeywords->setText(Value("keywords"));
  edSiteCode->setText(Value("vexholmscode"));
  std::vector<const TXmlElement*> Clicks;
  if (Figure)
    for (const TXmlElement* Child : Figure->Children())
      if (Child->Name() == "stats") Clicks.push_back(Child);
  const int Count = Clicks.empty() ? DefaultClicks : static_cast<int>(Clicks.size());
  seClicks->setValue(Count);
  // Called directly as well, because the box stops at 30 and sends no signal when its value stays
  // the same. A figure with 32 stats elements shows 30 in the box but gets 32 columns, and a
  // following one with 30 brings the table back to 30.
  SetClicks(Count);
  tvDial->clearContents();
  const std::vector<IRowPtr> Rows = DialRows();
  for (int C = 0; C < static_cast<int>(Clicks.size()); ++C) {
    for (int R = 0; R < static_cast<int>(Rows.size()); ++R)
      tvDial->setItem(R, C,
                      new QTableWidgetItem(ToQString(Clicks[C]->GetAttribute(Rows[R]->GetXml()))));
    QStringList Abilities;
    // An ability is listed when its flag attribute holds any text at all; the value itself is not
    // looked at. Details without a flag name are passed over.
    for (const TStatAbilityDetail& Detail : StatAbilityDetails())
      if (!Detail.FlagName.empty() && !Clicks[C]->GetAttribute(Detail.FlagName).empty())
        Abilities << ToQString(Detail.DisplayName);
    tvDial->setItem(static_cast<int>(Rows.size()), C,
                    new QTableWidgetItem(Abilities.join(QStringLiteral("; "))));
  }
  edNumber->setFocus();
}

std::vector<std::pair<std::string, std::string>> TformNewFigure::Cells() const {
  std::vector<std::pair<std::string, std::string>> Cells = {
      {"num", FromQString(edNumber->text())},
      {"name", FromQString(edName->text())},
      {"rank", FromQString(cbRank->currentText())},
      {"points", std::to_string(sePoints->value())},
      {"faction", FromQString(edFaction->text())},
      {"range", std::to_string(seRange->value())},
      {"rangedtargets", std::to_string(seTargets->value())},
      {"rarity", std::to_string(seRarity->value())},
      {"sculpt", FromQString(edSculpt->text())},
      {"keywords", FromQString(edKeywords->text())},
      {"vexholmscode", FromQString(edSiteCode->text())},
  };
  const std::vector<IRowPtr> Rows = DialRows();
  // Runs one step past the descriptor's rows on purpose: the last index is the abilities row.
  for (int R = 0; R <= static_cast<int>(Rows.size()); ++R) {
    std::string Joined;
    for (int C = 0; C < tvDial->columnCount(); ++C) {
      const QTableWidgetItem* Item = tvDial->item(R, C);
      // The slash comes before each column but the first, and a blank cell adds nothing, so every
      // value keeps its click position. Three clicks of 10, blank and 8 give 10//8.
      if (C > 0) Joined += "/";
      if (Item) Joined += FromQString(Item->text().trimmed());
    }
    Cells.emplace_back(R < static_cast<int>(Rows.size()) ? Rows[R]->GetXml() : "abilities", Joined);
  }
  return Cells;
}

// Hands over ownership, so a second call returns null until another figure has been accepted.
std::unique_ptr<TXmlElement> TformNewFigure::TakeFigure() { return std::move(FFigure); }

// Without a figure in the result the fault is shown and the dialog stays open with the input
// intact. The result is stored before the base class closes the dialog, so the caller can take it
// as soon as exec returns.
void TformNewFigure::accept() {
  TFigureFromCells Made = FigureFromCells(Cells(), GetGame());
  if (!Made.Figures) {
    lblFault->setText(ToQString(Made.Fault));
    return;
  }
  FFigure = std::move(Made.Figures);
  QDialog::accept();
}

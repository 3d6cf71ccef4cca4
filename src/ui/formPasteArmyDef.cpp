/*
 * Turns pasted text into a preview the player confirms. Execute parses the text into FImport and
 * Show fills the two lists from it. CheckName then decides whether Make Army can be clicked, and
 * decides again whenever the name changes. Nothing here creates the army: the caller takes
 * ArmyName and Matched once Execute has returned true. The window can be run again, each run
 * replacing the contents of FImport.
 */
#include "ui/formPasteArmyDef.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/FileUtils.h"
#include "core/TextHelpers.h"
#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "lists/ArmyText.h"
#include "lists/FigureListDef.h"
#include "ui/platform/TextConvert.h"

// FImport starts as an empty import, so CheckName and Matched have an object to dereference even
// before the first Execute.
TformPasteArmy::TformPasteArmy(QWidget* Parent)
    : QDialog(Parent), FImport(std::make_unique<TArmyTextImport>()) {
  setObjectName(QStringLiteral("formPasteArmy"));
  setWindowTitle(QStringLiteral("Paste Army"));
  auto* Layout = new QVBoxLayout(this);
  auto* Form = new QFormLayout();
  edName = new QLineEdit(this);
  edName->setObjectName(QStringLiteral("edName"));
  edName->setAccessibleName(QStringLiteral("New army name"));
  auto* NameLabel = new QLabel(QStringLiteral("&New army name:"), this);
  NameLabel->setBuddy(edName);
  Form->addRow(NameLabel, edName);
  Layout->addLayout(Form);
  lblNameTaken = new QLabel(this);
  lblNameTaken->setObjectName(QStringLiteral("lblNameTaken"));
  lblNameTaken->setStyleSheet(QStringLiteral("color: #b00000"));
  Layout->addWidget(lblNameTaken);

  lblMatched = new QLabel(this);
  lblMatched->setObjectName(QStringLiteral("lblMatched"));
  lbMatched = new QListWidget(this);
  lbMatched->setObjectName(QStringLiteral("lbMatched"));
  lbMatched->setAccessibleName(QStringLiteral("Figures found"));
  lblMatched->setBuddy(lbMatched);
  Layout->addWidget(lblMatched);
  Layout->addWidget(lbMatched, 2);
  lblUnmatched = new QLabel(this);
  lblUnmatched->setObjectName(QStringLiteral("lblUnmatched"));
  lbUnmatched = new QListWidget(this);
  lbUnmatched->setObjectName(QStringLiteral("lbUnmatched"));
  lbUnmatched->setAccessibleName(QStringLiteral("Lines left out"));
  lbUnmatched->setWordWrap(true);
  lblUnmatched->setBuddy(lbUnmatched);
  Layout->addWidget(lblUnmatched);
  Layout->addWidget(lbUnmatched, 1);

  bbButtons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  btMake = bbButtons->addButton(QStringLiteral("&Make Army"), QDialogButtonBox::AcceptRole);
  btMake->setObjectName(QStringLiteral("btMake"));
  connect(bbButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(bbButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  Layout->addWidget(bbButtons);
  // textChanged also fires when code sets the text, so the label and btMake that CheckName touches
  // must exist by now.
  connect(edName, &QLineEdit::textChanged, this, &TformPasteArmy::CheckName);
  resize(560, 440);
}

// Defaulted here because the header only declares TArmyTextImport, and the unique_ptr needs the
// complete type to delete it.
TformPasteArmy::~TformPasteArmy() = default;

bool TformPasteArmy::Execute(const QString& Text) {
  *FImport = ReadArmyText(FromQString(Text));
  Show(*FImport);
  edName->setText(FImport->Name.empty() ? QStringLiteral("pasted army") : ToQString(FImport->Name));
  edName->selectAll();
  edName->setFocus();
  // setText emits nothing when the text stays the same, so a second paste with an unchanged name
  // would otherwise keep the verdict on the previous import.
  CheckName();
  return exec() == QDialog::Accepted;
}

QString TformPasteArmy::ArmyName() const { return edName->text().trimmed(); }

void TformPasteArmy::Show(const TArmyTextImport& Import) {
  lbMatched->clear();
  const TFigListMaster& Master = GetGame().GetMaster();
  for (const TArmyTextFigure& Figure : Import.Figures) {
    // A number the master list lacks stands in for its own title: two of an unknown "045" read "2
    // x 045 (045)".
    const IFigurePtr Found = Master.GetFigure(Figure.Num);
    lbMatched->addItem(QString::number(Figure.Count) + QStringLiteral(" x ") +
                       ToQString(Found ? Found->GetTitle() : Figure.Num) + QStringLiteral(" (") +
                       ToQString(Figure.Num) + QStringLiteral(")"));
  }
  lblMatched->setText(QStringLiteral("&Figures found (%1):").arg(Import.Figures.size()));
  lbUnmatched->clear();
  for (const std::string& Line : DescribeRejected(Import)) lbUnmatched->addItem(ToQString(Line));
  lblUnmatched->setText(Import.Rejected.empty()
                            ? QStringLiteral("Every line was understood.")
                            : QStringLiteral("&Lines left out, matching no single figure (%1):")
                                  .arg(Import.Rejected.size()));
  lbUnmatched->setVisible(!Import.Rejected.empty());
}

void TformPasteArmy::CheckName() {
  const QString Name = ArmyName();
  QString Problem;
  // The first problem that applies is the one shown. A text without figures comes first, since no
  // name could mend it. The last test looks for the file the name would be saved as, so it
  // compares file names and not the names as typed.
  if (FImport->Figures.empty())
    Problem = QStringLiteral("The text names no figure: copy an army's text and paste again.");
  else if (Name.isEmpty())
    Problem = QStringLiteral("Give the new army a name.");
  else if (FileExists(GetGame().GetArmyFolder() + MakeListFileName(FromQString(Name))))
    Problem = QStringLiteral("An army of that name exists already.");
  lblNameTaken->setText(Problem);
  lblNameTaken->setVisible(!Problem.isEmpty());
  btMake->setEnabled(Problem.isEmpty());
}

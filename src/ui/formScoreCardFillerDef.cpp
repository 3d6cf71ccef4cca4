/*
 * Collects the player's details and an optional second army for the scorecard. AskTournamentInfo
 * drives it: it builds the dialog, fills the edits from the settings and the combo box from the
 * game's armies, runs it, and on Ok writes the edits to both the settings and Info. The dialog
 * class holds the controls and the Clear action but touches no settings, so used alone it opens
 * with empty edits and no armies.
 */
#include "ui/formScoreCardFillerDef.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/config.h"
#include "game/GlobalSingletons.h"
#include "ui/platform/TextConvert.h"

namespace {

// The dialog keeps its fields in the section named after it.
constexpr char FillerSection[] = "formScoreCardFiller";

QLineEdit* NewEdit(const char* Name, QWidget* Parent) {
  auto* Edit = new QLineEdit(Parent);
  Edit->setObjectName(QString::fromLatin1(Name));
  Edit->setMinimumWidth(220);
  return Edit;
}

}  // namespace

TformScoreCardFiller::TformScoreCardFiller(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      edName(NewEdit("edName", this)),
      edPhone(NewEdit("edPhone", this)),
      edScreenName(NewEdit("edScreenName", this)),
      edEmail(NewEdit("edEmail", this)),
      cbSecondArmy(new QComboBox(this)),
      btClear(new QPushButton(QStringLiteral("Clear"), this)),
      btOk(new QPushButton(QStringLiteral("Ok"), this)) {
  setObjectName(QString::fromLatin1(FillerSection));
  setWindowTitle(QStringLiteral("Tournament Info"));
  cbSecondArmy->setObjectName(QStringLiteral("cbSecondArmy"));
  btClear->setObjectName(QStringLiteral("btClear"));
  btOk->setObjectName(QStringLiteral("btOk"));
  btOk->setDefault(true);
  // An auto-default button becomes the default one when it gets the focus; Enter on Clear would
  // then wipe the fields instead of confirming.
  btClear->setAutoDefault(false);
  connect(btClear, &QPushButton::clicked, this, &TformScoreCardFiller::Clear);
  connect(btOk, &QPushButton::clicked, this, &QDialog::accept);

  auto* Fields = new QFormLayout();
  Fields->addRow(QStringLiteral("Name: "), edName);
  Fields->addRow(QStringLiteral("Phone: "), edPhone);
  Fields->addRow(QStringLiteral("Screen Name: "), edScreenName);
  Fields->addRow(QStringLiteral("Email: "), edEmail);
  Fields->addRow(QStringLiteral("Second Army"), cbSecondArmy);
  auto* Buttons = new QHBoxLayout();
  Buttons->addStretch();
  Buttons->addWidget(btClear);
  Buttons->addWidget(btOk);
  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Fields);
  Layout->addLayout(Buttons);
  Layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Empties the edits alone: the chosen army stays, and so do the stored values until Ok writes the
// blanks over them.
void TformScoreCardFiller::Clear() {
  for (QLineEdit* Edit : {edName, edPhone, edScreenName, edEmail}) Edit->clear();
}

bool AskTournamentInfo(QWidget* Parent, TTournamentInfo& Info) {
  TformScoreCardFiller Filler(Parent);
  IConfig& Config = *GetConfig();
  // One table serves both loading and storing, so each edit is read from and written to the same
  // key.
  const std::pair<QLineEdit*, const char*> Fields[] = {{Filler.edName, "name"},
                                                       {Filler.edPhone, "phone"},
                                                       {Filler.edScreenName, "screenname"},
                                                       {Filler.edEmail, "email"}};
  for (const auto& [Edit, Key] : Fields)
    Edit->setText(ToQString(Config.ReadString(FillerSection, Key)));
  IGame& Game = GetGame();
  Filler.cbSecondArmy->addItem(QStringLiteral("{not applicable}"));
  for (int I = 0; I < Game.GetArmyStatsCount(); ++I)
    Filler.cbSecondArmy->addItem(ToQString(Game.GetArmyStats(I)->GetName()));
  Filler.cbSecondArmy->setCurrentIndex(0);
  // Sized once the army names are in, as they can widen the combo box; the centring below uses the
  // resulting size.
  Filler.adjustSize();
  if (const QScreen* Screen = Filler.screen())
    Filler.move(Screen->availableGeometry().center() - Filler.rect().center());

  if (Filler.exec() != QDialog::Accepted) return false;
  for (const auto& [Edit, Key] : Fields)
    Config.WriteString(FillerSection, Key, FromQString(Edit->text()));
  Info.Player.Name = FromQString(Filler.edName->text());
  Info.Player.Phone = FromQString(Filler.edPhone->text());
  Info.Player.ScreenName = FromQString(Filler.edScreenName->text());
  Info.Player.Email = FromQString(Filler.edEmail->text());
  // The "{not applicable}" row shifts the armies by one: row 0 gives -1, row 3 gives army 2. This
  // holds only while the armies are added in index order right after it.
  Info.SecondArmy = Filler.cbSecondArmy->currentIndex() - 1;
  return true;
}

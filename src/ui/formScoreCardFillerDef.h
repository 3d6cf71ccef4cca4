#pragma once
// The tournament-info dialog of the scorecard: the player's four fields, kept in the settings
// for the next tournament, and an optional second army printed beside the current one.
#include <QDialog>

#include "reports/ArmyDocuments.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TformScoreCardFiller : public QDialog {
  Q_OBJECT
 public:
  explicit TformScoreCardFiller(QWidget* Parent = nullptr);

  QLineEdit* edName;
  QLineEdit* edPhone;
  QLineEdit* edScreenName;
  QLineEdit* edEmail;
  QComboBox* cbSecondArmy;
  QPushButton* btClear;
  QPushButton* btOk;

 private:
  void Clear();
};

struct TTournamentInfo {
  TPlayerInfo Player;   // as typed; the scorecard prints empty ones as "&nbsp;"
  int SecondArmy = -1;  // index into the game's armies; -1 for none
};

// Shows the dialog modally over Parent with the stored fields and the game's armies. On Ok the
// fields are stored, Info is filled and the answer is true; closing it any other way changes
// nothing and answers false.
bool AskTournamentInfo(QWidget* Parent, TTournamentInfo& Info);

#pragma once
// The preferences dialog: row highlighting of the figure lists by faction or by rank, with a
// text and a background colour per faction or rank, and the daily update check. Edits go to
// the settings at once; only Ok keeps them, anything else reads the settings back as they were.
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TColorButton;

class TformPreferences : public QDialog {
  Q_OBJECT
 public:
  explicit TformPreferences(QWidget* Parent = nullptr);
  // Shows the dialog modally; true when it was closed with Ok.
  bool ExecutePreferences();

  QTabWidget* PageControl1;
  QWidget* tsRowHighlighting;
  QWidget* tsUpdates;
  QGroupBox* rgHighlightRowsBy;
  QRadioButton* rbFaction;
  QRadioButton* rbRank;
  QListWidget* lbFactionRank;
  QLabel* lbForeground;
  TColorButton* cbForeground;
  QLabel* lbBackground;
  TColorButton* cbBackground;
  QCheckBox* cbUpdates;
  QPushButton* btDefaultToRowBands;
  QPushButton* btOk;
  QPushButton* btCancel;

 private:
  // 0 faction, 1 rank: the radio group's choice.
  int ChosenMode() const;
  void FillHighlightEntries(bool Forced);
  void LoadEntryColours();
  void StoreEntryColours();
  void DefaultColours();
  // The faction's or rank's name of an entry, by the radio group's choice.
  std::string EntryName(int Entry) const;

  QButtonGroup* FModeButtons;
  // Above 0 while the dialog itself puts colours into the buttons.
  int FLoading = 0;
};

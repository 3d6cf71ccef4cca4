#pragma once
// Army text from a forum or a friend made into a new army: the window shows which lines
// matched a figure and which did not before anything changes, and asks the new army's name.
// The main window creates it once and runs it from the army pane and the Edit menu.
#include <QDialog>
#include <QString>
#include <memory>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct TArmyTextImport;

class TformPasteArmy : public QDialog {
  Q_OBJECT
 public:
  explicit TformPasteArmy(QWidget* Parent = nullptr);
  ~TformPasteArmy() override;

  // Reads Text and shows what it matched; true when the player chose to make the army.
  bool Execute(const QString& Text);
  // The name the player gave and what the text matched, after Execute.
  QString ArmyName() const;
  const TArmyTextImport& Matched() const { return *FImport; }

  QLineEdit* edName;
  QLabel* lblMatched;
  QListWidget* lbMatched;
  QLabel* lblUnmatched;
  QListWidget* lbUnmatched;
  QLabel* lblNameTaken;
  QDialogButtonBox* bbButtons;
  QPushButton* btMake;

 private:
  void Show(const TArmyTextImport& Import);
  // Make Army needs a name no saved army has and at least one figure.
  void CheckName();

  std::unique_ptr<TArmyTextImport> FImport;
};

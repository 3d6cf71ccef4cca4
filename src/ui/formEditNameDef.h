#pragma once
// The one-line name prompt used when a new inventory, trade list or army is named. A list is
// named after its file, and a file name holds fewer characters than a name: while the player
// types, a note under the name says what the list will be saved as whenever that differs.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

class TformEditName : public QDialog {
  Q_OBJECT
 public:
  explicit TformEditName(QWidget* Parent = nullptr);
  // Lays the prompt out for this question.
  void Prepare(const QString& Prompt);
  QString Name() const;

  QLabel* lblEdit;
  QLineEdit* edName;
  QLabel* lblFileName;

 private:
  void ShowFileName();
  void FitSize();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
};

// Asks for a name. Enter or the close box ends the question and the typed text is the answer;
// Escape only empties the text, and an empty answer means no name was given.
QString AskName(const QString& Prompt);

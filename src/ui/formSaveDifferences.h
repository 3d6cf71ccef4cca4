#pragma once
// The question asked before a changed list is replaced or the program ends: the changed
// figures, one line each, and a choice between saving and keeping the file as it is.
#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

class TformDoSaveDiffs : public QDialog {
  Q_OBJECT
 public:
  explicit TformDoSaveDiffs(QWidget* Parent = nullptr);
  void Prepare(const QString& DisplayName, const QStringList& Lines);

  QLabel* lblQuery;
  QListWidget* lbMain;
  QPushButton* btSave;
  QPushButton* btDiscard;

 protected:
  void resizeEvent(QResizeEvent* Event) override;
};

// True when the player chose Save; Discard and Escape answer false.
bool AskSaveDifferences(const QString& DisplayName, const QStringList& Lines);

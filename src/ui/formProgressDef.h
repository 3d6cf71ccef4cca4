#pragma once
// The progress window shared by every long operation: a bar and a Cancel button that only
// raises a flag; the running operation reads the flag and decides what to do.
#include <QDialog>
#include <QString>

class QProgressBar;
class QPushButton;

class TformProgress : public QDialog {
  Q_OBJECT
 public:
  explicit TformProgress(QWidget* Parent = nullptr);

  bool Update(int Position, int Maximum, const QString& Caption);
  bool Cancelled() const { return FCancelRequested; }

  QProgressBar* pbMain;
  QPushButton* btCancel;

 protected:
  void reject() override;

 private:
  bool FCancelRequested = false;
};

// Position -1 ends the operation: the window hides and the flag clears. Any other position
// moves the bar (past the maximum it shows full), lets pending events run so the window paints
// and Cancel can be clicked, and shows the window with a cleared flag when it was hidden.
// Returns the cancel flag. A Maximum above 0 becomes the bar's maximum.
bool ShowProgress(int Position, int Maximum, const QString& Caption);
// The cancel flag after pending events have run.
bool ProgressCancelled();
// The shared window while it exists (for tests), and its release at the end of the program.
TformProgress* ProgressWindow();
void FreeProgressWindow();

#pragma once
// The update check's dialog: "Checking for Updates..." while the update server is asked, then
// the release notes of a newer release with "Get Update", or word that this is the current
// release. Created once by the main window and reused for every check.
#include <QDialog>

#include "online/HttpClient.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TformUpdates : public QDialog, private IHttpEvents {
  Q_OBJECT
 public:
  explicit TformUpdates(QWidget* Parent = nullptr);

  // Asks the update server. Automatic: only when switched on and not yet done today, and the
  // dialog stays hidden unless a newer release exists. True when the player chose "Get Update":
  // the installer's address has been opened and the program should end.
  bool CheckForUpdates(bool Automatic);

  QLabel* lbStatus;
  QPlainTextEdit* me;
  QPushButton* btUpdate;
  QPushButton* btCancel;
  // Waits of the request; tests shorten them.
  THttpOptions HttpOptions;

 protected:
  void reject() override;

 private:
  bool Work(long long SoFar) override;
  void ShowLines(const std::vector<std::string>& Lines);

  bool FChecking = false;
  bool FCancelRequested = false;
};

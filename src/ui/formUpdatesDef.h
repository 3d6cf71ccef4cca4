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
  // dialog stays hidden unless a newer release exists. On Windows "Get Update" opens the
  // installer's address and the result is true: the program should end. Elsewhere the
  // dialog shows the release page's link (with word of the package manager for a packaged
  // program), "Get Update" opens that page and the result is false: the program goes on.
  bool CheckForUpdates(bool Automatic);

  QLabel* lbStatus;
  QPlainTextEdit* me;
  QLabel* lbRelease;
  QPushButton* btUpdate;
  QPushButton* btCancel;
  // Waits of the request; tests shorten them.
  THttpOptions HttpOptions;
  // True when the program's folder cannot be written (a packaged program); tests set it.
  bool Packaged = false;

 protected:
  void reject() override;

 private:
  bool Work(long long SoFar) override;
  void ShowLines(const std::vector<std::string>& Lines);

  bool FChecking = false;
  bool FCancelRequested = false;
};

#pragma once
// The community site's synchronisation dialog: the member's user name (kept in the settings)
// and password (never kept), Download to replace the current inventory's counts with the
// collection the site holds, and Upload, which the site does not offer. Created once by the
// main window and reused.
#include <QDialog>
#include <string>

#include "online/HttpClient.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TformVexholmSynch : public QDialog {
  Q_OBJECT
 public:
  explicit TformVexholmSynch(QWidget* Parent = nullptr);

  // Shows the dialog modally; when it closes, however it closes, the user name is stored.
  void ShowSynchDialog();

  QLabel* lblUsername;
  QLineEdit* edUsername;
  QLabel* lblPassword;
  QLineEdit* edPassword;
  QPushButton* btUpload;
  QPushButton* btDownload;
  QPushButton* btCancel;
  // Waits of the requests; tests shorten them.
  THttpOptions HttpOptions;

 private:
  void btDownloadClick();
  void btUploadClick();
  // Logs in and downloads with the progress window up. True when the dialog is to be shown
  // again (the log-in was refused or cancelled). The password field is emptied either way.
  bool Download();

  bool FDownloadRequested = false;
  // The http: address the player agreed to send the password to.
  std::string FAcceptedUnencrypted;
};

#pragma once
// The installation wizard: shown instead of the program when it starts from a folder that is
// not installed, it installs the program into a folder of the player's choosing.
#include <QDialog>
#include <QString>
#include <functional>

#include "core/ProgramLocation.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

class TformHCInstallationWizard : public QDialog {
  Q_OBJECT
 public:
  explicit TformHCInstallationWizard(QWidget* Parent = nullptr);

  // The folder the program is installed into; Install is enabled exactly when it is not empty.
  void SetDestination(const QString& Folder);
  QString Destination() const { return FDestination; }

  // The desktop's services, replaced by tests: the folder picker (answers the chosen folder,
  // empty when cancelled) and the start of the installed program.
  std::function<QString(QWidget* Parent, const QString& Start)> PickFolder;
  std::function<bool(const QString& Program, const QString& Folder)> Launch;
  // Where the menu and desktop entries go; empty when they cannot be located.
  QString ApplicationsFolder;
  QString DesktopFolder;
  // The program that installs itself.
  QString RunningExecutable;
  // True when it runs from a system location (a package): it then copies nothing, starts
  // itself on the chosen folder, and remembers that folder in the player's settings file.
  bool SystemLocation = false;
  TPlayerFolders Player;

  QLabel* Label5;
  QLabel* lblVersion;
  QGroupBox* GroupBox1;
  QLabel* lblDestFolder;
  QPushButton* btBrowse;
  QCheckBox* cbDesktop;
  QCheckBox* cbLaunch;
  QPushButton* btCancel;
  QPushButton* btInstall;

 private:
  void btBrowseClick();
  void btInstallClick();

  QString FDestination;
};

// Shows the wizard when the program's folder is not installed; true when it ran, and the
// program then ends. A program in a system location that finds the player's folder installed
// adopts it (see AdoptProgramFolder) and tells of what failed.
bool RunInstallerIfNeeded();

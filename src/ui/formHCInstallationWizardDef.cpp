/*
 * Decides at start-up whether the program can go on from its folder and, if not, lets the player
 * install it. RunInstallerIfNeeded makes that choice and runs the wizard as a modal dialog. The
 * constructor fills the public members from the desktop and the environment, and btInstallClick
 * copies them into a TInstallRequest only when Install is pressed, so values replaced in between
 * are the ones used. The destination changes only through SetDestination.
 */
#include "ui/formHCInstallationWizardDef.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "core/FileUtils.h"
#include "core/Installation.h"
#include "core/Resources.h"
#include "ui/ProgramInfo.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/PathConvert.h"

TformHCInstallationWizard::TformHCInstallationWizard(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("formHCInstallationWizard"));
  setWindowTitle(QStringLiteral("Tavrolan: Hero Clix - Installation Wizard"));
  // A dialog frame without title-bar buttons: Cancel is the way out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  Label5 = new QLabel(QStringLiteral("Tavrolan: Hero Clix"), this);
  Label5->setObjectName(QStringLiteral("Label5"));
  QFont TitleFont = Label5->font();
  TitleFont.setPixelSize(19);
  TitleFont.setBold(true);
  Label5->setFont(TitleFont);
  lblVersion = new QLabel(QStringLiteral("Version ") + ProgramVersion, this);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));

  GroupBox1 = new QGroupBox(QStringLiteral("Destination Folder"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  lblDestFolder = new QLabel(GroupBox1);
  lblDestFolder->setObjectName(QStringLiteral("lblDestFolder"));
  lblDestFolder->setTextFormat(Qt::PlainText);
  lblDestFolder->setMinimumWidth(320);
  lblDestFolder->setWordWrap(true);
  btBrowse = new QPushButton(QStringLiteral("&Browse"), GroupBox1);
  btBrowse->setObjectName(QStringLiteral("btBrowse"));
  auto* FolderLayout = new QHBoxLayout(GroupBox1);
  FolderLayout->addWidget(lblDestFolder, 1);
  FolderLayout->addWidget(btBrowse);

  cbDesktop = new QCheckBox(QStringLiteral("Create Desktop Icon"), this);
  cbDesktop->setObjectName(QStringLiteral("cbDesktop"));
  cbLaunch = new QCheckBox(QStringLiteral("Launch after install complete"), this);
  cbLaunch->setObjectName(QStringLiteral("cbLaunch"));
  cbLaunch->setChecked(true);

  btCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  btInstall = new QPushButton(QStringLiteral("&Install"), this);
  btInstall->setObjectName(QStringLiteral("btInstall"));
  btInstall->setDefault(true);
  auto* Buttons = new QHBoxLayout;
  Buttons->addStretch(1);
  Buttons->addWidget(btInstall);
  Buttons->addWidget(btCancel);

  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(Label5);
  Layout->addWidget(lblVersion);
  Layout->addSpacing(8);
  Layout->addWidget(GroupBox1);
  Layout->addWidget(cbDesktop);
  Layout->addWidget(cbLaunch);
  Layout->addSpacing(8);
  Layout->addLayout(Buttons);

  connect(btBrowse, &QPushButton::clicked, this, &TformHCInstallationWizard::btBrowseClick);
  connect(btInstall, &QPushButton::clicked, this, &TformHCInstallationWizard::btInstallClick);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

  PickFolder = [](QWidget* Owner, const QString& Start) {
    return QFileDialog::getExistingDirectory(Owner, QStringLiteral("Destination Folder"), Start);
  };
  Launch = [](const QString& Program, const QString& Folder) {
    // A detached process lives on after this program ends. Folder becomes its working directory.
    return QProcess::startDetached(Program, {}, Folder);
  };
  ApplicationsFolder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
  DesktopFolder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  RunningExecutable = QCoreApplication::applicationFilePath();
  // This decides two things: which folder is offered below and, through the request, how Install
  // is told to work. Replacing the member later changes only the request, not the folder already
  // offered.
  SystemLocation = IsSystemLocation(ExecutableFolder());
  Player = TPlayerFolders::FromEnvironment();
  // A packaged program offers the folder the player chose before (or an old copy's).
  SetDestination(
      PathToQString((SystemLocation ? PlayerProgramFolder(Player)
                                    : DefaultInstallFolder(PathFromQString(QDir::homePath())))
                        .string()));
}

// Keeps the stored folder, the label and the Install button in step, so FDestination should not be
// set directly. It needs both widgets, which is why the constructor calls it only after building
// them.
void TformHCInstallationWizard::SetDestination(const QString& Folder) {
  FDestination = Folder;
  lblDestFolder->setText(Folder);
  btInstall->setEnabled(!Folder.isEmpty());
}

void TformHCInstallationWizard::btBrowseClick() {
  // The picker starts at the current folder, and an empty answer leaves that folder as it was. Qt
  // uses forward slashes, so on Windows a choice of D:/Games/Clix is stored and shown with
  // backslashes.
  const QString Chosen = PickFolder(this, FDestination);
  if (!Chosen.isEmpty()) SetDestination(QDir::toNativeSeparators(Chosen));
}

void TformHCInstallationWizard::btInstallClick() {
  if (FDestination.isEmpty()) return;
  TInstallRequest Request;
  Request.Destination = PathFromQString(FDestination);
  Request.RunningExecutable = PathFromQString(RunningExecutable);
  // The icon is optional: when the picture is not found, IconBytes keeps its initial value and the
  // installation goes ahead.
  if (auto Icon = FindPicture("MAINICON@2x")) Request.IconBytes = std::string(*Icon);
  Request.ApplicationsFolder = PathFromQString(ApplicationsFolder);
  Request.DesktopFolder = PathFromQString(DesktopFolder);
  Request.DesktopShortcut = cbDesktop->isChecked();
  Request.SystemLocation = SystemLocation;
  Request.Player = Player;
  const TInstallResult Result = Install(Request);
  // Errors are shown whether or not the installation succeeded. With two errors and Installed
  // true, the player sees both of them and then the success message.
  for (const std::string& Error : Result.Errors) ShowError(MessageToQString(Error));
  // The player may choose another folder or cancel.
  if (!Result.Installed) return;
  ShowInformation(QStringLiteral("Installation was successful!"));
  // The program to start is taken from the result, because Install determines it; the working
  // folder is the one the player chose.
  if (cbLaunch->isChecked())
    Launch(PathToQString(Result.Target.string()), PathToQString(Request.Destination.string()));
  accept();
}

bool RunInstallerIfNeeded() {
  const std::filesystem::path Folder = ProgramFolder();
  if (IsInstalledFolder(Folder)) {
    // Failures while adopting are only reported: the folder counts as installed, so the function
    // still returns false and the program goes on.
    if (IsSystemLocation(ExecutableFolder()))
      for (const std::string& Error : AdoptProgramFolder(
               TPlayerFolders::FromEnvironment(), Folder,
               PathFromQString(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)),
               PathFromQString(QCoreApplication::applicationFilePath())))
        ShowError(MessageToQString(Error));
    return false;
  }
  TformHCInstallationWizard Wizard;
  // Blocks until the wizard closes. The dialog's result is not used, so a cancelled wizard gives
  // true just as a finished installation does.
  Wizard.exec();
  return true;
}

/*
 * Runs the installation wizard against a temporary folder and checks what it leaves on disk, which
 * messages it shows and what it starts. The fixture redirects the wizard's paths and replaces its
 * launch step with a recorder, while scripted message boxes collect the messages. A test sets the
 * destination and choices, clicks a button, and then compares files, messages, launches and the
 * dialog's result. Both ways of installing are covered: copying the program, and leaving a
 * packaged one where it is.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "GuiTestSupport.h"
#include "game/GameFixture.h"
#include "ui/formHCInstallationWizardDef.h"
#include "ui/platform/MessageBoxes.h"

namespace fs = std::filesystem;

namespace {

class InstallationWizardTest : public ::testing::Test {
 protected:
  // These assignments must come before any click on Install, because they decide which file is
  // copied and where the desktop entries go.
  void SetUp() override {
    FProgram = FFolder.Path / "build" / "tavrolan";
    fs::create_directories(FProgram.parent_path());
    // The program to be copied only has to exist as a file; its content is never run.
    std::ofstream(FProgram) << "program";
    FWizard.RunningExecutable = QString::fromStdString(FProgram.string());
    FWizard.ApplicationsFolder = QString::fromStdString((FFolder.Path / "applications").string());
    FWizard.DesktopFolder = QString::fromStdString((FFolder.Path / "Desktop").string());
    // Each launch adds two entries, the target and then its working folder, and reports success.
    FWizard.Launch = [this](const QString& Target, const QString& WorkingFolder) {
      FLaunched << Target << WorkingFolder;
      return true;
    };
  }
  QString InFolder(const std::string& Name) const {
    return QString::fromStdString((FFolder.Path / Name).string());
  }

  // Declared first and therefore destroyed last, so the folder outlives the wizard that works in
  // it.
  TTempFolder FFolder;
  fs::path FProgram;
  TScriptedMessageBoxes FBoxes;
  TformHCInstallationWizard FWizard;
  QStringList FLaunched;
};

TEST_F(InstallationWizardTest, StartsWithTheHomeFolderAndItsChoices) {
  EXPECT_EQ(FWizard.windowTitle(), QStringLiteral("Tavrolan: Hero Clix - Installation Wizard"));
  EXPECT_EQ(FWizard.lblVersion->text(), QStringLiteral("Version 3.18"));
  // Only the end of the path is compared, as what comes before it depends on the machine.
  EXPECT_TRUE(FWizard.Destination().endsWith(QStringLiteral("/Tavrolan")));
  EXPECT_FALSE(FWizard.cbDesktop->isChecked());
  EXPECT_TRUE(FWizard.cbLaunch->isChecked());
  EXPECT_TRUE(FWizard.btInstall->isDefault());
  EXPECT_TRUE(FWizard.btInstall->isEnabled());

  // The picker's choice becomes the destination; a cancelled picker changes nothing.
  QString Offered;
  FWizard.PickFolder = [&](QWidget*, const QString& Start) {
    Offered = Start;
    return InFolder("Games");
  };
  // Taken before the click, because the click replaces the destination that the picker is offered
  // as its start.
  const QString Before = FWizard.Destination();
  FWizard.btBrowse->click();
  EXPECT_EQ(Offered, Before);
  EXPECT_EQ(FWizard.lblDestFolder->text(), InFolder("Games"));
  // An empty string is how the picker reports a cancel, and the earlier choice must survive it.
  FWizard.PickFolder = [](QWidget*, const QString&) { return QString(); };
  FWizard.btBrowse->click();
  EXPECT_EQ(FWizard.Destination(), InFolder("Games"));
  // Set directly, an empty destination is accepted, but Install is then disabled.
  FWizard.SetDestination(QString());
  EXPECT_FALSE(FWizard.btInstall->isEnabled());
}

TEST_F(InstallationWizardTest, InstallsLaunchesAndCloses) {
  FWizard.SetDestination(InFolder("Tavrolan"));
  // Only this choice is changed; launching is already checked by default, which is why a launch is
  // expected below.
  FWizard.cbDesktop->setChecked(true);
  FWizard.show();
  FWizard.btInstall->click();
  ASSERT_EQ(FBoxes.Shown.size(), 1u);
  EXPECT_EQ(FBoxes.Shown[0].Kind, TMessageKind::Information);
  EXPECT_EQ(FBoxes.Shown[0].Text, QStringLiteral("Installation was successful!"));
  // The copy gets a fixed name, TavrolanHC, although the source file is called tavrolan.
  EXPECT_TRUE(fs::exists(FFolder.Path / "Tavrolan" / "TavrolanHC"));
  EXPECT_TRUE(fs::exists(FFolder.Path / "Tavrolan" / "hcfigdata.xml"));
  EXPECT_TRUE(fs::exists(FFolder.Path / "applications" / "tavrolan.desktop"));
  EXPECT_TRUE(fs::exists(FFolder.Path / "Desktop" / "tavrolan.desktop"));
  // One launch gives exactly these two strings: the installed copy, not the running executable,
  // and the folder it was installed in.
  EXPECT_EQ(FLaunched, (QStringList{InFolder("Tavrolan/TavrolanHC"), InFolder("Tavrolan")}));
  EXPECT_FALSE(FWizard.isVisible());
  EXPECT_EQ(FWizard.result(), QDialog::Accepted);
}

TEST_F(InstallationWizardTest, AFolderThatCannotBeCreatedKeepsTheWizardOpen) {
  // An ordinary file in the middle of the path makes creating the folder fail whatever the user's
  // permissions are.
  std::ofstream(FFolder.Path / "plain-file") << "";
  FWizard.SetDestination(InFolder("plain-file/Tavrolan"));
  FWizard.show();
  FWizard.btInstall->click();
  ASSERT_EQ(FBoxes.Shown.size(), 1u);
  EXPECT_EQ(FBoxes.Shown[0].Kind, TMessageKind::Error);
  EXPECT_EQ(FBoxes.Shown[0].Text,
            QStringLiteral("Unable to create ") + InFolder("plain-file/Tavrolan"));
  // After a failure the wizard stays up and starts nothing, so the same window can be used for a
  // second try.
  EXPECT_TRUE(FWizard.isVisible());
  EXPECT_TRUE(FLaunched.isEmpty());

  // Another folder then installs, without launching when that is unchecked.
  FWizard.cbLaunch->setChecked(false);
  FWizard.SetDestination(InFolder("Tavrolan"));
  FWizard.btInstall->click();
  EXPECT_FALSE(FWizard.isVisible());
  EXPECT_TRUE(FLaunched.isEmpty());
}

// A packaged program keeps the player's files in the chosen folder and starts itself there,
// so that the package's upgrades reach the player.
TEST_F(InstallationWizardTest, APackagedProgramCopiesNothingAndStartsItself) {
  // Selects the packaged behaviour directly, so the test does not depend on where its own
  // executable lies.
  FWizard.SystemLocation = true;
  FWizard.Player.Home = FFolder.Path;
  FWizard.Player.ConfigHome = FFolder.Path / ".config";
  FWizard.Player.DataHome = FFolder.Path / "share";
  // Uses the player's own applications folder, so the check below for a missing desktop entry
  // looks in the place the wizard was given.
  FWizard.ApplicationsFolder = QString::fromStdString(FWizard.Player.Applications().string());
  FWizard.RunningExecutable = QStringLiteral("/usr/bin/tavrolan");
  FWizard.SetDestination(InFolder("Clix"));
  FWizard.show();
  FWizard.btInstall->click();
  ASSERT_EQ(FBoxes.Shown.size(), 1u);
  EXPECT_EQ(FBoxes.Shown[0].Text, QStringLiteral("Installation was successful!"));
  // The data file is still written to the chosen folder; only the program and its desktop entry
  // are left out.
  EXPECT_TRUE(fs::exists(FFolder.Path / "Clix" / "hcfigdata.xml"));
  EXPECT_FALSE(fs::exists(FFolder.Path / "Clix" / "TavrolanHC"));
  EXPECT_FALSE(fs::exists(FWizard.Player.Applications() / "tavrolan.desktop"));
  // The chosen folder has to be remembered for the player, since the program itself stays
  // elsewhere.
  EXPECT_EQ(RememberedProgramFolder(FWizard.Player), FFolder.Path / "Clix");
  // The target is the running executable and the working folder is the chosen one, unlike the
  // copying case, where both lie in the destination.
  EXPECT_EQ(FLaunched, (QStringList{QStringLiteral("/usr/bin/tavrolan"), InFolder("Clix")}));
  EXPECT_EQ(FWizard.result(), QDialog::Accepted);
}

TEST_F(InstallationWizardTest, CancelInstallsNothing) {
  FWizard.SetDestination(InFolder("Tavrolan"));
  FWizard.show();
  FWizard.btCancel->click();
  EXPECT_FALSE(FWizard.isVisible());
  // Setting a destination creates nothing by itself, so after a cancel even the folder is absent.
  EXPECT_FALSE(fs::exists(FFolder.Path / "Tavrolan"));
  EXPECT_TRUE(FBoxes.Shown.empty());
}

}  // namespace

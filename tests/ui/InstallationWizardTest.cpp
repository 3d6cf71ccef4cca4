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
  void SetUp() override {
    Program = Folder.Path / "build" / "tavrolan";
    fs::create_directories(Program.parent_path());
    std::ofstream(Program) << "program";
    Wizard.RunningExecutable = QString::fromStdString(Program.string());
    Wizard.ApplicationsFolder = QString::fromStdString((Folder.Path / "applications").string());
    Wizard.DesktopFolder = QString::fromStdString((Folder.Path / "Desktop").string());
    Wizard.Launch = [this](const QString& Target, const QString& WorkingFolder) {
      Launched << Target << WorkingFolder;
      return true;
    };
  }
  QString InFolder(const std::string& Name) const {
    return QString::fromStdString((Folder.Path / Name).string());
  }

  TTempFolder Folder;
  fs::path Program;
  TScriptedMessageBoxes Boxes;
  TformHCInstallationWizard Wizard;
  QStringList Launched;
};

TEST_F(InstallationWizardTest, StartsWithTheHomeFolderAndItsChoices) {
  EXPECT_EQ(Wizard.windowTitle(), QStringLiteral("Tavrolan: Hero Clix - Installation Wizard"));
  EXPECT_EQ(Wizard.lblVersion->text(), QStringLiteral("Version 3.18"));
  EXPECT_TRUE(Wizard.Destination().endsWith(QStringLiteral("/Tavrolan")));
  EXPECT_FALSE(Wizard.cbDesktop->isChecked());
  EXPECT_TRUE(Wizard.cbLaunch->isChecked());
  EXPECT_TRUE(Wizard.btInstall->isDefault());
  EXPECT_TRUE(Wizard.btInstall->isEnabled());

  // The picker's choice becomes the destination; a cancelled picker changes nothing.
  QString Offered;
  Wizard.PickFolder = [&](QWidget*, const QString& Start) {
    Offered = Start;
    return InFolder("Games");
  };
  const QString Before = Wizard.Destination();
  Wizard.btBrowse->click();
  EXPECT_EQ(Offered, Before);
  EXPECT_EQ(Wizard.lblDestFolder->text(), InFolder("Games"));
  Wizard.PickFolder = [](QWidget*, const QString&) { return QString(); };
  Wizard.btBrowse->click();
  EXPECT_EQ(Wizard.Destination(), InFolder("Games"));
  Wizard.SetDestination(QString());
  EXPECT_FALSE(Wizard.btInstall->isEnabled());
}

TEST_F(InstallationWizardTest, InstallsLaunchesAndCloses) {
  Wizard.SetDestination(InFolder("Tavrolan"));
  Wizard.cbDesktop->setChecked(true);
  Wizard.show();
  Wizard.btInstall->click();
  ASSERT_EQ(Boxes.Shown.size(), 1u);
  EXPECT_EQ(Boxes.Shown[0].Kind, TMessageKind::mkInformation);
  EXPECT_EQ(Boxes.Shown[0].Text, QStringLiteral("Installation was successful!"));
  EXPECT_TRUE(fs::exists(Folder.Path / "Tavrolan" / "TavrolanHC"));
  EXPECT_TRUE(fs::exists(Folder.Path / "Tavrolan" / "hcfigdata.xml"));
  EXPECT_TRUE(fs::exists(Folder.Path / "applications" / "tavrolan.desktop"));
  EXPECT_TRUE(fs::exists(Folder.Path / "Desktop" / "tavrolan.desktop"));
  EXPECT_EQ(Launched, (QStringList{InFolder("Tavrolan/TavrolanHC"), InFolder("Tavrolan")}));
  EXPECT_FALSE(Wizard.isVisible());
  EXPECT_EQ(Wizard.result(), QDialog::Accepted);
}

TEST_F(InstallationWizardTest, AFolderThatCannotBeCreatedKeepsTheWizardOpen) {
  std::ofstream(Folder.Path / "plain-file") << "";
  Wizard.SetDestination(InFolder("plain-file/Tavrolan"));
  Wizard.show();
  Wizard.btInstall->click();
  ASSERT_EQ(Boxes.Shown.size(), 1u);
  EXPECT_EQ(Boxes.Shown[0].Kind, TMessageKind::mkError);
  EXPECT_EQ(Boxes.Shown[0].Text,
            QStringLiteral("Unable to create ") + InFolder("plain-file/Tavrolan"));
  EXPECT_TRUE(Wizard.isVisible());
  EXPECT_TRUE(Launched.isEmpty());

  // Another folder then installs, without launching when that is unchecked.
  Wizard.cbLaunch->setChecked(false);
  Wizard.SetDestination(InFolder("Tavrolan"));
  Wizard.btInstall->click();
  EXPECT_FALSE(Wizard.isVisible());
  EXPECT_TRUE(Launched.isEmpty());
}

TEST_F(InstallationWizardTest, CancelInstallsNothing) {
  Wizard.SetDestination(InFolder("Tavrolan"));
  Wizard.show();
  Wizard.btCancel->click();
  EXPECT_FALSE(Wizard.isVisible());
  EXPECT_FALSE(fs::exists(Folder.Path / "Tavrolan"));
  EXPECT_TRUE(Boxes.Shown.empty());
}

}  // namespace

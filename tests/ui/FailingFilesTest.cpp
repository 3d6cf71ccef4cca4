// A save or an open that the disk refuses, through the window's own actions: the player reads
// the model's message naming the file in a plain error box (no request for a bug report), and
// the program goes on with the list as it was.
#include <unistd.h>

#include <QAction>
#include <QLineEdit>
#include <filesystem>
#include <functional>

#include "WindowFixture.h"
#include "core/FileUtils.h"
#include "ui/platform/SlotGuard.h"

namespace {

namespace fs = std::filesystem;

// The files of the inventory and the army before the case began.
struct TListFiles {
  std::string Inventory;
  std::string Army;
};

struct TFailingFile {
  const char* Name;
  // Makes the disk refuse; returns the file the message must name.
  std::function<std::string(IGame&)> Prepare;
  std::function<void(TformBrenmar&)> Act;
  // What the player did is still there, in the list or in its file.
  std::function<bool(IGame&, const TListFiles&)> Kept;
};

bool InventoryKept(IGame& Game, const TListFiles&) {
  return Game.GetInventory().CountOf("I001") == 1 && Game.GetInventory().IsModified();
}
bool ArmyKept(IGame& Game, const TListFiles&) {
  return Game.GetArmy().CountOf("C001") == 2 && Game.GetArmy().IsModified();
}
bool Holds(const std::string& File, const std::string& Num) {
  return ReadFileBytes(File).find("\"" + Num + "\"") != std::string::npos;
}

// A folder where the file should be.
std::string FolderInPlaceOf(const std::string& File) {
  fs::remove(File);
  fs::create_directories(File);
  return fs::path(File).filename().string();
}

// A folder the program may not write into. The superuser writes anywhere, so there the
// write failure of a full disk stands in for it.
void ReadOnly(const std::string& Folder) {
  fs::create_directories(Folder);
  fs::permissions(Folder, fs::perms::owner_read | fs::perms::owner_exec);
  if (geteuid() == 0)
    SetWriteFailureForTests(
        [Folder](const std::string& File) { return File.rfind(Folder, 0) == 0; });
}

void AnswerName(const QString& Name) {
  WhenModal([Name](QWidget* Prompt) {
    auto* Edit = Prompt->findChild<QLineEdit*>(QStringLiteral("edName"));
    TypeText(Edit, Name);
    TypeKey(Edit, Qt::Key_Return);
  });
}

class FailingFilesTest : public WindowTest, public ::testing::WithParamInterface<TFailingFile> {
 protected:
  void TearDown() override {
    SetWriteFailureForTests(nullptr);
    for (const std::string& Folder : {FGame->GetInventoryFolder(), FGame->GetArmyFolder()})
      fs::permissions(Folder, fs::perms::owner_all, fs::perm_options::add);
    WindowTest::TearDown();
  }
};

TEST_P(FailingFilesTest, ThePlayerIsToldWhichFileAndTheProgramGoesOn) {
  const TFailingFile& Case = GetParam();
  FGame->GetInventory().Save();
  FGame->GetArmy().Save();
  CreateWindows();
  formBrenmar->RestoreLayout();
  FGame->GetInventory().AddCount("I001", 1);
  FGame->GetArmy().AddCount("C001", 2);
  RunIdle();
  const TListFiles Files{FGame->GetInventory().GetFileName(), FGame->GetArmy().GetFileName()};
  const std::string Named = Case.Prepare(*FGame);

  ASSERT_NO_THROW(Case.Act(*formBrenmar));
  ASSERT_EQ(FBoxes.Shown.size(), 1u);
  const TScriptedMessageBoxes::TShown& Box = FBoxes.Shown[0];
  EXPECT_EQ(Box.Kind, TMessageKind::Error);
  EXPECT_TRUE(Box.Text.contains(QString::fromStdString(Named))) << Box.Text.toStdString();
  EXPECT_FALSE(Box.Text.contains(QStringLiteral("report"), Qt::CaseInsensitive))
      << Box.Text.toStdString();
  EXPECT_TRUE(Case.Kept(*FGame, Files));
}

INSTANTIATE_TEST_SUITE_P(
    SavesAndOpens, FailingFilesTest,
    ::testing::Values(
        TFailingFile{"InventorySaveOverAFolder",
                     [](IGame& Game) { return FolderInPlaceOf(Game.GetInventory().GetFileName()); },
                     [](TformBrenmar& Window) { Window.formInventory->acSave->trigger(); },
                     InventoryKept},
        TFailingFile{"InventorySaveInAReadOnlyFolder",
                     [](IGame& Game) {
                       ReadOnly(Game.GetInventoryFolder());
                       return fs::path(Game.GetInventory().GetFileName()).filename().string();
                     },
                     [](TformBrenmar& Window) { Window.formInventory->acSave->trigger(); },
                     InventoryKept},
        TFailingFile{"ArmySaveOverAFolder",
                     [](IGame& Game) { return FolderInPlaceOf(Game.GetArmy().GetFileName()); },
                     [](TformBrenmar& Window) { Window.formArmy->acSave->trigger(); }, ArmyKept},
        TFailingFile{
            "NewInventoryWhoseFileIsAFolder",
            [](IGame& Game) { return FolderInPlaceOf(Game.GetInventoryFolder() + "Boxed.xml"); },
            [](TformBrenmar& Window) {
              AnswerName(QStringLiteral("Boxed"));
              Window.formInventory->acNew->trigger();
            },
            // The inventory it left was saved first, as it should be.
            [](IGame&, const TListFiles& Files) { return Holds(Files.Inventory, "I001"); }},
        TFailingFile{"NewArmyInAReadOnlyFolder",
                     [](IGame& Game) {
                       // The army it leaves is saved while the folder may still be written.
                       Game.GetArmy().Save();
                       ReadOnly(Game.GetArmyFolder());
                       return std::string("Saturday.xml");
                     },
                     [](TformBrenmar& Window) {
                       AnswerName(QStringLiteral("Saturday"));
                       Window.formArmy->acNew->trigger();
                     },
                     [](IGame&, const TListFiles& Files) { return Holds(Files.Army, "C001"); }}),
    [](const ::testing::TestParamInfo<TFailingFile>& Info) {
      return std::string(Info.param.Name);
    });

// Only a fault of ours asks the player to report it.
TEST(SlotGuard, TheWorldsFailuresArePlainMessagesAndOursAskForABugReport) {
  TScriptedMessageBoxes Boxes;
  EXPECT_TRUE(RunGuarded([] {}));
  EXPECT_FALSE(RunGuarded([] { throw EFileError("Cannot write /x/army.xml"); }));
  EXPECT_FALSE(RunGuarded([] {
    throw fs::filesystem_error("cannot rename", fs::path("/x/a.xml"),
                               std::make_error_code(std::errc::permission_denied));
  }));
  EXPECT_FALSE(RunGuarded([] { throw std::logic_error("a template lost a value"); }));
  EXPECT_FALSE(RunGuarded([] { throw 42; }));
  ASSERT_EQ(Boxes.Shown.size(), 4u);
  EXPECT_EQ(Boxes.Shown[0].Text, QStringLiteral("Cannot write /x/army.xml"));
  EXPECT_TRUE(Boxes.Shown[1].Text.contains(QStringLiteral("/x/a.xml")));
  EXPECT_FALSE(Boxes.Shown[1].Text.contains(QStringLiteral("report")));
  EXPECT_EQ(Boxes.Shown[2].Text, ExceptionBoxText(QStringLiteral("a template lost a value")));
  EXPECT_EQ(Boxes.Shown[3].Text, ExceptionBoxText(QStringLiteral("Unknown error")));
  for (const auto& Box : Boxes.Shown) EXPECT_EQ(Box.Kind, TMessageKind::Error);
}

}  // namespace

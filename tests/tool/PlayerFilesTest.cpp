// More ways a player's files once lost data: files that could not be read taken for new
// or damaged ones, entries the reader skipped, a lock that could be lost, failed commands
// that still wrote, and names and modes that a save did not keep.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

#include "SafetyFixture.h"
#include "core/FileUtils.h"
#include "core/FolderLock.h"
#include "core/config.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"

namespace {

using PlayerFilesTest = SafetyTest;

// Makes a file immutable (or mutable again) where the file system allows it: not even the
// superuser can then replace it. False when it cannot be done here.
bool SetImmutable(const fs::path& File, bool On) {
  const int Fd = ::open(File.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd < 0) return false;
  int Flags = 0;
  bool Done = ::ioctl(Fd, FS_IOC_GETFLAGS, &Flags) == 0;
  if (Done) {
    Flags = On ? (Flags | FS_IMMUTABLE_FL) : (Flags & ~FS_IMMUTABLE_FL);
    Done = ::ioctl(Fd, FS_IOC_SETFLAGS, &Flags) == 0;
  }
  ::close(Fd);
  return Done;
}

// While it lives, the file cannot be replaced; the test is skipped where that cannot be had.
class TImmutableFile {
 public:
  explicit TImmutableFile(fs::path File) : FFile(std::move(File)), FOn(SetImmutable(FFile, true)) {}
  ~TImmutableFile() {
    if (FOn) SetImmutable(FFile, false);
  }
  TImmutableFile(const TImmutableFile&) = delete;
  TImmutableFile& operator=(const TImmutableFile&) = delete;
  bool On() const { return FOn; }

 private:
  fs::path FFile;
  bool FOn;
};

// 4. A list or the settings that is there but cannot be looked at or read (one injected
// failure, as a failing disk gives) is neither a new file nor a damaged one: starting the
// game fails naming the file, and nothing is written.
TEST_F(PlayerFilesTest, AFileThatCannotBeReadFailsTheStartAndNothingIsWritten) {
  const std::string Inventory = InventoryFile().string();
  const std::string Settings = InFolder("hcconfig.xml").string();
  const struct {
    TFileCall Call;
    int Error;
    std::string File;
  } Cases[] = {
      {TFileCall::Stat, EIO, Inventory},    {TFileCall::Open, EMFILE, Inventory},
      {TFileCall::Read, EIO, Inventory},    {TFileCall::Stat, EIO, Settings},
      {TFileCall::Open, EMFILE, Settings},  {TFileCall::Read, EIO, Settings},
      {TFileCall::Stat, EACCES, Inventory},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.File + " " + std::strerror(Case.Error));
    const auto Before = Files();
    int Left = 1;
    SetFileFaultForTests([&](TFileCall Call, const std::string& Name) {
      return Call == Case.Call && Name == Case.File && Left-- > 0 ? Case.Error : 0;
    });
    try {
      TModelGame Model(FFolder);
      // What the tool's count does next: the one failure must already have stopped it.
      Model.List("inventory").AddCount("I001", 1);
      Model.List("inventory").Save();
      Model.Config().Save();
      ADD_FAILURE() << "the game started";
    } catch (const EFileReadError& Error) {
      EXPECT_NE(std::string(Error.what()).find("\"" + Case.File + "\""), std::string::npos)
          << Error.what();
      EXPECT_NE(std::string(Error.what()).find(std::strerror(Case.Error)), std::string::npos)
          << Error.what();
    }
    SetFileFaultForTests({});
    EXPECT_EQ(Files(), Before);
  }
}

// 4. The same for a list opened by a command: the command fails and the current list, its
// file and the settings stay as they were.
TEST_F(PlayerFilesTest, OpeningAListThatCannotBeReadChangesNothing) {
  WriteArmy("Sunday", ListText({{"H001", 2}}));
  const std::string Sunday = (InFolder("Teams") / "Sunday.xml").string();
  const auto Before = Files();
  TModelGame Model(FFolder);
  const std::string Current = Model.List("army").GetFileName();
  SetFileFaultForTests([&](TFileCall Call, const std::string& Name) {
    return Call == TFileCall::Read && Name == Sunday ? EIO : 0;
  });
  EXPECT_THROW(Model.Game().OpenArmy("Sunday"), EFileReadError);
  SetFileFaultForTests({});
  EXPECT_EQ(Model.List("army").GetFileName(), Current);
  EXPECT_EQ(Model.List("army").CountOf("C001"), 1);
  EXPECT_EQ(Model.Config().GetLastArmy(), "Saturday Strike");
  EXPECT_EQ(Files(), Before);
}

// 3. Damage the reader skips: entries and attributes it does not take in make the file
// damaged, kept whole before the first save and named, as for a file that cannot be parsed.
TEST_F(PlayerFilesTest, DamageTheReaderSkipsKeepsTheFileAside) {
  const struct {
    const char* What;
    std::string Text;
  } Cases[] = {
      {"a damaged id attribute",
       "<army>\r\n  <figure count=\"2\" id=\"C001\"/>\r\n  <figure count=\"1\" hd=\"X010\"/>\r\n"
       "</army>\r\n"},
      {"an entry that lost its <",
       "<army>\r\n  <figure count=\"2\" id=\"C001\"/>\r\n  figure count=\"5\" id=\"H005\"/>\r\n"
       "</army>\r\n"},
      {"a damaged notes attribute name",
       "<army nxtes=\"Shelf 2\">\r\n  <figure count=\"2\" id=\"C001\"/>\r\n</army>\r\n"},
      {"nested entries",
       "<army>\r\n  <figure count=\"2\" id=\"C001\">\r\n    <figure count=\"1\" id=\"H001\"/>\r\n"
       "  </figure>\r\n</army>\r\n"},
      {"an id shorter than 2 characters",
       "<army>\r\n  <figure count=\"2\" id=\"C001\"/>\r\n  <figure count=\"4\" id=\"Q\"/>\r\n"
       "</army>\r\n"},
      {"a one-entry file with no root", "<figure count=\"3\" id=\"I001\"/>\r\n"},
      {"a comment", "<army>\r\n  <!-- <figure count=\"3\" id=\"I001\"/> -->\r\n</army>\r\n"},
  };
  const fs::path Kept = InFolder("HCInventories") / "Main Collection.damaged-1.bak";
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.What);
    WriteText(InventoryFile(), Case.Text);
    TToolResult Result = Tool({"count", "inventory", "I002", "1"});
    EXPECT_EQ(Result.Exit, 0) << Result.Err;
    EXPECT_EQ(ReadText(Kept), Case.Text);
    EXPECT_NE(Result.Err.find(InventoryFile().string()), std::string::npos) << Result.Err;
    EXPECT_NE(Result.Err.find(Kept.string()), std::string::npos) << Result.Err;
    fs::remove(Kept);
  }
  // A file the reader takes in whole is not copied.
  WriteText(InventoryFile(), FInventory);
  EXPECT_EQ(Tool({"count", "inventory", "I002", "1"}).Exit, 0);
  EXPECT_FALSE(fs::exists(Kept));
}

// 5. The lock file deleted again and again while commands run: each command still waits its
// turn, because the folder itself is locked, and no update is lost.
TEST_F(PlayerFilesTest, DeletingTheLockFileLosesNoUpdate) {
  constexpr int Runs = 16;
  std::atomic<bool> Done{false};
  std::thread Deleter([&] {
    while (!Done) {
      std::error_code Ignored;
      fs::remove(InFolder(TFolderLock::FileName), Ignored);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  std::vector<std::future<TToolResult>> Results;
  for (int I = 0; I < Runs; ++I)
    Results.push_back(std::async(std::launch::async, [this] {
      return Tool({"count", "inventory", "I001", "1"});
    }));
  for (auto& Result : Results) EXPECT_EQ(Result.get().Exit, 0);
  Done = true;
  Deleter.join();
  EXPECT_NE(
      ReadText(InventoryFile()).find("count=\"" + std::to_string(3 + Runs) + "\" id=\"I001\""),
      std::string::npos)
      << ReadText(InventoryFile());
}

// 8. A failed command writes nothing: settings of an older version are not brought up to
// date (losing the sections that version reset), and no settings file is created.
TEST_F(PlayerFilesTest, AFailedCommandWritesNoSettings) {
  std::string Older = FSettings;
  const std::string Version = "version=\"7\"";
  ASSERT_NE(Older.find(Version), std::string::npos) << Older;
  Older.replace(Older.find(Version), Version.size(), "version=\"6\"");
  WriteText(InFolder("hcconfig.xml"), Older);
  auto Before = Files();
  TToolResult Result = Tool({"count", "inventory", "NOPE", "1"});
  EXPECT_EQ(Result.Exit, 1) << Result.Err;
  EXPECT_EQ(Files(), Before);

  fs::remove(InFolder("hcconfig.xml"));
  Before = Files();
  Result = Tool({"count", "inventory", "NOPE", "1"});
  EXPECT_EQ(Result.Exit, 1) << Result.Err;
  EXPECT_EQ(Files(), Before);
  EXPECT_FALSE(fs::exists(InFolder("hcconfig.xml")));
  // A command that succeeds then writes them, brought up to date.
  EXPECT_EQ(Tool({"check"}).Exit, 0);
  EXPECT_NE(ReadText(InFolder("hcconfig.xml")).find(Version), std::string::npos);
}

// 7. Settings that cannot be saved after the command's change was saved: the tool says what
// was saved and ends with 3, so that a script does not run the change again.
TEST_F(PlayerFilesTest, SettingsThatCannotBeSavedAfterTheChangeEndWithThree) {
  const TImmutableFile Locked(InFolder("hcconfig.xml"));
  if (!Locked.On()) GTEST_SKIP() << "no immutable files on this file system";
  TToolResult Result = Tool({"count", "inventory", "I001", "1"});
  EXPECT_EQ(Result.Exit, 3) << Result.Err;
  EXPECT_NE(Result.Err.find("was done and saved, but the settings were not saved"),
            std::string::npos)
      << Result.Err;
  // Named by its full path.
  EXPECT_NE(Result.Err.find("\"" + InFolder("hcconfig.xml").string() + "\""), std::string::npos)
      << Result.Err;
  EXPECT_NE(ReadText(InventoryFile()).find("count=\"4\" id=\"I001\""), std::string::npos);
  EXPECT_EQ(ReadText(InFolder("hcconfig.xml")), FSettings);
}

// 9. A name near the file system's limit saves (the temporary file has a short name of its
// own); a save keeps the list's permissions; "Zeta.XML" opens as the army Zeta.
TEST_F(PlayerFilesTest, LongNamesModesAndExtensionsOfAnyCaseAreKept) {
  const std::string Long(250, 'n');
  TToolResult Result = Tool({"open", "army", Long});
  EXPECT_EQ(Result.Exit, 0) << Result.Err;
  EXPECT_TRUE(fs::exists(InFolder("Teams") / (Long + ".xml")));
  EXPECT_EQ(Tool({"count", "army", "H001", "1"}).Exit, 0);

  fs::permissions(InventoryFile(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Tool({"count", "inventory", "I001", "1"}).Exit, 0);
  EXPECT_EQ(fs::status(InventoryFile()).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);

  const std::string Zeta = ListText({{"H002", 2}});
  WriteText(InFolder("Teams") / "Zeta.XML", Zeta);
  Result = Tool({"open", "army", "Zeta"});
  EXPECT_EQ(Result.Exit, 0) << Result.Err;
  EXPECT_FALSE(fs::exists(InFolder("Teams") / "Zeta.xml"));
  EXPECT_EQ(Tool({"count", "army", "H002", "1"}).Exit, 0);
  EXPECT_NE(ReadText(InFolder("Teams") / "Zeta.XML").find("count=\"3\" id=\"H002\""),
            std::string::npos);
}

// 9. A damaged list whose file cannot be replaced: each try fails, keeps one copy only, and
// does not say that the list was saved over the file.
TEST_F(PlayerFilesTest, ADamagedListThatCannotBeReplacedGainsOneCopyAndNoFalseWord) {
  const std::string Damaged = FInventory.substr(0, FInventory.size() / 2);
  WriteText(InventoryFile(), Damaged);
  const TImmutableFile Locked(InventoryFile());
  if (!Locked.On()) GTEST_SKIP() << "no immutable files on this file system";
  for (int Try = 0; Try < 2; ++Try) {
    TToolResult Result = Tool({"count", "inventory", "I001", "1"});
    EXPECT_EQ(Result.Exit, 1);
    EXPECT_EQ(Result.Err.find("saved over it, the file was kept"), std::string::npos) << Result.Err;
    EXPECT_NE(Result.Err.find("could not be saved over it"), std::string::npos) << Result.Err;
  }
  EXPECT_EQ(ReadText(InFolder("HCInventories") / "Main Collection.damaged-1.bak"), Damaged);
  EXPECT_FALSE(fs::exists(InFolder("HCInventories") / "Main Collection.damaged-2.bak"));
  EXPECT_EQ(ReadText(InventoryFile()), Damaged);
}

}  // namespace

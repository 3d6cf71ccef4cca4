#pragma once
// A program folder with an inventory, an army and a trade list of their own, current in
// the settings, for the tests of what keeps a player's files safe; and a small file system
// of its own for a folder, where the machine allows mounting one.
#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ToolFixture.h"

namespace fs = std::filesystem;

class SafetyTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    WriteInventory("Main Collection", FInventory);
    WriteArmy("Saturday Strike", FArmy);
    WriteTrade("Swaps", FTrade);
    SetCurrentLists("Main Collection", "Saturday Strike", "Swaps");
    ToolOut({"check"});  // settles the settings file as the tool writes it
    FSettings = ReadText(InFolder("hcconfig.xml"));
  }

  // Every list file and the settings, by path, to see that nothing changed.
  std::vector<std::pair<std::string, std::string>> Files() const {
    std::vector<std::pair<std::string, std::string>> All;
    for (const auto& Entry : fs::recursive_directory_iterator(FFolder))
      if (Entry.is_regular_file() && Entry.path().filename() != "tavrolan.lock")
        All.emplace_back(Entry.path().string(), ReadText(Entry.path()));
    std::sort(All.begin(), All.end());
    return All;
  }

  fs::path InventoryFile() const { return InFolder("HCInventories") / "Main Collection.xml"; }

  const std::string FInventory = ListText({{"C001", 2}, {"H001", 1}, {"I001", 3}, {"I002", 1}});
  const std::string FArmy = ListText({{"C001", 1}, {"I001", 1}}, " pointlimit=\"100\"");
  const std::string FTrade = ListText({{"H002", -1}});
  std::string FSettings;
};

// A small file system of its own in place of a folder, for the length of a
// test: a tmpfs holding copies of the folder's files. Mounting needs a
// privilege that a build machine may lack; Why says what failed then.
class TScopedTmpfs {
 public:
  TScopedTmpfs(const fs::path& Folder, const std::string& Size) : FFolder(Folder) {
    std::vector<std::pair<fs::path, std::string>> Files;
    for (const auto& Entry : fs::directory_iterator(Folder))
      if (Entry.is_regular_file())
        Files.emplace_back(Entry.path().filename(), ReadText(Entry.path()));
    if (::mount("tavrolan-test", Folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                ("size=" + Size + ",mode=0755").c_str()) != 0) {
      Why = std::string("cannot mount a small file system here: ") + std::strerror(errno);
      return;
    }
    FMounted = true;
    for (const auto& [Name, Text] : Files) WriteText(Folder / Name, Text);
  }
  ~TScopedTmpfs() {
    if (FMounted) ::umount2(FFolder.c_str(), MNT_DETACH);
  }
  TScopedTmpfs(const TScopedTmpfs&) = delete;
  TScopedTmpfs& operator=(const TScopedTmpfs&) = delete;

  bool Mounted() const { return FMounted; }
  void MakeReadOnly() {
    if (::mount(nullptr, FFolder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                nullptr) != 0)
      ADD_FAILURE() << "remount read-only: " << std::strerror(errno);
  }
  // Fills the file system to the last byte.
  void Fill() const {
    std::ofstream Filler(FFolder / "filler.bin", std::ios::binary);
    const std::string Block(4096, 'x');
    while (Filler.write(Block.data(), Block.size())) Filler.flush();
  }

  std::string Why;

 private:
  fs::path FFolder;
  bool FMounted = false;
};
